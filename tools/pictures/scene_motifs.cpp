// Story motifs and seasonal weather for the event pictures. Each painter works at any canvas
// size, in the house style (rounded shapes, cocoa outlines, warm pastels).
// Depends on scene_motifs.h, scene_common and Style.
// Index: small shapes | back motifs | front motifs | seasons.
#include "scene_motifs.h"

#include <cairo.h>

#include <cmath>

#include "Style.h"
#include "scene_common.h"

namespace pic {
namespace scene {
namespace {

using namespace palette;

// Yields a fraction from 0 to 0.999 in steps of 0.001, never 1. The unsigned arithmetic wraps, so
// large seeds are fine. Callers tell their draws apart by offsetting i; two draws with the same
// seed and index use the same input, so offsets should exceed the loop count where values must be
// independent.
double unit(uint32_t seed, int i) { return (mix(seed * 131u + static_cast<uint32_t>(i) * 7919u) % 1000) / 1000.0; }

// --- small shapes ---
void flame(Canvas& c, double x, double y, double s) {
    c.fillEllipse(x, y - s * 0.6, s * 0.45, s * 0.8, honey.withAlpha(0.9));
    c.fillEllipse(x, y - s * 0.45, s * 0.25, s * 0.45, coral);
}

// s is the height of the wax alone. The flame is drawn at 0.35s from its top, so its tip is at
// about 1.49s, and the halo, painted first to stay behind, reaches 2.5s above baseY.
void candle(Canvas& c, double x, double baseY, double s) {
    c.fillCircle(x, baseY - s * 1.6, s * 0.9, honey.withAlpha(0.18));
    c.fillRoundedRect(x - s * 0.18, baseY - s, s * 0.36, s, 3, cream);
    c.strokeRoundedRect(x - s * 0.18, baseY - s, s * 0.36, s, 3, caramel, 2);
    flame(c, x, baseY - s, s * 0.35);
}

// x and y are the centre of the head. The body comes first so the head overlaps its shoulders, and
// the outline comes last so the hair does not cover it. The body ends 2.8r below the centre, which
// callers use to run figures off the canvas.
void smallHead(Canvas& c, double x, double y, double r, Color hair, Color body) {
    c.fillRoundedRect(x - r * 1.1, y + r * 0.6, r * 2.2, r * 2.2, r * 0.9, body);
    c.fillCircle(x, y, r, Color::hex(0xffe2cc));
    c.fillEllipse(x, y - r * 0.45, r * 1.05, r * 0.6, hair);
    c.strokeCircle(x, y, r, cocoa, 2);
}

// The spine line stops 3 short of top and bottom, so a book should be taller than 6.
void book(Canvas& c, double x, double y, double w, double h, Color cover) {
    c.fillRoundedRect(x, y, w, h, 3, cover);
    c.strokeRoundedRect(x, y, w, h, 3, cocoa, 2);
    c.line(x + w * 0.12, y + 3, x + w * 0.12, y + h - 3, cover.darker(0.25), 2);
}

// Twelve spokes, 30 degrees apart, start at 0.3r and leave the middle empty. The dots at the tips
// reach 5 beyond r.
void burst(Canvas& c, double x, double y, double r, Color colour) {
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        c.line(x + std::cos(a) * r * 0.3, y + std::sin(a) * r * 0.3, x + std::cos(a) * r, y + std::sin(a) * r,
               colour, 4);
        c.fillCircle(x + std::cos(a) * r, y + std::sin(a) * r, 5, colour.lighter(0.4));
    }
}

void fallingLeaf(Canvas& c, double x, double y, double s, double angle, Color colour) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Translating before rotating lets the leaf turn about its own centre; the other way round,
    // the angle would also swing its position about the canvas origin.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    c.fillEllipse(0, 0, s, s * 0.5, colour);
    c.line(-s, 0, s, 0, colour.darker(0.3), 1.5);
    cairo_restore(cr);
}

}  // namespace

// --- back motifs ---
void paintBackMotif(Canvas& c, Motif motif, double g, uint32_t seed) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    switch (motif) {
    case Motif::Rooftops:  // she stands on the ridge of the nearest roof, the town asleep below
        // Each roof is 0.3w wide on a step of 0.28w, so neighbours overlap slightly and no gap
        // shows. The two middle ones put their ridge at g - 6, level with the feet; the outer two
        // lie 40 to 90 below the ground line.
        for (int i = 0; i < 4; ++i) {
            double x = w * (-0.05 + i * 0.28), top = i == 1 || i == 2 ? g - 6 : g + 40 + unit(seed, i) * 50;
            drawPolygon(c, {{x, h}, {x, top + 40}, {x + w * 0.15, top}, {x + w * 0.3, top + 40}, {x + w * 0.3, h}},
                 Color::hex(0x3b3550), cocoa.darker(0.3), 3);
            c.fillRoundedRect(x + w * 0.22, top - 10, 24, 50, 3, Color::hex(0x4a4360));
            c.fillRoundedRect(x + w * 0.08, top + 70, 28, 34, 3, honey.withAlpha(0.8));
        }
        moon(c, w * 0.8, h * 0.16, 60);
        break;
    case Motif::Throne:
        // The back is painted first and ends at g; the wider step is laid over its foot later, so
        // the throne appears to stand behind it.
        c.fillRoundedRect(w * 0.3, g - h * 0.62, w * 0.4, h * 0.62, 40, berry.darker(0.1));
        c.strokeRoundedRect(w * 0.3, g - h * 0.62, w * 0.4, h * 0.62, 40, honey, 10);
        drawStar(c, w * 0.5, g - h * 0.55, 34, honey, cocoa, 5);
        c.fillRoundedRect(w * 0.22, g - h * 0.05, w * 0.56, h * 0.05, 10, berry.darker(0.3));
        break;
    case Motif::WeddingArch: {
        cairo_new_path(cr);
        // The half circle ends at 0.47w less and plus 0.38w, that is 0.09w and 0.85w, exactly
        // where the two posts stand. A change to centre or radius must be carried into the posts
        // and the flowers.
        cairo_arc(cr, w * 0.47, g - h * 0.42, w * 0.38, M_PI, 2 * M_PI);
        setLine(c, leaf.darker(0.1), 18);
        cairo_stroke(cr);
        c.line(w * 0.09, g - h * 0.42, w * 0.09, g, leaf.darker(0.1), 18);
        c.line(w * 0.85, g - h * 0.42, w * 0.85, g, leaf.darker(0.1), 18);
        // Thirteen flowers, 15 degrees apart, follow the same arc, both ends included. The even
        // ones are rose, so each post is topped by the same colour.
        for (int i = 0; i <= 12; ++i) {
            double a = M_PI + i * M_PI / 12;
            double x = w * 0.47 + std::cos(a) * w * 0.38, y = g - h * 0.42 + std::sin(a) * w * 0.38;
            c.fillCircle(x, y, 13, i % 2 ? white : rose);
        }
        break;
    }
    case Motif::Dragon: {  // the fallen dragon curls behind her
        Color scale = Color::hex(0x6f8f5a);
        c.fillEllipse(w * 0.3, g - h * 0.12, w * 0.32, h * 0.11, scale);
        c.strokeCircle(w * 0.3, g - h * 0.12, 2, cocoa, 1);
        drawPolygon(c, {{w * 0.1, g - h * 0.18}, {w * 0.02, g - h * 0.42}, {w * 0.25, g - h * 0.22}}, scale.darker(0.15));
        drawPolygon(c, {{w * 0.35, g - h * 0.2}, {w * 0.45, g - h * 0.5}, {w * 0.55, g - h * 0.22}}, scale.darker(0.15));
        c.fillEllipse(w * 0.62, g - h * 0.06, w * 0.12, h * 0.05, scale);
        c.line(w * 0.58, g - h * 0.08, w * 0.62, g - h * 0.05, cocoa, 4);
        c.line(w * 0.64, g - h * 0.08, w * 0.68, g - h * 0.05, cocoa, 4);
        // The spikes are 0.06w wide on a step of 0.07w, so a small gap remains between them. They
        // come last so that the wings do not cover them.
        for (int i = 0; i < 5; ++i) drawPolygon(c, {{w * (0.12 + i * 0.07), g - h * 0.22}, {w * (0.15 + i * 0.07), g - h * 0.27}, {w * (0.18 + i * 0.07), g - h * 0.22}}, honey.darker(0.1), cocoa, 2);
        break;
    }
    case Motif::Road: {
        // One closed outline: up the left edge to the horizon at 0.52h, a short step across, then
        // down the right edge. The width shrinks from 0.5w at the bottom to 0.03w, which gives the
        // depth. Its lower end uses h rather than g so that it runs off the picture.
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.35, h);
        cairo_curve_to(cr, w * 0.2, h * 0.8, w * 0.8, h * 0.7, w * 0.55, h * 0.52);
        cairo_line_to(cr, w * 0.58, h * 0.52);
        cairo_curve_to(cr, w * 0.95, h * 0.72, w * 0.5, h * 0.82, w * 0.85, h);
        cairo_close_path(cr);
        fillAndStroke(c, paper.darker(0.1), caramel, 3);
        c.fillRoundedRect(w * 0.78, g - h * 0.2, 12, h * 0.2, 4, caramel);
        drawPolygon(c, {{w * 0.72, g - h * 0.2}, {w * 0.92, g - h * 0.2}, {w * 0.96, g - h * 0.18}, {w * 0.92, g - h * 0.16}, {w * 0.72, g - h * 0.16}}, cream);
        break;
    }
    case Motif::Banners:
        // The hem's middle point is raised from 0.52h to 0.47h, cutting the swallowtail. The star
        // is centred on the same x, half the banner's 0.14w width.
        for (int side = 0; side < 2; ++side) {
            double x = side ? w * 0.8 : w * 0.06;
            drawPolygon(c, {{x, h * 0.2}, {x + w * 0.14, h * 0.2}, {x + w * 0.14, h * 0.52}, {x + w * 0.07, h * 0.47}, {x, h * 0.52}},
                 side ? sky.darker(0.2) : berry);
            drawStar(c, x + w * 0.07, h * 0.3, 20, honey, cocoa, 5);
        }
        break;
    case Motif::BookStacks:
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 7; ++i) {
                // The index includes side, so the two stacks vary in width independently, from 120
                // down to just over 80. The sideways shift below leaves side out, so books at the
                // same level are moved equally in both.
                double bw = 120 - unit(seed, i + side * 10) * 40;
                double x = (side ? w * 0.78 : w * 0.04) + unit(seed, i + 20) * 12;
                const Color covers[] = {coral, sky, leaf, lilac, honey, berry};
                // Books are 24 high on a step of 26, which leaves 2 between them; the lowest ends
                // at g - 2. With six covers and seven books, the top one repeats the colour of the
                // lowest.
                book(c, x, g - 26 * (i + 1), bw, 24, covers[(i + side) % 6]);
            }
        }
        break;
    case Motif::Candles:
        // Height above the ground alternates every two candles and size every three, so the
        // combination repeats only at the seventh.
        for (int i = 0; i < 7; ++i) candle(c, w * (0.08 + i * 0.14), g - h * 0.22 + (i % 2) * 30, 36 + (i % 3) * 8);
        break;
    case Motif::CrystalBall:
        c.fillRoundedRect(w * 0.05, g - h * 0.16, w * 0.3, h * 0.16, 12, lilac.darker(0.35));
        // The ball is a fixed 62 in radius, but its height above the stand is 0.04h, so at h =
        // 1000 it sinks 22 into it. The layers are translucent, so their order decides the tint,
        // and the outline follows to keep its edge crisp.
        c.fillCircle(w * 0.2, g - h * 0.2, 62, sky.lighter(0.5).withAlpha(0.9));
        c.fillCircle(w * 0.2, g - h * 0.2, 40, lilac.lighter(0.3).withAlpha(0.7));
        c.strokeCircle(w * 0.2, g - h * 0.2, 62, cocoa, 4);
        sparkles(c, seed, 6, w * 0.2, g - h * 0.2, 70, white);
        break;
    case Motif::Fields:
        for (int i = 0; i < 6; ++i) {
            // Rows are a fixed 34 apart and 18 thick, and the last lies 170 below the first. On
            // canvases under about 773 tall it therefore starts below the ground line.
            double y = g - h * 0.22 + i * 34;
            c.line(0, y, w, y + 20, i % 2 ? leaf.darker(0.1) : honey.darker(0.05), 18);
        }
        break;
    case Motif::MagicCircle:
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // The squash applies only while the circle is added to the path. Restoring before the
            // stroke keeps the ellipse, as cairo does not save the path with the state, but
            // returns the pen to its round shape, so the line is equally thick all round.
            cairo_save(cr);
            cairo_translate(cr, w * 0.5, g - 10);
            cairo_scale(cr, 1.0, 0.3);
            cairo_arc(cr, 0, 0, w * (0.42 - i * 0.1), 0, 2 * M_PI);
            cairo_restore(cr);
            setLine(c, lilac.lighter(0.3).withAlpha(0.9), 5);
            cairo_stroke(cr);
        }
        // The stars lie on an ellipse of 0.37w by 0.11w, nearly the same 0.3 flattening as the
        // rings, and so run midway between the outer two at 0.42w and 0.32w.
        for (int i = 0; i < 8; ++i) drawStar(c, w * 0.5 + std::cos(i * M_PI / 4) * w * 0.37, g - 10 + std::sin(i * M_PI / 4) * w * 0.11, 10, honey, cocoa, 4);
        break;
    case Motif::Soldiers:
        for (int i = 0; i < 7; ++i) {
            double x = w * (0.07 + i * 0.145);
            // The spear goes before the figure, so the head and shoulders cover part of the shaft,
            // which is only 18 from the middle of a head of radius 22.
            c.line(x + 18, g - h * 0.42, x + 18, g - h * 0.18, ash.darker(0.2), 5);
            drawPolygon(c, {{x + 18, g - h * 0.45}, {x + 10, g - h * 0.42}, {x + 26, g - h * 0.42}}, ash.lighter(0.3));
            smallHead(c, x, g - h * 0.3, 22, ash.darker(0.1), sky.darker(0.3));
        }
        break;
    case Motif::Easel:
        // The legs meet at 0.2w, the middle of the sheet, which is painted over them.
        c.line(w * 0.08, g, w * 0.2, g - h * 0.45, caramel, 10);
        c.line(w * 0.34, g, w * 0.2, g - h * 0.45, caramel, 10);
        c.fillRoundedRect(w * 0.06, g - h * 0.42, w * 0.28, h * 0.2, 4, white);
        c.strokeRoundedRect(w * 0.06, g - h * 0.42, w * 0.28, h * 0.2, 4, caramel, 6);
        c.fillCircle(w * 0.26, g - h * 0.37, 16, honey);
        c.fillEllipse(w * 0.2, g - h * 0.25, w * 0.12, 26, leaf);
        c.fillEllipse(w * 0.12, g - h * 0.27, w * 0.06, 18, sky);
        break;
    case Motif::Garden:
        for (int i = 0; i < 9; ++i) {
            double x = w * (0.04 + i * 0.115), y = g - h * 0.04 + (i % 2) * 14;
            c.line(x, y, x, y - 40, leaf.darker(0.1), 4);
            const Color petals[] = {rose, honey, lilac, coral, white};
            // 1.256 is about a fifth of a full turn in radians, so the petals spread evenly.
            // Adding i to the colour index gives each flower all five colours, turned one place
            // further than its neighbour.
            for (int p = 0; p < 5; ++p) c.fillCircle(x + std::cos(p * 1.256) * 11, y - 44 + std::sin(p * 1.256) * 11, 8, petals[(i + p) % 5]);
            c.fillCircle(x, y - 44, 6, honey.darker(0.1));
        }
        break;
    case Motif::BreadShelf:
        c.fillRoundedRect(w * 0.03, g - h * 0.34, w * 0.3, 14, 4, caramel.darker(0.2));
        c.fillRoundedRect(w * 0.03, g - h * 0.2, w * 0.3, 14, 4, caramel.darker(0.2));
        for (int i = 0; i < 4; ++i) {
            c.fillEllipse(w * (0.07 + i * 0.07), g - h * 0.34 - 18, 22, 16, apricot);
            c.fillCircle(w * (0.07 + i * 0.07), g - h * 0.2 - 16, 16, caramel.lighter(0.3));
        }
        break;
    case Motif::DressForm:
        c.line(w * 0.18, g, w * 0.18, g - h * 0.15, cocoa, 8);
        c.fillRoundedRect(w * 0.1, g - 24, w * 0.16, 24, 8, cocoa);
        // The gown is laid over the stand so that the post shows only below the hem, 0.15h above
        // the ground. The row of white dots sits just above that hem.
        drawPolygon(c, {{w * 0.14, g - h * 0.45}, {w * 0.22, g - h * 0.45}, {w * 0.3, g - h * 0.15}, {w * 0.06, g - h * 0.15}}, lilac.lighter(0.1));
        c.fillCircle(w * 0.18, g - h * 0.47, 22, cream);
        for (int i = 0; i < 5; ++i) c.fillCircle(w * (0.1 + i * 0.04), g - h * 0.16, 7, white);
        break;
    case Motif::MusicNotes:
        // The offsets 9 and 3 overlap the range of i on purpose or not at all times alike: the
        // size of note 0 uses the same index as the x of note 3, so a change to one range also
        // shifts the other.
        for (int i = 0; i < 7; ++i) drawNote(c, w * (0.1 + unit(seed, i) * 0.8), h * (0.2 + unit(seed, i + 9) * 0.3), 26 + unit(seed, i + 3) * 14, i % 2 ? honey : white);
        break;
    case Motif::Fireworks:
        for (int i = 0; i < 5; ++i) {
            const Color colours[] = {honey, rose, mint, sky, coral};
            // colours is indexed directly, so more than five bursts would need more entries. Radii
            // run from 40 to just under 80.
            burst(c, w * (0.12 + unit(seed, i) * 0.76), h * (0.14 + unit(seed, i + 5) * 0.22), 40 + unit(seed, i + 2) * 40, colours[i]);
        }
        break;
    case Motif::Fireplace:
        c.fillRoundedRect(w * 0.02, g - h * 0.3, w * 0.3, h * 0.3, 10, Color::hex(0xb7826a));
        c.strokeRoundedRect(w * 0.02, g - h * 0.3, w * 0.3, h * 0.3, 10, cocoa, 4);
        c.fillRoundedRect(w * 0.06, g - h * 0.2, w * 0.22, h * 0.2, 30, cocoa.darker(0.3));
        flame(c, w * 0.13, g - 10, 60);
        flame(c, w * 0.2, g - 10, 75);
        // The mantel comes last to cover the top edge of the hearth and overhangs it by 0.02w on
        // both sides, which places its left end exactly on the canvas edge.
        c.fillRoundedRect(w * 0.0, g - h * 0.31, w * 0.34, 18, 6, caramel);
        break;
    case Motif::PotionShelf:
        for (int row = 0; row < 2; ++row) {
            // The rows lie 0.4h and 0.25h above the ground.
            double y = g - h * (0.4 - row * 0.15);
            c.fillRoundedRect(w * 0.62, y, w * 0.36, 12, 4, caramel.darker(0.2));
            const Color brews[] = {mint, rose, lilac, sky};
            for (int i = 0; i < 4; ++i) {
                double x = w * (0.66 + i * 0.085);
                c.fillCircle(x, y - 22, 20, brews[(i + row) % 4]);
                // The neck ends at y - 36 and the round flask begins at y - 42, so they overlap by
                // 6. The outline follows and draws the flask's rim across the neck.
                c.fillRoundedRect(x - 6, y - 52, 12, 16, 3, cream);
                c.strokeCircle(x, y - 22, 20, cocoa, 2);
            }
        }
        break;
    case Motif::Halo:
        // Sixteen rays leave one point, 22.5 degrees apart. Near the centre the translucent
        // strokes overlap and add up, so the light is strongest there and fades outwards.
        for (int i = 0; i < 16; ++i) {
            double a = i * M_PI / 8;
            c.line(w * 0.5, g - h * 0.3, w * 0.5 + std::cos(a) * w * 0.6, g - h * 0.3 + std::sin(a) * w * 0.6,
                   honey.lighter(0.4).withAlpha(0.45), 26);
        }
        break;
    case Motif::Tent:
        drawPolygon(c, {{w * 0.05, g}, {w * 0.2, g - h * 0.28}, {w * 0.38, g}}, coral.lighter(0.2));
        drawPolygon(c, {{w * 0.17, g}, {w * 0.2, g - h * 0.1}, {w * 0.25, g}}, cocoa.withAlpha(0.6));
        break;
    case Motif::Boat:
        drawPolygon(c, {{w * 0.05, g - h * 0.1}, {w * 0.42, g - h * 0.1}, {w * 0.36, g - h * 0.04}, {w * 0.1, g - h * 0.04}}, caramel);
        c.line(w * 0.23, g - h * 0.1, w * 0.23, g - h * 0.4, cocoa, 6);
        drawPolygon(c, {{w * 0.24, g - h * 0.38}, {w * 0.4, g - h * 0.14}, {w * 0.24, g - h * 0.14}}, white);
        break;
    case Motif::Kite: {
        drawPolygon(c, {{w * 0.2, h * 0.2}, {w * 0.28, h * 0.27}, {w * 0.2, h * 0.36}, {w * 0.12, h * 0.27}}, berry);
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.2, h * 0.36);
        // The string starts at the kite's lower corner, which depends only on the canvas, and ends
        // at a height tied to g, so a different ground line stretches it.
        cairo_curve_to(cr, w * 0.3, h * 0.5, w * 0.5, h * 0.5, w * 0.62, g - h * 0.3);
        setLine(c, cocoa, 2);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) c.fillEllipse(w * (0.19 + i * 0.02), h * (0.39 + i * 0.03), 8, 5, honey);
        break;
    }
    case Motif::SnowFort:
        // The upper row is painted after the lower one, 44 higher, so its balls overlap those
        // beneath.
        for (int i = 0; i < 5; ++i) c.fillCircle(w * (0.06 + i * 0.07), g - 26, 30, white);
        for (int i = 0; i < 4; ++i) c.fillCircle(w * (0.09 + i * 0.07), g - 70, 28, white.darker(0.03));
        for (int i = 0; i < 9; ++i) c.strokeCircle(w * (0.06 + (i % 5) * 0.07), g - 26 - (i / 5) * 44, 29, sky.darker(0.1), 2);
        break;
    case Motif::Campfire:
        // The slopes differ from log to log: the first rises from g - 6 to g - 20 while the third
        // falls from g - 18 to g - 8, so they cross under the flame.
        for (int i = 0; i < 3; ++i) c.line(w * 0.1, g - 6 - i * 6, w * 0.3, g - 20 + i * 6, caramel.darker(0.2), 12);
        flame(c, w * 0.2, g - 14, 70);
        // Painted last on purpose of effect: at 0.15 opacity it warms the logs and flame as well
        // as the air around them.
        c.fillCircle(w * 0.2, g - 60, 90, honey.withAlpha(0.15));
        break;
    case Motif::SunRays:
        sun(c, w * 0.82, h * 0.2, 70);
        // The angle grows from 0 to 1.5 radians, turning the rays from nearly level on the left to
        // nearly straight down, into the picture. The first ends near 0.52w, 0.25h and the last
        // near 0.80w, 0.45h.
        for (int i = 0; i < 6; ++i) c.line(w * 0.82, h * 0.2, w * (0.82 - 0.3 * std::cos(i * 0.3)), h * (0.2 + 0.25 * std::sin(i * 0.3 + 0.2)), honey.withAlpha(0.3), 18);
        break;
    case Motif::Picnic:
        drawPolygon(c, {{w * 0.02, g + 10}, {w * 0.4, g - 10}, {w * 0.46, g + 40}, {w * 0.06, g + 60}}, rose.lighter(0.3), berry, 3);
        c.fillRoundedRect(w * 0.12, g - 30, w * 0.14, 40, 8, caramel);
        c.fillCircle(w * 0.33, g + 12, 14, coral);
        break;
    case Motif::Sandcastle:
        c.fillRoundedRect(w * 0.06, g - 70, w * 0.26, 70, 6, honey.lighter(0.2));
        // The towers reach down to g - 66 and so overlap the 70 high wall by 4. The third ends at
        // 0.26w + 0.06w = 0.32w, flush with the wall, and the flagpole below stands at 0.19w, the
        // middle of the second.
        for (int i = 0; i < 3; ++i) c.fillRoundedRect(w * (0.06 + i * 0.1), g - 110, w * 0.06, 44, 4, honey.lighter(0.1));
        c.line(w * 0.19, g - 110, w * 0.19, g - 160, cocoa, 3);
        drawPolygon(c, {{w * 0.19, g - 160}, {w * 0.25, g - 150}, {w * 0.19, g - 140}}, coral, cocoa, 2);
        break;
    case Motif::Waterfall:
        c.fillRoundedRect(w * 0.05, h * 0.3, w * 0.18, g - h * 0.3, 20, sky.lighter(0.35));
        for (int i = 0; i < 6; ++i) c.line(w * (0.08 + i * 0.025), h * 0.32, w * (0.08 + i * 0.025), g - 10, white.withAlpha(0.8), 3);
        // The foam follows the water and its streaks so that it hides where they meet the ground
        // line.
        c.fillEllipse(w * 0.14, g, w * 0.16, 24, white.withAlpha(0.8));
        break;
    case Motif::Lanterns:
        for (int i = 0; i < 6; ++i) lantern(c, w * (0.1 + i * 0.16), h * (0.3 + (i % 2) * 0.05), 30, i % 2 ? coral : honey);
        break;
    default: break;
    }
}

// --- front motifs ---
void paintFrontMotif(Canvas& c, Motif motif, double g, uint32_t seed) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    switch (motif) {
    case Motif::Spotlight:
        // The clear colour and zero width replace the outline that drawPolygon is given elsewhere.
        // The beam widens to between 0.18w and 0.82w, the same span as the pool of light at its
        // foot.
        drawPolygon(c, {{w * 0.42, 0}, {w * 0.58, 0}, {w * 0.82, g + 20}, {w * 0.18, g + 20}}, white.withAlpha(0.22), clear, 0);
        c.fillEllipse(w * 0.5, g + 10, w * 0.32, 34, white.withAlpha(0.3));
        break;
    case Motif::Crowd: {
        const Color hairs[] = {cocoa, honey.darker(0.3), coral.darker(0.3), ash.darker(0.3), Color::hex(0x2f2a28)};
        const Color coats[] = {sky.darker(0.2), leaf, berry, lilac.darker(0.2), apricot};
        for (int i = 0; i < 9; ++i)
            smallHead(c, w * (0.04 + i * 0.115), h - 70 + unit(seed, i) * 30, 36, hairs[i % 5], coats[(i * 2) % 5]);
        break;
    }
    case Motif::Children:
        for (int i = 0; i < 5; ++i) {
            const Color coats[] = {coral, sky, leaf, honey, lilac};
            // coats has one entry per child and is not wrapped, so the loop and the array must
            // grow together.
            smallHead(c, w * (0.12 + i * 0.19), h - 60, 30, i % 2 ? cocoa : honey.darker(0.2), coats[i]);
        }
        break;
    case Motif::Crates:
        c.fillRoundedRect(w * 0.02, g - 90, 110, 90, 4, caramel);
        c.strokeRoundedRect(w * 0.02, g - 90, 110, 90, 4, cocoa, 3);
        c.line(w * 0.02, g - 90, w * 0.02 + 110, g, cocoa, 3);
        c.fillRoundedRect(w * 0.82, g - 120, 90, 120, 30, caramel.darker(0.15));
        // The hoops lie 100, 60 and 20 above the ground, all within the 120 tall barrel.
        for (int i = 0; i < 3; ++i) c.line(w * 0.82, g - 100 + i * 40, w * 0.82 + 90, g - 100 + i * 40, cocoa, 3);
        break;
    case Motif::Blossoms:
        for (int i = 0; i < 40; ++i) {
            // The offset 50 exceeds the 40 petals, so no petal's y shares an index with another's
            // x. The spread covers the whole canvas and ignores g.
            double x = unit(seed, i) * w, y = unit(seed, i + 50) * h;
            c.fillEllipse(x, y, 7, 4, rose.lighter(0.3).withAlpha(0.9));
        }
        break;
    case Motif::FallingLeaves:
        for (int i = 0; i < 26; ++i) {
            const Color colours[] = {coral, apricot, honey.darker(0.1), caramel};
            // Four draws per leaf, 40 apart for 26 leaves, never share an index. The last is an
            // angle of up to 6 radians, almost a full turn, and the sizes run from 10 to 16.
            fallingLeaf(c, unit(seed, i) * w, unit(seed, i + 40) * h, 10 + unit(seed, i + 80) * 6, unit(seed, i + 120) * 6, colours[i % 4]);
        }
        break;
    default: break;
    }
    (void)cr;
}

// --- seasons ---
void paintSeason(Canvas& c, Season season, uint32_t seed) {
    const double w = c.width(), h = c.height();
    switch (season) {
    case Season::Spring:
        paintFrontMotif(c, Motif::Blossoms, h * 0.86, seed);
        break;
    case Season::Summer:
        c.fillRoundedRect(0, 0, w, h, 0, honey.withAlpha(0.06));
        break;
    case Season::Autumn:
        // The tint goes on before the leaves so that they keep their full colour; winter treats
        // its snow the same way.
        c.fillRoundedRect(0, 0, w, h, 0, apricot.withAlpha(0.1));
        paintFrontMotif(c, Motif::FallingLeaves, h * 0.86, seed);
        break;
    case Season::Winter:
        c.fillRoundedRect(0, 0, w, h, 0, sky.lighter(0.5).withAlpha(0.12));
        snow(c, seed, 90);
        break;
    default: break;
    }
}

}  // namespace scene
}  // namespace pic
