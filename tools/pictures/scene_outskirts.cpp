// The places at the edges of town; see scene_outskirts.h. Registers no pictures.
// Sections: the Jungle Bar, Skid Row, the grocery.
#include "scene_outskirts.h"

#include <cairo.h>

#include <cmath>

#include "Style.h"
#include "scene_common.h"

namespace pic {
namespace scene {

using namespace palette;

namespace {

// Colours shared by the scenes below: kPlank colours wood in all three, and kGlow is both the pane
// of a lit window and the halo around lamps, so a change to either shows in several pictures.
const Color kBark = Color::hex(0x7a5236);
const Color kPlank = Color::hex(0xb07a48);
const Color kGlow = Color::hex(0xffd27a);

// Three see-through discs of radius 2.05r, 1.7r and 1.35r are stacked, so the light builds up
// towards the middle: one layer at the rim (12%), three inside 1.35r (about 32%). Nothing solid is
// drawn at r itself, so callers paint the halo first and the lamp or pane over it.
void glowDisc(Canvas& c, double x, double y, double r, Color colour) {
    for (int i = 3; i >= 1; --i) c.fillCircle(x, y, r * (1 + i * 0.35), colour.withAlpha(0.12));
}

// A window: a lit one glows, a dark one is boarded across.
void window(Canvas& c, double x, double y, double w, double h, bool lit, double radius) {
    c.fillRoundedRect(x, y, w, h, radius, lit ? kGlow : Color::hex(0x3a3448));
    c.strokeRoundedRect(x, y, w, h, radius, cocoa, 4);
    if (lit) {
        c.line(x + w / 2, y, x + w / 2, y + h, cocoa, 3);
        c.line(x, y + h / 2, x + w, y + h / 2, cocoa, 3);
    } else {
        // The planks slope opposite ways, one falling from 0.25 to 0.55 of the height and the
        // other rising from 0.75 to 0.45, so they cross about five sixths of the way over. The 4
        // px overhang carries their ends past the frame.
        c.line(x - 4, y + h * 0.25, x + w + 4, y + h * 0.55, kPlank, 8);
        c.line(x - 4, y + h * 0.75, x + w + 4, y + h * 0.45, kPlank.darker(0.1), 8);
    }
}

// Here x is the centre line and groundY the underside; s sets the width, and the height follows as
// 1.2 s.
void barrel(Canvas& c, double x, double groundY, double s) {
    c.fillRoundedRect(x - s * 0.5, groundY - s * 1.2, s, s * 1.2, s * 0.3, kPlank.darker(0.1));
    c.strokeRoundedRect(x - s * 0.5, groundY - s * 1.2, s, s * 1.2, s * 0.3, cocoa, 4);
    // The hoops lie 0.3 s and 0.9 s above the ground, a quarter and three quarters of the way up
    // the 1.2 s body.
    for (int i = 0; i < 2; ++i) c.line(x - s * 0.5, groundY - s * (0.3 + i * 0.6), x + s * 0.5, groundY - s * (0.3 + i * 0.6), ash.darker(0.3), 5);
}

// The crate is a square of side s, centred on x and standing on groundY; its boards take a darker
// shade of the wood passed in, so one call sets the whole look.
void crate(Canvas& c, double x, double groundY, double s, Color wood) {
    c.fillRoundedRect(x - s / 2, groundY - s, s, s, 4, wood);
    c.strokeRoundedRect(x - s / 2, groundY - s, s, s, 4, cocoa, 4);
    c.line(x - s / 2, groundY - s, x + s / 2, groundY, wood.darker(0.3), 4);
    c.line(x - s / 2, groundY - s * 0.5, x + s / 2, groundY - s * 0.5, wood.darker(0.3), 3);
}

// A basket of round goods (apples, oranges, cabbages) on a counter.
void basketOf(Canvas& c, double x, double y, double w, Color fruit, Color leafy, int count) {
    // Goods fill rows of four from the bottom left: item 5 goes to column 1 of the second row,
    // 0.16 w higher. They are painted before the basket so that its front hides their lower part
    // and they seem to sit inside.
    for (int i = 0; i < count; ++i) {
        double fx = x - w * 0.38 + (i % 4) * w * 0.25, fy = y - w * 0.12 - (i / 4) * w * 0.16;
        c.fillCircle(fx, fy, w * 0.14, fruit);
        c.strokeCircle(fx, fy, w * 0.14, cocoa.withAlpha(0.6), 2);
        c.fillEllipse(fx + w * 0.04, fy - w * 0.13, w * 0.05, w * 0.03, leafy);
    }
    // The body reaches from 0.1 w above y to 0.26 w below it. With y at the counter top the basket
    // therefore overlaps the counter's front, and the counter has to be painted first.
    c.fillRoundedRect(x - w / 2, y - w * 0.1, w, w * 0.36, w * 0.12, kPlank.lighter(0.2));
    c.strokeRoundedRect(x - w / 2, y - w * 0.1, w, w * 0.36, w * 0.12, cocoa, 3);
    for (int i = 1; i < 3; ++i) c.line(x - w / 2 + 4, y - w * 0.1 + i * w * 0.12, x + w / 2 - 4, y - w * 0.1 + i * w * 0.12, kPlank.darker(0.2), 2);
}

}  // namespace

// ------------------------------------------------------------------------------- the Jungle Bar

// The tavern in the giant hollow oak: a lit door between its roots, round windows up the trunk, a
// deck round it, lantern strings in the branches and the sign of a foaming mug; singing at dusk.
void paintJungleBar(Canvas& c, Sky when) {
    // Painted from back to front: sky, forest, ground, trunk, crown, lanterns, then the deck, door
    // and sign. There is no depth test, so moving a block changes what covers what.
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // This reads the caller's value, not the replaced one used for the sky: Day gets a dusk sky
    // but keeps the lighter greens.
    bool dark = when == Sky::Night || when == Sky::Dusk;
    paintSky(c, when == Sky::Day ? Sky::Dusk : when, h * 0.45);
    verticalGradient(c, 0, h * 0.44, w, h * 0.16, leaf.darker(dark ? 0.6 : 0.4), leaf.darker(0.3));
    for (int i = 0; i < 7; ++i) pine(c, w * (-0.05 + i * 0.18), h * 0.6, w * 0.2, leaf.darker(dark ? 0.55 : 0.35));
    // The ground starts at 0.58 h, a little above the 0.6 h given to the pines, so it must follow
    // them to cover what they draw below that line.
    verticalGradient(c, 0, h * 0.58, w, h * 0.42, leaf.darker(0.3), leaf.darker(0.5));
    // The trunk flares into roots that grip the ground.
    cairo_new_path(cr);
    // The outline runs from the left root tip up, across and down to the right tip, then back
    // along the ground. The two sides mirror each other about w / 2 (0.06 and 0.94, 0.29 and
    // 0.71), so a change to one side needs its twin. The flat cut at 0.12 h is where the crown is
    // painted later.
    cairo_move_to(cr, w * 0.06, h * 0.8);
    cairo_curve_to(cr, w * 0.2, h * 0.77, w * 0.27, h * 0.7, w * 0.29, h * 0.55);
    cairo_curve_to(cr, w * 0.31, h * 0.4, w * 0.27, h * 0.25, w * 0.24, h * 0.12);
    cairo_line_to(cr, w * 0.76, h * 0.12);
    cairo_curve_to(cr, w * 0.73, h * 0.25, w * 0.69, h * 0.4, w * 0.71, h * 0.55);
    cairo_curve_to(cr, w * 0.73, h * 0.7, w * 0.8, h * 0.77, w * 0.94, h * 0.8);
    cairo_curve_to(cr, w * 0.75, h * 0.81, w * 0.6, h * 0.79, w * 0.5, h * 0.8);
    cairo_curve_to(cr, w * 0.4, h * 0.79, w * 0.25, h * 0.81, w * 0.06, h * 0.8);
    cairo_close_path(cr);
    fillAndStroke(c, kBark, cocoa, 6);
    for (int i = 0; i < 6; ++i) {
        // The grain lines start between 0.32 w and 0.68 w and bend by less than 0.02 w, which
        // keeps them inside the trunk's narrowest part, 0.29 w to 0.71 w.
        double x = w * (0.32 + i * 0.072);
        cairo_new_path(cr);
        cairo_move_to(cr, x, h * 0.14);
        cairo_curve_to(cr, x + w * 0.02, h * 0.3, x - w * 0.02, h * 0.45, x + (i % 2 ? 0.01 : -0.01) * w, h * 0.76);
        setLine(c, kBark.darker(0.3), 4);
        cairo_stroke(cr);
    }
    // Branches and the great crown of leaves.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * (0.5 + side * 0.2), h * 0.2);
        cairo_curve_to(cr, w * (0.5 + side * 0.35), h * 0.16, w * (0.5 + side * 0.45), h * 0.2, w * (0.5 + side * 0.55), h * 0.14);
        setLine(c, cocoa, w * 0.06);
        // The path is kept so the same curve can be stroked twice: the wide dark stroke, then a
        // narrower bark one on top, leaves an outline of 0.0075 w along both edges. A plain stroke
        // here would clear the path and the bark would be lost.
        cairo_stroke_preserve(cr);
        setLine(c, kBark, w * 0.045);
        cairo_stroke(cr);
    }
    // The darker circles go down first and the lighter row after them, which gives the crown
    // depth. Their centres are 0.11 w apart with a radius of 0.15 w, so neighbours overlap, and
    // the row starts and ends beyond the canvas edges.
    for (int i = 0; i < 11; ++i) {
        double x = w * (-0.05 + i * 0.11), y = h * (0.06 + (i % 3) * 0.04);
        c.fillCircle(x, y, w * 0.15, leaf.darker(0.35 - (i % 2) * 0.1));
    }
    for (int i = 0; i < 8; ++i) c.fillCircle(w * (0.05 + i * 0.13), h * (0.02 + (i % 2) * 0.03), w * 0.11, leaf.darker(0.15));
    // Lantern strings swag from branch to branch.
    for (int row = 0; row < 2; ++row) {
        double y0 = h * (0.2 + row * 0.07);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y0);
        cairo_curve_to(cr, w * 0.3, y0 + h * 0.06, w * 0.7, y0 + h * 0.06, w, y0);
        setLine(c, cocoa.withAlpha(0.8), 3);
        cairo_stroke(cr);
        for (int i = 1; i < 7; ++i) {
            // The height follows the string's own curve: with both control points 0.06 h down, a
            // cubic sags by 3t(1 - t) of that, which is 4 * 0.75 here. The middle hangs 0.045 h
            // below the ends. If the curve's depth changes, this must change with it or the
            // lanterns leave the string.
            double t = i / 7.0, x = w * t, y = y0 + h * 0.06 * 4 * t * (1 - t) * 0.75;
            // On the lower string this leaves out lanterns 3 and 4, at 0.43 w and 0.57 w; 2 and 5,
            // at 0.29 w and 0.71 w, stay.
            if (x > w * 0.3 && x < w * 0.7 && row == 1) continue;  // the trunk hides that part
            glowDisc(c, x, y + 14, 12, kGlow);
            lantern(c, x, y + 14, 14, i % 2 ? coral : honey);
        }
    }
    // Round windows up the trunk, lit from within.
    const double windows[][2] = {{0.4, 0.33}, {0.6, 0.29}, {0.52, 0.2}};
    for (const auto& at : windows) {
        // The halo's radius is smaller than the pane's, but its outer disc reaches 2.05 times as
        // far, 0.082 w, so light still shows around the 0.045 w pane.
        glowDisc(c, w * at[0], h * at[1], w * 0.04, kGlow);
        c.fillCircle(w * at[0], h * at[1], w * 0.045, kGlow);
        c.strokeCircle(w * at[0], h * at[1], w * 0.045, cocoa, 5);
        c.line(w * at[0] - w * 0.045, h * at[1], w * at[0] + w * 0.045, h * at[1], cocoa, 3);
    }
    // The deck round the trunk, with its rail.
    c.fillRoundedRect(w * 0.12, h * 0.5, w * 0.76, h * 0.025, 6, kPlank);
    c.strokeRoundedRect(w * 0.12, h * 0.5, w * 0.76, h * 0.025, 6, cocoa, 4);
    c.line(w * 0.12, h * 0.46, w * 0.88, h * 0.46, kPlank.darker(0.15), 8);
    // Eleven posts run from 0.13 w to 0.87 w, just inside the ends of the deck, and join the rail
    // at 0.46 h to the planks at 0.5 h.
    for (int i = 0; i <= 10; ++i) c.line(w * (0.13 + i * 0.074), h * 0.46, w * (0.13 + i * 0.074), h * 0.5, kPlank.darker(0.25), 5);
    for (int side = -1; side <= 1; side += 2) c.line(w * (0.5 + side * 0.36), h * 0.525, w * (0.5 + side * 0.34), h * 0.62, kPlank.darker(0.3), 10);
    // The door between the roots: warm light, a step of planks.
    double dx = w * 0.4, dw = w * 0.2, dy = h * 0.6, dh = h * 0.18;
    glowDisc(c, w * 0.5, dy + dh * 0.5, dw * 0.6, kGlow);
    cairo_new_path(cr);
    cairo_move_to(cr, dx, dy + dh);
    cairo_line_to(cr, dx, dy + dw / 2);
    // The arc's centre lies half a door width below dy, so the arch just touches dy. With y
    // pointing down, the sweep from pi to 2 pi goes from the left jamb over the top to the right
    // one, starting where the last line ended. The door must stay taller than dw / 2.
    cairo_arc(cr, dx + dw / 2, dy + dw / 2, dw / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, dx + dw, dy + dh);
    cairo_close_path(cr);
    fillAndStroke(c, kGlow, cocoa, 6);
    c.fillRoundedRect(dx + dw * 0.58, dy + dh * 0.25, dw * 0.42, dh * 0.75, 6, kPlank.darker(0.2));  // the door stands open
    c.strokeRoundedRect(dx + dw * 0.58, dy + dh * 0.25, dw * 0.42, dh * 0.75, 6, cocoa, 4);
    for (int i = 0; i < 3; ++i) drawNote(c, dx + dw * (0.15 + i * 0.25), dy - h * (0.02 + (i % 2) * 0.03), w * 0.03, i % 2 ? coral : white);
    // The step starts 6 px above the foot of the door and is painted after it, so it hides the
    // bottom outline and the doorway seems to rest on the planks.
    c.fillRoundedRect(dx - w * 0.05, dy + dh - 6, dw + w * 0.1, h * 0.02, 6, kPlank);
    c.strokeRoundedRect(dx - w * 0.05, dy + dh - 6, dw + w * 0.1, h * 0.02, 6, cocoa, 4);
    // The sign of a foaming mug, hung from the deck.
    double sx = w * 0.76, sy = h * 0.55;
    c.line(sx - w * 0.05, h * 0.525, sx - w * 0.05, sy, cocoa, 3);
    c.line(sx + w * 0.05, h * 0.525, sx + w * 0.05, sy, cocoa, 3);
    c.fillRoundedRect(sx - w * 0.08, sy, w * 0.16, h * 0.07, 10, kPlank.lighter(0.1));
    c.strokeRoundedRect(sx - w * 0.08, sy, w * 0.16, h * 0.07, 10, cocoa, 4);
    c.fillRoundedRect(sx - w * 0.03, sy + h * 0.018, w * 0.055, h * 0.042, 4, honey);
    c.strokeRoundedRect(sx - w * 0.03, sy + h * 0.018, w * 0.055, h * 0.042, 4, cocoa, 3);
    // The foam comes after the mug because it has to cover the rim's outline; it is wider than the
    // mug and spills over both sides.
    c.fillEllipse(sx - w * 0.003, sy + h * 0.018, w * 0.034, h * 0.01, white);
    c.strokeCircle(sx + w * 0.035, sy + h * 0.038, w * 0.013, cocoa, 3);
    // Barrels and a bench under the deck; fireflies in the dusk.
    barrel(c, w * 0.22, h * 0.8, w * 0.07);
    barrel(c, w * 0.3, h * 0.81, w * 0.06);
    c.fillRoundedRect(w * 0.66, h * 0.78, w * 0.22, h * 0.015, 4, kPlank);
    c.line(w * 0.68, h * 0.795, w * 0.68, h * 0.82, kPlank.darker(0.3), 8);
    c.line(w * 0.86, h * 0.795, w * 0.86, h * 0.82, kPlank.darker(0.3), 8);
    for (int i = 0; i < 24; ++i) {
        // Positions are derived from the loop index, not from a clock or a shared generator, so
        // adding other random details does not move the fireflies. The shift gives y a different
        // part of the value than x; y falls between 0.4 h and 0.9 h.
        uint32_t v = mix(static_cast<uint32_t>(i) * 7919u + 3);
        double x = w * ((v % 1000) / 1000.0), y = h * (0.4 + ((v >> 10) % 500) / 1000.0);
        c.fillCircle(x, y, 6, kGlow.withAlpha(0.35));
        c.fillCircle(x, y, 2.5, kGlow);
    }
}

// ------------------------------------------------------------------------------- Skid Row

// One leaning house of the lane: the side wall in perspective, a crooked roof, a door and windows.
static void leaningHouse(Canvas& c, double nearX, double farX, double top, double bottom, double farTop, double farBottom, Color wall,
                  bool lit, int windows) {
    // The wall is a four-sided shape between a tall near edge and a short far edge. nearX may be
    // larger than farX, as for the houses on the right: positions are blended from near to far,
    // and the window width takes the absolute difference.
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, nearX, bottom);
    cairo_line_to(cr, nearX, top);
    cairo_line_to(cr, farX, farTop);
    cairo_line_to(cr, farX, farBottom);
    cairo_close_path(cr);
    fillAndStroke(c, wall, cocoa, 5);
    // The roof edge sags between the corners.
    cairo_new_path(cr);
    cairo_move_to(cr, nearX, top);
    // Both control points lie below the straight line between the corners, since y grows
    // downwards, and that makes the sag. The roof is 60 px high at the near end and 30 px at the
    // far end, in keeping with the perspective.
    cairo_curve_to(cr, nearX + (farX - nearX) * 0.4, top + (farTop - top) * 0.5 + 18, nearX + (farX - nearX) * 0.7,
                   top + (farTop - top) * 0.7 + 10, farX, farTop);
    cairo_line_to(cr, farX, farTop - 30);
    cairo_line_to(cr, nearX, top - 60);
    cairo_close_path(cr);
    fillAndStroke(c, Color::hex(0x5a4a5a), cocoa, 5);
    for (int i = 0; i < windows; ++i) {
        // Windows sit in the middle of equal slices of the wall, so two of them get t = 0.25 and
        // 0.75. For the first house on the left the wall is 0.63 h tall at the first and 0.41 h at
        // the second, so the panes shrink from about 0.139 h to 0.090 h. With no windows the loop
        // never runs and nothing is divided by zero.
        double t = (i + 0.5) / windows, x = nearX + (farX - nearX) * t;
        double y0 = top + (farTop - top) * t, y1 = bottom + (farBottom - bottom) * t;
        double ww = std::fabs(farX - nearX) / windows * 0.42, wh = (y1 - y0) * 0.22;
        // Even a lit house lights just its even-numbered windows; with two, the near one glows and
        // the far one is boarded.
        window(c, x - ww / 2, y0 + (y1 - y0) * 0.18, ww, wh, lit && i % 2 == 0, 4);
    }
}

// The lanes behind the tanneries by the river: leaning houses crowd a cobbled lane that runs down
// to a glimpse of water, washing hung across, the Crows' mark on a wall, a pawn sign on one chain.
void paintSkidRow(Canvas& c, Sky when) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Day is shown as dusk here, and the veil at the end uses this replaced value too, so sky and
    // shading agree.
    Sky light = when == Sky::Day ? Sky::Dusk : when;
    paintSky(c, light, h * 0.42);
    verticalGradient(c, 0, h * 0.45, w, h * 0.55, Color::hex(0x6a6070), Color::hex(0x4a4250));
    // Tannery chimneys and their smoke far behind.
    for (int i = 0; i < 3; ++i) {
        double x = w * (0.36 + i * 0.14), top = h * (0.2 + (i % 2) * 0.04);
        c.fillRoundedRect(x, top, w * 0.04, h * 0.3, 4, Color::hex(0x6a5a6a));
        // The puffs grow from 0.04 w to 0.07 w as they rise and drift right. The river, lane and
        // houses come later and cover the chimneys' feet.
        for (int k = 0; k < 3; ++k) c.fillCircle(x + w * (0.03 + k * 0.04), top - h * (0.02 + k * 0.03), w * (0.04 + k * 0.015), ash.withAlpha(0.45));
    }
    // The river at the lane's end.
    c.fillRoundedRect(w * 0.3, h * 0.46, w * 0.4, h * 0.03, 6, Color::hex(0x5a7aa8));
    for (int i = 0; i < 3; ++i) c.line(w * (0.36 + i * 0.1), h * 0.475, w * (0.4 + i * 0.1), h * 0.475, white.withAlpha(0.6), 3);
    // The lane: cobbles narrowing into the distance.
    cairo_new_path(cr);
    // The lower corners lie 0.1 w outside the canvas so the lane fills the whole bottom edge; the
    // far end meets the lower bank of the river at 0.49 h.
    cairo_move_to(cr, -w * 0.1, h);
    cairo_line_to(cr, w * 0.42, h * 0.49);
    cairo_line_to(cr, w * 0.58, h * 0.49);
    cairo_line_to(cr, w * 1.1, h);
    cairo_close_path(cr);
    fillAndStroke(c, Color::hex(0x8a8094), cocoa, 4);
    for (int row = 0; row < 9; ++row) {
        // Squaring t packs the rows together in the distance: the first lies at about 0.495 h, the
        // last at about 0.903 h.
        double t = (row + 1) / 10.0, y = h * 0.49 + (h * 0.51) * t * t;
        // This matches the lane's straight edges, because y and the half width both grow with t
        // squared: 0.08 w at the far end and 0.6 w at the bottom, half of the lane's 0.16 w and
        // 1.2 w. Change the lane's corners and these numbers together.
        double half = w * (0.08 + 0.52 * t * t);
        c.line(w * 0.5 - half, y, w * 0.5 + half, y, cocoa.withAlpha(0.25), 2 + 3 * t);
        // Joints are half / 3.5 apart, and odd rows shift by half / 7, half a stone, like
        // brickwork. In a shifted row the last joint lands exactly on the lane's edge.
        for (int k = -3; k <= 3; ++k) c.line(w * 0.5 + k * half / 3.5 + (row % 2) * half / 7, y, w * 0.5 + k * half / 3.5 + (row % 2) * half / 7, y - h * 0.02 * t * 3, cocoa.withAlpha(0.2), 2);
    }
    // Puddles that hold the sky.
    c.fillEllipse(w * 0.35, h * 0.86, w * 0.1, h * 0.015, lilac.withAlpha(0.7));
    c.fillEllipse(w * 0.62, h * 0.72, w * 0.06, h * 0.01, lilac.withAlpha(0.7));
    // Leaning houses crowd both sides.
    leaningHouse(c, -w * 0.02, w * 0.24, h * 0.18, h * 0.92, h * 0.32, h * 0.62, Color::hex(0x9a8a8a), true, 2);
    leaningHouse(c, w * 0.24, w * 0.4, h * 0.3, h * 0.62, h * 0.38, h * 0.51, Color::hex(0x7f748a), false, 2);
    leaningHouse(c, w * 1.02, w * 0.76, h * 0.14, h * 0.92, h * 0.3, h * 0.62, Color::hex(0x8a7f6f), false, 2);
    leaningHouse(c, w * 0.76, w * 0.6, h * 0.28, h * 0.62, h * 0.37, h * 0.51, Color::hex(0xa08f9a), true, 2);
    // Washing on a line across the lane.
    cairo_new_path(cr);
    // The line is tied at 0.24 w and 0.76 w, the corners where the near and far houses meet, and
    // should move with them.
    cairo_move_to(cr, w * 0.24, h * 0.36);
    cairo_curve_to(cr, w * 0.4, h * 0.42, w * 0.6, h * 0.42, w * 0.76, h * 0.35);
    setLine(c, cocoa, 3);
    cairo_stroke(cr);
    const Color cloths[] = {coral, white, sky, honey, mint};
    for (int i = 0; i < 5; ++i) {
        // The middle three cloths hang 12 px lower than the outer two to follow the sag of the
        // line, and the sine adds up to 4 px of unevenness.
        double x = w * (0.3 + i * 0.1), y = h * 0.385 + std::sin(i * 0.9) * 4 + (i == 0 || i == 4 ? -6 : 6);
        c.fillRoundedRect(x - w * 0.025, y, w * 0.05, h * 0.045 + (i % 2) * h * 0.015, 4, cloths[i]);
        c.strokeRoundedRect(x - w * 0.025, y, w * 0.05, h * 0.045 + (i % 2) * h * 0.015, 4, cocoa, 2);
    }
    // The Crows' mark on the near wall: a black bird with spread wings.
    {
        double x = w * 0.12, y = h * 0.7;
        cairo_new_path(cr);
        cairo_move_to(cr, x - w * 0.07, y - h * 0.01);
        cairo_curve_to(cr, x - w * 0.04, y - h * 0.04, x - w * 0.02, y - h * 0.02, x, y);
        cairo_curve_to(cr, x + w * 0.02, y - h * 0.02, x + w * 0.04, y - h * 0.04, x + w * 0.07, y - h * 0.01);
        cairo_curve_to(cr, x + w * 0.03, y, x + w * 0.02, y + h * 0.01, x, y + h * 0.025);
        cairo_curve_to(cr, x - w * 0.02, y + h * 0.01, x - w * 0.03, y, x - w * 0.07, y - h * 0.01);
        cairo_close_path(cr);
        // The bird is filled without the usual outline, so it reads as paint on the wall and not
        // as an object in front of it.
        c.setColor(Color::hex(0x1e1a24));
        cairo_fill(cr);
        c.fillCircle(x, y - h * 0.006, w * 0.012, Color::hex(0x1e1a24));
    }
    // A pawn sign swinging from one chain: three gold balls on a crooked board.
    {
        double x = w * 0.84, y = h * 0.52;
        c.line(w * 0.95, h * 0.47, w * 0.78, h * 0.47, cocoa, 8);
        c.line(w * 0.8, h * 0.47, x - w * 0.06, y, ash.darker(0.2), 3);
        cairo_save(cr);
        // The origin moves to the middle of the board's top edge before the turn, so the board
        // tilts about that point. 0.18 radians is about 10 degrees, and with y pointing down the
        // right end drops. The restore below keeps the tilt from reaching the lanterns and crates.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, 0.18);
        c.fillRoundedRect(-w * 0.07, 0, w * 0.14, h * 0.05, 6, kPlank.darker(0.1));
        c.strokeRoundedRect(-w * 0.07, 0, w * 0.14, h * 0.05, 6, cocoa, 4);
        // The comparison counts as 0 or 1, so the middle ball sits 0.015 h lower than its
        // neighbours and the three form a triangle pointing down.
        for (int i = 0; i < 3; ++i) c.fillCircle(-w * 0.035 + i * w * 0.035, h * (0.018 + (i == 1) * 0.015), w * 0.014, honey);
        cairo_restore(cr);
    }
    // Lanterns burning low; barrels and broken crates by the walls.
    lantern(c, w * 0.26, h * 0.44, 16, honey);
    lantern(c, w * 0.74, h * 0.42, 16, honey.darker(0.1));
    barrel(c, w * 0.2, h * 0.95, w * 0.08);
    crate(c, w * 0.84, h * 0.93, w * 0.1, kPlank.darker(0.2));
    crate(c, w * 0.9, h * 0.85, w * 0.07, kPlank.darker(0.3));
    // This veil has to stay last, as it tints all that is beneath it, lanterns included.
    c.fillRoundedRect(0, 0, w, h, 0, Color::hex(0x2a2040).withAlpha(light == Sky::Night ? 0.25 : 0.12));
}

// ------------------------------------------------------------------------------- the grocery

// The Fox's grocer's stall in a forest clearing: a striped awning under a fox-head sign, a counter
// of baskets (apples, pears, carrots, cabbages), onions and sausages hung from the awning, jars on
// the shelves, sacks and a pumpkin on the ground.
void paintGrocery(Canvas& c, Sky when) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Unlike the other two places, this one passes the time of day on unchanged, so the stall can
    // stand in full daylight.
    paintSky(c, when, h * 0.4);
    for (int i = 0; i < 6; ++i) tree(c, w * (-0.05 + i * 0.21), h * 0.55, w * 0.16, leaf.darker(0.1 + (i % 2) * 0.15));
    verticalGradient(c, 0, h * 0.55, w, h * 0.45, leaf.lighter(0.05), leaf.darker(0.2));
    flowers(c, 29, 18, h * 0.8, h);
    // The stall: posts, a back wall of shelves with jars.
    double left = w * 0.12, right = w * 0.88, roof = h * 0.3, counter = h * 0.6;
    c.fillRoundedRect(left, roof, right - left, counter - roof, 0, kPlank.lighter(0.25));
    c.strokeRoundedRect(left, roof, right - left, counter - roof, 0, cocoa, 5);
    const Color jars[] = {coral, honey, mint, berry, sky, apricot};
    for (int shelf = 0; shelf < 2; ++shelf) {
        double y = roof + h * (0.14 + shelf * 0.08);
        c.fillRoundedRect(left + 8, y, right - left - 16, 12, 3, kPlank.darker(0.2));
        for (int i = 0; i < 7; ++i) {
            double x = left + w * 0.06 + i * (right - left - w * 0.1) / 7;
            // The second shelf starts two colours further on, so equal jars do not stand above
            // each other. Seven jars share six colours, so the last repeats the first.
            c.fillRoundedRect(x, y - h * 0.045, w * 0.05, h * 0.045, 6, jars[(i + shelf * 2) % 6].withAlpha(0.9));
            c.strokeRoundedRect(x, y - h * 0.045, w * 0.05, h * 0.045, 6, cocoa, 2);
            c.fillRoundedRect(x - 2, y - h * 0.05, w * 0.05 + 4, h * 0.01, 2, white);
        }
    }
    // The posts run 0.2 h below the counter top, to 0.8 h. The counter, painted later and 0.16 h
    // deep, covers their middle and leaves the feet showing.
    for (int side = 0; side < 2; ++side) c.fillRoundedRect(side ? right - 14 : left - 6, roof, 20, counter - roof + h * 0.2, 4, kPlank.darker(0.25));
    // The striped awning and the fox-head sign above it.
    for (int i = 0; i < 8; ++i) {
        // The awning overhangs the stall by 0.04 w at both ends, which makes it 0.84 w wide and
        // its eight stripes 0.105 w each.
        double x0 = left - w * 0.04 + i * (right - left + w * 0.08) / 8, x1 = x0 + (right - left + w * 0.08) / 8;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, roof - h * 0.06);
        cairo_line_to(cr, x1, roof - h * 0.06);
        cairo_line_to(cr, x1, roof + h * 0.02);
        // With y pointing down, the sweep from 0 to pi goes from the right corner through the
        // bottom to the left, so the stripe ends in a hanging scallop; closing the path draws the
        // left side.
        cairo_arc(cr, (x0 + x1) / 2, roof + h * 0.02, (x1 - x0) / 2, 0, M_PI);
        cairo_close_path(cr);
        fillAndStroke(c, i % 2 ? cream : Color::hex(0xe8763a), cocoa, 3);
    }
    {
        double x = w * 0.5, y = roof - h * 0.11;
        c.fillRoundedRect(x - w * 0.16, y - h * 0.035, w * 0.32, h * 0.07, 14, kPlank);
        c.strokeRoundedRect(x - w * 0.16, y - h * 0.035, w * 0.32, h * 0.07, 14, cocoa, 4);
        Color fox = Color::hex(0xe8763a);
        cairo_new_path(cr);
        // Ears, cheeks and chin form one outline: the outer top corners are the ear tips, the two
        // points between them the brow. The white muzzle below reuses the same chin point, so both
        // must move together.
        cairo_move_to(cr, x - w * 0.07, y - h * 0.03);
        cairo_line_to(cr, x - w * 0.035, y - h * 0.005);
        cairo_line_to(cr, x + w * 0.035, y - h * 0.005);
        cairo_line_to(cr, x + w * 0.07, y - h * 0.03);
        cairo_line_to(cr, x + w * 0.055, y + h * 0.008);
        cairo_line_to(cr, x, y + h * 0.03);
        cairo_line_to(cr, x - w * 0.055, y + h * 0.008);
        cairo_close_path(cr);
        fillAndStroke(c, fox, cocoa, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w * 0.03, y + h * 0.008);
        cairo_line_to(cr, x, y + h * 0.03);
        cairo_line_to(cr, x + w * 0.03, y + h * 0.008);
        cairo_close_path(cr);
        c.setColor(white);
        cairo_fill(cr);
        c.fillCircle(x - w * 0.022, y - h * 0.002, w * 0.007, cocoa);
        c.fillCircle(x + w * 0.022, y - h * 0.002, w * 0.007, cocoa);
        c.fillCircle(x, y + h * 0.026, w * 0.008, cocoa);
    }
    // Onions and sausages hung from the awning's edge.
    for (int i = 0; i < 4; ++i) {
        double x = left + w * (0.06 + i * 0.2);
        c.line(x, roof + h * 0.03, x, roof + h * 0.1, cocoa, 2);
        for (int k = 0; k < 3; ++k) {
            // Odd strings carry sausages in a straight column; even ones carry onions set 6 px
            // left, right, left, like a plait.
            if (i % 2) c.fillEllipse(x, roof + h * (0.05 + k * 0.022), w * 0.012, h * 0.012, Color::hex(0xa0422a));
            else c.fillCircle(x + (k % 2 ? 6 : -6), roof + h * (0.05 + k * 0.02), w * 0.016, Color::hex(0xe0b070));
        }
    }
    // The counter and its baskets.
    c.fillRoundedRect(left - w * 0.03, counter, right - left + w * 0.06, h * 0.16, 8, kPlank);
    c.strokeRoundedRect(left - w * 0.03, counter, right - left + w * 0.06, h * 0.16, 8, cocoa, 5);
    for (int i = 1; i < 4; ++i) c.line(left - w * 0.03, counter + i * h * 0.04, right + w * 0.03, counter + i * h * 0.04, kPlank.darker(0.25), 3);
    basketOf(c, w * 0.24, counter, w * 0.17, Color::hex(0xd84a3a), leaf, 6);
    basketOf(c, w * 0.43, counter, w * 0.17, Color::hex(0xa8c850), leaf.darker(0.2), 6);
    basketOf(c, w * 0.62, counter, w * 0.17, leaf.lighter(0.1), leaf.darker(0.2), 5);
    // Carrots in a bunch at the right end.
    for (int i = 0; i < 4; ++i) {
        double x = w * 0.78 + i * w * 0.02;
        cairo_new_path(cr);
        // A carrot is 0.024 w wide at the top but they stand 0.02 w apart, so each later one
        // overlaps the one before and they read as a bunch. The tips touch the counter top.
        cairo_move_to(cr, x - w * 0.012, counter - h * 0.045);
        cairo_line_to(cr, x + w * 0.012, counter - h * 0.045);
        cairo_line_to(cr, x + w * 0.01, counter);
        cairo_close_path(cr);
        fillAndStroke(c, Color::hex(0xf08a2a), cocoa, 2);
        c.line(x, counter - h * 0.045, x - 4, counter - h * 0.065, leaf, 4);
    }
    // A price slate, sacks and a pumpkin on the ground.
    c.fillRoundedRect(w * 0.03, h * 0.7, w * 0.14, h * 0.1, 6, Color::hex(0x3a4a3a));
    c.strokeRoundedRect(w * 0.03, h * 0.7, w * 0.14, h * 0.1, 6, kPlank.darker(0.2), 6);
    for (int i = 0; i < 3; ++i) c.line(w * 0.05, h * (0.725 + i * 0.025), w * (0.11 + (i % 2) * 0.03), h * (0.725 + i * 0.025), white.withAlpha(0.8), 3);
    for (int i = 0; i < 2; ++i) {
        double x = w * (0.25 + i * 0.12), y = h * 0.9;
        c.fillRoundedRect(x - w * 0.05, y - h * 0.08, w * 0.1, h * 0.08, w * 0.03, Color::hex(0xe8d8b0));
        c.strokeRoundedRect(x - w * 0.05, y - h * 0.08, w * 0.1, h * 0.08, w * 0.03, cocoa, 3);
        c.line(x - w * 0.03, y - h * 0.075, x + w * 0.03, y - h * 0.075, cocoa, 3);
        // Three short strokes fan upwards from one point, a small ear of grain on the front of the
        // sack.
        for (int k = -1; k <= 1; ++k) c.line(x, y - h * 0.035, x + k * w * 0.015, y - h * 0.055, honey.darker(0.2), 3);
    }
    c.fillEllipse(w * 0.78, h * 0.88, w * 0.08, h * 0.035, Color::hex(0xf08a2a));
    c.strokeCircle(w * 0.78, h * 0.88, 1, cocoa, 1);
    // The ribs stop at 0.848 h and 0.912 h because the ellipse, 0.845 h to 0.915 h at its middle,
    // is already that much shorter 0.03 w to either side; longer ribs would stick out.
    for (int k = -1; k <= 1; ++k) c.line(w * (0.78 + k * 0.03), h * 0.848, w * (0.78 + k * 0.03), h * 0.912, Color::hex(0xc86a1a), 3);
    c.line(w * 0.78, h * 0.845, w * 0.785, h * 0.83, leaf.darker(0.3), 6);
}

}  // namespace scene
}  // namespace pic
