// One drawing per article name, in the house style: rounded shapes, cocoa outlines, warm pastels.
// Names are matched by their words, so a row renamed in the data keeps its picture only while it
// still names the same thing. Depends on ArticlePictures.h, Style and eng/Log.h.
// Index: shapes | food | goods | the witch's goods | table and lookup.
#include "ArticlePictures.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Style.h"
#include "eng/Log.h"

namespace pic {
namespace {

using namespace palette;
using Draw = std::function<void(Canvas&, double)>;  // s: half the canvas

// --- shapes ---
void outlined(Canvas& c, double x, double y, double w, double h, double r, Color fill) {
    // The outline goes on after the fill and is inset by strokeRoundedRect, so both stay inside
    // x..x+w and y..y+h and shapes can be butted together by their plain numbers.
    c.fillRoundedRect(x, y, w, h, r, fill);
    c.strokeRoundedRect(x, y, w, h, r, cocoa, 3);
}

// Unlike outlined, the 3-pixel edge is centred on the radius, so a disc reaches 1.5 pixels beyond
// r.
void disc(Canvas& c, double x, double y, double r, Color fill) {
    c.fillCircle(x, y, r, fill);
    c.strokeCircle(x, y, r, cocoa, 3);
}

// Builds a unit circle under a scaled matrix. Neither radius may be zero, because cairo cannot use
// a matrix that has no inverse and the context would stay in error.
void oval(Canvas& c, double x, double y, double rx, double ry, Color fill) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The matrix is put back before the stroke. Stroked under the scale, the outline would be
    // thick along one axis and thin along the other.
    cairo_restore(cr);
    c.setColor(fill);
    cairo_fill_preserve(cr);
    c.setColor(cocoa);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void bowl(Canvas& c, double s, Color soup) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // Cairo's y axis points down, so running the angle from pi back to 0 passes pi/2, the bottom,
    // and gives the lower half of the circle. Closing the path draws the straight rim.
    cairo_arc_negative(cr, s, s * 0.95, s * 0.75, M_PI, 0);
    cairo_close_path(cr);
    c.setColor(white);
    cairo_fill_preserve(cr);
    c.setColor(cocoa);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The soup's surface is centred on the rim and as wide as it, so it hides the straight edge
    // and makes the bowl look round.
    oval(c, s, s * 0.95, s * 0.75, s * 0.16, soup);
}

// Three wisps spaced 0.25 * s apart, rising from y to y - 0.4 * s. Here s is a size chosen by the
// caller, usually a fraction of the half canvas.
void steam(Canvas& c, double x, double y, double s) {
    for (int i = -1; i <= 1; ++i) {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, x + i * s * 0.25, y);
        // The two control points lean to opposite sides of the wisp, which bends it into an S
        // while both ends stay on the same x.
        cairo_curve_to(cr, x + i * s * 0.25 - s * 0.1, y - s * 0.15, x + i * s * 0.25 + s * 0.1, y - s * 0.25, x + i * s * 0.25, y - s * 0.4);
        c.setColor(ash);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A shared cover for the books. Callers that draw their own emblem pass an empty mark and paint on
// top afterwards.
void bookShape(Canvas& c, double s, Color cover, const std::string& mark) {
    outlined(c, s * 0.45, s * 0.35, s * 1.1, s * 1.35, 8, cover);
    // The page strip spans 1.5 to 1.7 of s and the cover ends at 0.35 + 1.35 = 1.7, so their
    // bottoms are flush. Moving one means moving the other.
    c.fillRoundedRect(s * 0.45, s * 1.5, s * 1.1, s * 0.2, 4, cream);
    c.strokeRoundedRect(s * 0.45, s * 1.5, s * 1.1, s * 0.2, 4, cocoa, 2);
    TextStyle t = wordStyle(s * 0.5, white);
    t.outline = cocoa;
    t.outlineWidth = 2;
    // Canvas::text wraps and shrinks the mark to this box, so a longer mark comes out smaller.
    if (!mark.empty()) c.text(mark, s * 0.45, s * 0.55, s * 1.1, s * 0.8, t);
}

// --- food ---
void milk(Canvas& c, double s) {
    outlined(c, s * 0.65, s * 0.6, s * 0.7, s * 1.05, 12, white);
    outlined(c, s * 0.75, s * 0.35, s * 0.5, s * 0.3, 6, sky);
    c.fillRoundedRect(s * 0.68, s * 1.0, s * 0.64, s * 0.3, 4, sky.lighter(0.3));
    // At size 0.5 * s the steam climbs 0.2 * s, from 0.3 to 0.1, which keeps it below the top of
    // the canvas.
    steam(c, s, s * 0.3, s * 0.5);
}
void honeyBread(Canvas& c, double s) {
    oval(c, s, s * 1.15, s * 0.8, s * 0.45, apricot);
    oval(c, s, s * 1.0, s * 0.55, s * 0.2, honey);
    // The honey ends at 1.0 + 0.2 = 1.2, so this drop, reaching up to 1.15, joins it and looks as
    // if it is running off.
    c.fillCircle(s * 1.2, s * 1.25, s * 0.1, honey.darker(0.1));
    c.fillCircle(s * 1.35, s * 1.4, s * 0.07, honey.darker(0.1));
}
void applePie(Canvas& c, double s) {
    oval(c, s, s * 1.2, s * 0.85, s * 0.35, caramel);
    oval(c, s, s * 1.08, s * 0.75, s * 0.28, apricot.lighter(0.2));
    // The strips stand at 0.7, 1.0 and 1.3 of s and are drawn after the filling so that they cross
    // it.
    for (int i = -1; i <= 1; ++i) c.line(s + i * s * 0.3, s * 0.85, s + i * s * 0.3, s * 1.3, caramel, 4);
    disc(c, s * 1.45, s * 0.65, s * 0.22, coral);
    // The apple's top is at 0.65 - 0.22 = 0.43, so a stem starting at 0.45 leaves no gap.
    c.line(s * 1.45, s * 0.45, s * 1.5, s * 0.32, caramel.darker(0.2), 3);
}
void birthdayCake(Canvas& c, double s) {
    outlined(c, s * 0.4, s * 0.95, s * 1.2, s * 0.7, 10, paper);
    // The icing starts slightly above the cake body, 0.9 against 0.95, and so covers the body's
    // top outline.
    c.fillRoundedRect(s * 0.4, s * 0.9, s * 1.2, s * 0.22, 8, rose);
    for (int i = 0; i < 3; ++i) {
        // Candles stand at 0.65, 1.0 and 1.35 of s. Their width and the flame's radii are in
        // pixels and do not grow with the canvas; x - 4 centres the 8-pixel candle.
        double x = s * (0.65 + i * 0.35);
        c.fillRoundedRect(x - 4, s * 0.55, 8, s * 0.35, 2, i == 1 ? sky : honey);
        c.fillEllipse(x, s * 0.48, 5, 9, coral);
    }
    c.fillCircle(s * 0.7, s * 1.35, 5, berry);
    c.fillCircle(s * 1.3, s * 1.35, 5, berry);
}
void herbTea(Canvas& c, double s) {
    oval(c, s, s * 1.45, s * 0.9, s * 0.15, white);
    outlined(c, s * 0.5, s * 0.8, s * 0.9, s * 0.65, s * 0.3, mint);
    // The cup ends at 1.4 and the ring begins at 1.5 - 0.17 = 1.33, so the handle overlaps the cup
    // instead of floating beside it.
    c.strokeCircle(s * 1.5, s * 1.05, s * 0.17, cocoa, 5);
    oval(c, s * 0.95, s * 0.82, s * 0.4, s * 0.08, leaf.darker(0.1));
    c.fillEllipse(s * 0.55, s * 0.45, s * 0.2, s * 0.1, leaf);
    steam(c, s * 0.95, s * 0.7, s * 0.4);
}
void fishSoup(Canvas& c, double s) {
    bowl(c, s, apricot.lighter(0.3));
    // The point (1.25, 0.8) is listed twice: the body narrows to it, the tail fans out from it and
    // returns. That lets one polygon make both parts with a pinched waist.
    drawPolygon(c, {{s * 0.7, s * 0.8}, {s * 1.1, s * 0.6}, {s * 1.25, s * 0.8}, {s * 1.45, s * 0.62}, {s * 1.45, s * 0.98}, {s * 1.25, s * 0.8}, {s * 1.1, s * 1.0}}, sky.darker(0.1), cocoa, 3);
    c.fillCircle(s * 0.85, s * 0.77, 3, cocoa);
}
void roastChicken(Canvas& c, double s) {
    // The plate comes first, then the body, then the legs, since each later shape covers the one
    // before.
    oval(c, s, s * 1.45, s * 0.95, s * 0.2, white);
    oval(c, s * 0.95, s * 1.1, s * 0.6, s * 0.4, caramel.lighter(0.1));
    oval(c, s * 1.45, s * 0.9, s * 0.2, s * 0.13, caramel);
    c.fillCircle(s * 1.65, s * 0.8, s * 0.1, white);
    oval(c, s * 0.55, s * 0.9, s * 0.2, s * 0.13, caramel);
    c.fillCircle(s * 0.35, s * 0.8, s * 0.1, white);
}
void chocolate(Canvas& c, double s) {
    // The dark bar and its squares are drawn before the wrapper. The third row starts at 0.53 + 2
    // * 0.38 = 1.29, below the wrapper's slanted edge (1.25 to 1.05), so it is hidden completely.
    outlined(c, s * 0.5, s * 0.45, s * 1.0, s * 1.2, 6, cocoa.lighter(0.15));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) c.strokeRoundedRect(s * (0.58 + i * 0.45), s * (0.53 + j * 0.38), s * 0.38, s * 0.32, 3, cocoa.darker(0.3), 2);
    drawPolygon(c, {{s * 0.5, s * 1.25}, {s * 1.5, s * 1.05}, {s * 1.5, s * 1.65}, {s * 0.5, s * 1.65}}, berry, cocoa, 3);
}
void royalJelly(Canvas& c, double s) {
    outlined(c, s * 0.55, s * 0.75, s * 0.9, s * 0.9, s * 0.3, honey.lighter(0.2));
    outlined(c, s * 0.5, s * 0.55, s * 1.0, s * 0.25, 6, berry);
    drawStar(c, s, s * 1.2, s * 0.25, white, cocoa, 5);
    // The crown's base lies at 0.55, exactly the top of the lid, so it must move together with the
    // lid.
    drawPolygon(c, {{s * 0.75, s * 0.55}, {s * 0.8, s * 0.35}, {s, s * 0.48}, {s * 1.2, s * 0.35}, {s * 1.25, s * 0.55}}, honey, cocoa, 2);
}
void sageCookies(Canvas& c, double s) {
    for (int i = 0; i < 3; ++i) {
        // i % 2 lifts the middle cookie: the centres are (0.55, 1.2), (1.0, 0.85) and (1.45, 1.2).
        // With radius 0.32 neighbours overlap a little, the later one on top.
        double x = s * (0.55 + i * 0.45), y = s * (1.2 - (i % 2) * 0.35);
        disc(c, x, y, s * 0.32, apricot.lighter(0.25));
        c.fillEllipse(x, y, s * 0.12, s * 0.06, leaf);
        c.fillCircle(x + s * 0.12, y + s * 0.12, 3, cocoa);
    }
}
void fairyCandy(Canvas& c, double s) {
    // The stick goes first and ends at 0.95, inside the candy (0.75 + 0.45 = 1.2), so the candy
    // hides its tip.
    c.line(s * 0.65, s * 1.8, s, s * 0.95, cream.darker(0.1), 6);
    disc(c, s, s * 0.75, s * 0.45, lilac.lighter(0.2));
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // Two full turns in steps of 0.2 radians. The radius grows evenly with the angle, 0.2 * s
    // after one turn and just under 0.4 * s at the end, so the swirl stays inside the 0.45 * s
    // candy.
    for (double a = 0; a < 4 * M_PI; a += 0.2) {
        double r = s * 0.4 * a / (4 * M_PI);
        double x = s + std::cos(a) * r, y = s * 0.75 + std::sin(a) * r;
        // The exact comparison holds because the first pass uses the literal 0; it starts the path
        // that later passes extend.
        if (a == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    c.setColor(rose);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    drawStar(c, s * 1.55, s * 0.4, s * 0.15, honey, cocoa, 4);
}
void spiceCurry(Canvas& c, double s) {
    oval(c, s, s * 1.25, s * 0.9, s * 0.35, white);
    oval(c, s * 0.7, s * 1.15, s * 0.42, s * 0.22, white.darker(0.03));
    // The curry begins at 0.85 and the rice ends at 1.12; drawn later, the curry spills over the
    // rice.
    oval(c, s * 1.3, s * 1.15, s * 0.45, s * 0.24, apricot.darker(0.1));
    c.fillCircle(s * 1.2, s * 1.1, 5, leaf);
    c.fillCircle(s * 1.4, s * 1.2, 5, coral);
    steam(c, s * 1.3, s * 0.85, s * 0.4);
}

// --- goods ---
void storybook(Canvas& c, double s) {
    bookShape(c, s, coral, "");
    drawStar(c, s, s * 0.8, s * 0.22, honey, cocoa, 5);
    c.fillCircle(s * 0.75, s * 1.15, s * 0.1, white);
    c.fillCircle(s * 1.25, s * 1.15, s * 0.1, white);
}
void mathPrimer(Canvas& c, double s) { bookShape(c, s, sky.darker(0.1), "1+2"); }
void woodenSword(Canvas& c, double s) {
    // The blade is a thick line, and the thin darker line below repeats its end points to make a
    // ridge down the middle.
    c.line(s * 0.55, s * 1.45, s * 1.5, s * 0.5, caramel.lighter(0.2), s * 0.22);
    c.line(s * 0.55, s * 1.45, s * 1.5, s * 0.5, caramel.darker(0.2), 2);
    // The guard runs at a right angle to the blade, and its midpoint (0.7, 1.3) lies on the
    // blade's axis. Shifting the blade without the guard would break the cross.
    c.line(s * 0.45, s * 1.05, s * 0.95, s * 1.55, caramel.darker(0.2), s * 0.16);
    c.line(s * 0.55, s * 1.45, s * 0.3, s * 1.7, cocoa, s * 0.16);
}
void magicWand(Canvas& c, double s) {
    c.line(s * 0.45, s * 1.6, s * 1.1, s * 0.95, cocoa, s * 0.14);
    // The white end lies on the same diagonal and has the same width as the stick, so it repaints
    // the stick's lower part.
    c.line(s * 0.45, s * 1.6, s * 0.65, s * 1.4, white, s * 0.14);
    drawStar(c, s * 1.25, s * 0.78, s * 0.42, honey, cocoa, 5);
    c.fillCircle(s * 0.55, s * 0.6, 5, lilac);
    c.fillCircle(s * 1.6, s * 1.3, 6, lilac);
}
void handMirror(Canvas& c, double s) {
    // The handle starts at 1.2, inside the frame that reaches 1.4, and is drawn first so the frame
    // covers the join.
    c.line(s, s * 1.2, s * 1.0, s * 1.8, rose.darker(0.2), s * 0.2);
    disc(c, s, s * 0.85, s * 0.55, rose);
    // The glass is 0.13 * s smaller in radius than the frame; that difference is the visible rim.
    disc(c, s, s * 0.85, s * 0.42, sky.lighter(0.5));
    c.line(s * 0.8, s * 0.7, s * 0.95, s * 0.55, white, 5);
}
void etiquetteBook(Canvas& c, double s) {
    bookShape(c, s, lilac.darker(0.15), "");
    // A white cup whose right side, at 1.3, is overlapped by the ring below, its handle.
    c.fillRoundedRect(s * 0.7, s * 0.95, s * 0.6, s * 0.32, s * 0.12, white);
    c.strokeCircle(s * 1.35, s * 1.1, s * 0.09, white, 3);
}
void prayerBeads(Canvas& c, double s) {
    // Sixteen beads sit 22.5 degrees apart on a slightly flattened ring. Their 0.2 * s diameter
    // nearly equals the spacing, so another count needs another bead size.
    for (int i = 0; i < 16; ++i) {
        double a = i * 2 * M_PI / 16;
        disc(c, s + std::cos(a) * s * 0.55, s * 0.85 + std::sin(a) * s * 0.5, s * 0.1, caramel.lighter(0.2));
    }
    // The lowest bead is centred at 0.85 + 0.5 = 1.35, and the cross hangs below it.
    drawChapelCross(c, s, s * 1.6, s * 0.22, honey.darker(0.1), 6);
}
void paintSet(Canvas& c, double s) {
    outlined(c, s * 0.35, s * 0.7, s * 1.3, s * 0.75, 8, white);
    const Color paints[] = {coral, honey, leaf, sky, lilac, berry};
    // i % 3 is the column and the integer division i / 3 the row: i = 4 gives column 1, row 1, at
    // (0.85, 1.12). The loop count must match the length of paints.
    for (int i = 0; i < 6; ++i) c.fillRoundedRect(s * (0.45 + (i % 3) * 0.4), s * (0.8 + (i / 3) * 0.32), s * 0.3, s * 0.24, 4, paints[i]);
    c.line(s * 0.8, s * 0.6, s * 1.6, s * 0.25, caramel, 6);
    c.fillCircle(s * 1.62, s * 0.24, 6, coral);
}
void teddyBear(Canvas& c, double s) {
    Color fur = caramel.lighter(0.2);
    disc(c, s * 0.62, s * 0.5, s * 0.18, fur);
    disc(c, s * 1.38, s * 0.5, s * 0.18, fur);
    // Ears, body, then head: the head covers the inner part of the ears and the top of the body.
    disc(c, s, s * 1.3, s * 0.5, fur);
    disc(c, s, s * 0.75, s * 0.42, fur);
    c.fillEllipse(s, s * 0.9, s * 0.16, s * 0.12, paper);
    c.fillCircle(s * 0.85, s * 0.7, 4, cocoa);
    c.fillCircle(s * 1.15, s * 0.7, 4, cocoa);
    // Both sides of the bow meet at (1.0, 1.15), which is listed twice, so the polygon forms two
    // triangles touching at the knot.
    drawPolygon(c, {{s * 0.8, s * 1.05}, {s * 1.0, s * 1.15}, {s * 1.2, s * 1.05}, {s * 1.2, s * 1.25}, {s * 1.0, s * 1.15}, {s * 0.8, s * 1.25}}, rose, cocoa, 2);
}
void dumbbells(Canvas& c, double s) {
    // The weights mirror each other about the centre: 0.3..0.55 answers 1.45..1.7. The bar ends
    // inside them, so it is drawn first.
    c.line(s * 0.5, s, s * 1.5, s, ash.darker(0.3), s * 0.14);
    outlined(c, s * 0.3, s * 0.6, s * 0.25, s * 0.8, 6, ash.darker(0.1));
    outlined(c, s * 1.45, s * 0.6, s * 0.25, s * 0.8, 6, ash.darker(0.1));
    outlined(c, s * 0.5, s * 0.7, s * 0.12, s * 0.6, 4, ash);
    outlined(c, s * 1.38, s * 0.7, s * 0.12, s * 0.6, 4, ash);
}
void perfume(Canvas& c, double s) {
    disc(c, s, s * 1.15, s * 0.5, rose.lighter(0.3));
    outlined(c, s * 0.85, s * 0.45, s * 0.3, s * 0.28, 4, honey);
    c.line(s * 1.12, s * 0.58, s * 1.5, s * 0.45, cocoa, 3);
    // The bulb comes after the tube and hides its end.
    disc(c, s * 1.6, s * 0.42, s * 0.14, berry);
    c.fillEllipse(s * 0.8, s * 1.0, s * 0.12, s * 0.2, white.withAlpha(0.7));
}
void encyclopedia(Canvas& c, double s) {
    const Color covers[] = {berry, leaf, sky.darker(0.1), honey.darker(0.1)};
    for (int i = 0; i < 4; ++i) {
        // A step of 0.34 against a width of 0.32 leaves a thin gap between volumes; the fourth
        // ends at 1.69.
        outlined(c, s * (0.35 + i * 0.34), s * 0.4, s * 0.32, s * 1.3, 4, covers[i]);
        c.line(s * (0.4 + i * 0.34), s * 0.6, s * (0.62 + i * 0.34), s * 0.6, honey, 4);
        c.line(s * (0.4 + i * 0.34), s * 1.5, s * (0.62 + i * 0.34), s * 1.5, honey, 4);
    }
}
void silverRapier(Canvas& c, double s) {
    c.line(s * 0.65, s * 1.35, s * 1.7, s * 0.3, white.darker(0.08), s * 0.09);
    c.line(s * 0.65, s * 1.35, s * 1.7, s * 0.3, ash.darker(0.2), 1.5);
    // The guard's centre (0.6, 1.4) is on the line shared by blade and grip, so the three parts
    // must move together.
    c.strokeCircle(s * 0.6, s * 1.4, s * 0.22, honey.darker(0.1), 5);
    c.line(s * 0.55, s * 1.45, s * 0.3, s * 1.7, cocoa, s * 0.14);
}
void crystalOrb(Canvas& c, double s) {
    drawPolygon(c, {{s * 0.55, s * 1.7}, {s * 1.45, s * 1.7}, {s * 1.25, s * 1.4}, {s * 0.75, s * 1.4}}, caramel.darker(0.1), cocoa, 3);
    // The orb's bottom is at 1.45 and the stand's top at 1.4, so the orb, drawn later, seems to
    // rest in it.
    disc(c, s, s * 0.9, s * 0.55, sky.lighter(0.45));
    c.fillCircle(s * 1.05, s * 0.95, s * 0.3, lilac.lighter(0.2).withAlpha(0.7));
    c.fillEllipse(s * 0.8, s * 0.7, s * 0.12, s * 0.08, white);
}
void littleHarp(Canvas& c, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // The frame is stroked and never filled, which leaves the space between the strings open.
    cairo_move_to(cr, s * 0.55, s * 1.7);
    cairo_line_to(cr, s * 0.55, s * 0.45);
    cairo_curve_to(cr, s * 1.0, s * 0.35, s * 1.3, s * 0.7, s * 1.55, s * 0.6);
    cairo_line_to(cr, s * 0.55, s * 1.7);
    c.setColor(honey.darker(0.1));
    cairo_set_line_width(cr, s * 0.14);
    cairo_stroke(cr);
    // Each string ends on the slanted side, which falls 1.1 for each 1.0 across: i = 1 stands at x
    // = 0.75 and ends at 1.7 - 0.22 = 1.48. Changing the frame's corners calls for new factors
    // here.
    for (int i = 1; i <= 4; ++i) c.line(s * (0.55 + i * 0.2), s * (0.5 + i * 0.05), s * (0.55 + i * 0.2), s * (1.7 - i * 0.22), white.darker(0.1), 2);
}
void jewelBox(Canvas& c, double s) {
    outlined(c, s * 0.4, s * 0.95, s * 1.2, s * 0.7, 8, berry);
    drawPolygon(c, {{s * 0.4, s * 0.95}, {s * 0.55, s * 0.55}, {s * 1.45, s * 0.55}, {s * 1.6, s * 0.95}}, berry.lighter(0.15), cocoa, 3);
    // The clasp spans 0.9 to 1.15 and so bridges the seam between lid and box at 0.95.
    c.fillRoundedRect(s * 0.9, s * 0.9, s * 0.2, s * 0.25, 3, honey);
    disc(c, s * 0.75, s * 0.55, s * 0.1, sky);
    disc(c, s * 1.05, s * 0.45, s * 0.12, mint);
    disc(c, s * 1.3, s * 0.55, s * 0.1, rose);
}
void holyBook(Canvas& c, double s) {
    bookShape(c, s, cream.darker(0.1), "");
    drawChapelCross(c, s, s * 1.0, s * 0.4, honey.darker(0.1), 7);
}
void dice(Canvas& c, double s) {
    outlined(c, s * 0.35, s * 0.7, s * 0.75, s * 0.75, 10, white);
    outlined(c, s * 1.0, s * 0.5, s * 0.65, s * 0.65, 10, coral.lighter(0.2));
    // Three pips along the diagonal, from (0.5, 0.85) to (0.94, 1.29). Their radius is in pixels
    // and does not scale.
    for (int i = 0; i < 3; ++i) c.fillCircle(s * (0.5 + i * 0.22), s * (0.85 + i * 0.22), 5, cocoa);
    c.fillCircle(s * 1.2, s * 0.7, 5, white);
    c.fillCircle(s * 1.45, s * 0.95, 5, white);
}

// --- the witch's goods ---
void moonstone(Canvas& c, double s) {
    drawPolygon(c, {{s, s * 0.35}, {s * 1.45, s * 0.85}, {s, s * 1.65}, {s * 0.55, s * 0.85}}, sky.lighter(0.35), cocoa, 3);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // The arc runs from 0.3 pi through the left side to 1.7 pi, leaving the right side open like a
    // crescent.
    cairo_arc(cr, s, s * 0.95, s * 0.25, M_PI * 0.3, M_PI * 1.7);
    c.setColor(honey.lighter(0.3));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}
void fairyDust(Canvas& c, double s) {
    outlined(c, s * 0.65, s * 0.75, s * 0.7, s * 0.9, s * 0.3, lilac.lighter(0.35));
    outlined(c, s * 0.8, s * 0.5, s * 0.4, s * 0.28, 4, caramel);
    // The remainders scatter the stars without random numbers, so the picture is the same on each
    // run. The x steps are 0 to 5 and the y steps 0, 4, 1, 5, 2, 6; i = 1 lands at (0.5, 0.7).
    for (int i = 0; i < 6; ++i) drawStar(c, s * (0.4 + (i * 37 % 12) * 0.1), s * (0.3 + (i * 53 % 7) * 0.1), s * 0.08, honey, cocoa, 4);
    c.fillCircle(s * 0.9, s * 1.3, 5, white);
    c.fillCircle(s * 1.1, s * 1.1, 4, rose);
}
void dragonScale(Canvas& c, double s) {
    drawPolygon(c, {{s, s * 0.35}, {s * 1.55, s * 0.75}, {s * 1.35, s * 1.45}, {s, s * 1.7}, {s * 0.65, s * 1.45}, {s * 0.45, s * 0.75}}, leaf.darker(0.1), cocoa, 3);
    for (int i = 0; i < 3; ++i) {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        // With y pointing down, 0.15 pi to 0.85 pi is the lower part of the circle, so each ridge
        // sags like the edge of a scale.
        cairo_arc(cr, s, s * (0.85 + i * 0.25), s * 0.3, M_PI * 0.15, M_PI * 0.85);
        c.setColor(mint);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}
void sagesQuill(Canvas& c, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.5, s * 1.65);
    cairo_curve_to(cr, s * 0.7, s * 0.9, s * 1.2, s * 0.45, s * 1.6, s * 0.3);
    // The second curve returns to the starting point, giving a closed vane that can be filled and
    // then outlined.
    cairo_curve_to(cr, s * 1.4, s * 0.9, s * 1.0, s * 1.3, s * 0.5, s * 1.65);
    c.setColor(white);
    cairo_fill_preserve(cr);
    c.setColor(cocoa);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    c.line(s * 0.5, s * 1.65, s * 1.3, s * 0.7, sky.darker(0.2), 3);
    c.fillCircle(s * 0.5, s * 1.68, 5, cocoa);
}
void angelFeather(Canvas& c, double s) {
    oval(c, s, s, s * 0.35, s * 0.7, white);
    c.line(s * 0.95, s * 1.75, s * 1.05, s * 0.35, honey.darker(0.1), 3);
    // The barbs start on the middle line and rise to the left; each sits 0.25 * s below the last.
    for (int i = 0; i < 4; ++i) c.line(s, s * (0.6 + i * 0.25), s * 0.72, s * (0.5 + i * 0.25), ash, 2);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, s, s * 0.25);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, s * 0.35, 0, 2 * M_PI);
    // The halo is flattened by the scale, but the matrix is restored before the stroke so the ring
    // keeps an even 5-pixel line.
    cairo_restore(cr);
    c.setColor(honey);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}
void roseOfGrace(Canvas& c, double s) {
    c.line(s, s * 1.8, s, s * 0.9, leaf.darker(0.1), 5);
    c.fillEllipse(s * 0.75, s * 1.35, s * 0.2, s * 0.1, leaf);
    // The bloom hides the top of the stem, which reaches up to 0.9, inside the bloom's lower edge
    // at 1.17.
    disc(c, s, s * 0.75, s * 0.42, berry);
    c.strokeCircle(s, s * 0.75, s * 0.25, berry.darker(0.3), 3);
    c.strokeCircle(s * 1.03, s * 0.72, s * 0.1, berry.darker(0.3), 3);
    drawStar(c, s * 1.5, s * 0.35, s * 0.12, honey, cocoa, 4);
}
void elixir(Canvas& c, double s) {
    drawPolygon(c, {{s * 0.85, s * 0.3}, {s * 1.15, s * 0.3}, {s * 1.15, s * 0.75}, {s * 1.55, s * 1.65}, {s * 0.45, s * 1.65}, {s * 0.85, s * 0.75}}, coral.lighter(0.2), cocoa, 3);
    // The stopper ends at 0.34, just below the neck's top edge at 0.3, so it looks pushed in.
    c.fillRoundedRect(s * 0.8, s * 0.18, s * 0.4, s * 0.16, 4, caramel);
    drawHeart(c, s, s * 1.3, s * 0.22, white, cocoa);
}
void cursedDoll(Canvas& c, double s) {
    outlined(c, s * 0.65, s * 0.95, s * 0.7, s * 0.8, 10, ash.darker(0.15));
    // The head reaches down to 1.03 and overlaps the body's top at 0.95, so it has to be drawn
    // second.
    disc(c, s, s * 0.65, s * 0.38, paper.darker(0.08));
    drawCross(c, s * 0.85, s * 0.6, s * 0.07, cocoa, 3);
    c.fillCircle(s * 1.15, s * 0.6, 5, cocoa);
    c.line(s * 0.85, s * 0.82, s * 1.15, s * 0.82, cocoa, 3);
    for (int i = 0; i < 3; ++i) c.line(s * (0.8 + i * 0.2), s * 1.1, s * (0.8 + i * 0.2), s * 1.6, berry.darker(0.2), 2);
    c.fillCircle(s * 1.45, s * 0.4, 6, lilac.darker(0.2));
}
void starMusicBox(Canvas& c, double s) {
    outlined(c, s * 0.4, s * 0.95, s * 1.2, s * 0.7, 8, sky.darker(0.1));
    drawPolygon(c, {{s * 0.4, s * 0.95}, {s * 0.3, s * 0.55}, {s * 1.5, s * 0.55}, {s * 1.6, s * 0.95}}, sky, cocoa, 3);
    drawStar(c, s, s * 1.25, s * 0.22, honey, cocoa, 5);
    drawNote(c, s * 1.45, s * 0.25, s * 0.35, cocoa);
    drawNote(c, s * 0.55, s * 0.2, s * 0.28, berry);
}

void parcel(Canvas& c, double s) { drawGift(c, s, s, s * 0.6, honey, coral); }

struct Known {
    // The text is searched as one piece, so two words must stand side by side in this order.
    const char* words;  // every word must appear in the name
    void (*draw)(Canvas&, double);
};

// The order of rows matters because lookUp takes the first hit: a name with both "Cake" and
// "Chocolate" gets the cake. A new row whose words occur inside other names must be placed with
// that in mind. The table is built at the first call and then stays unchanged, so pointers into it
// remain valid.
const std::vector<Known>& known() {
    static const std::vector<Known> table = {
        {"Milk", milk},           {"Honey Bread", honeyBread}, {"Apple", applePie},       {"Cake", birthdayCake},
        {"Tea", herbTea},         {"Soup", fishSoup},          {"Chicken", roastChicken},  {"Chocolate", chocolate},
        {"Jelly", royalJelly},    {"Cookies", sageCookies},    {"Candy", fairyCandy},      {"Curry", spiceCurry},
        {"Storybook", storybook}, {"Primer", mathPrimer},      {"Wooden Sword", woodenSword}, {"Wand", magicWand},
        {"Mirror", handMirror},   {"Etiquette", etiquetteBook}, {"Beads", prayerBeads},    {"Paint", paintSet},
        {"Teddy", teddyBear},     {"Dumbbell", dumbbells},     {"Perfume", perfume},       {"Encyclopedia", encyclopedia},
        {"Rapier", silverRapier}, {"Orb", crystalOrb},         {"Harp", littleHarp},       {"Jewel", jewelBox},
        {"Holy", holyBook},       {"Dice", dice},              {"Moonstone", moonstone},   {"Fairy Dust", fairyDust},
        {"Dragon", dragonScale},  {"Quill", sagesQuill},       {"Feather", angelFeather},  {"Rose", roseOfGrace},
        {"Elixir", elixir},       {"Doll", cursedDoll},        {"Music Box", starMusicBox},
    };
    return table;
}

// Works on its own copy and turns "Honey/Bread" into "Honey Bread", the form the table's two-word
// rows need.
std::string plain(std::string name) {
    for (char& ch : name)
        if (ch == '/') ch = ' ';
    return name;
}

const Known* lookUp(const std::string& rewardName) {
    const std::string name = plain(rewardName);
    for (const Known& k : known()) {
        // The search respects capitals and accepts a hit anywhere in the name, even inside a
        // longer word: "Dumbbell" also finds "Dumbbells".
        if (name.find(k.words) != std::string::npos) return &k;
    }
    return nullptr;
}

}  // namespace

// Uses the same lookup as drawArticle, so the answer cannot differ from what is drawn.
bool hasArticleDrawing(const std::string& rewardName) { return lookUp(rewardName) != nullptr; }

void drawArticle(Canvas& c, const std::string& rewardName) {
    // The scale comes from the width alone; on a canvas that is not square the drawing would be
    // off centre vertically.
    const double s = c.width() / 2.0;
    // The pale backing disc goes under known articles and parcels alike, two pixels short of the
    // canvas edge.
    c.fillCircle(s, s, s - 2, white.withAlpha(0.55));
    if (const Known* k = lookUp(rewardName)) {
        k->draw(c, s);
        return;
    }
    eng::log("pictures: no drawing for the article \"" + rewardName + "\"; it is shown as a parcel");
    parcel(c, s);
}

}  // namespace pic
