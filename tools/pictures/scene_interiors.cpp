// Furnished rooms and the Enchanted Alley. Furniture stands on the floor line that `room` returns;
// the lower third of each picture stays calm, as the screens lay panels and bubbles over it.
// Depends on scene_interiors.h, scene_common and Style.
// Index: furniture | home | bakery | tavern | tailor's | Enchanted Alley.
#include "scene_interiors.h"

#include <cairo.h>

#include <cmath>

#include "Style.h"
#include "scene_common.h"

namespace pic {
namespace scene {
namespace {

using namespace palette;

// Fills first and strokes second, so the cocoa outline lies over the fill. Most of the furniture
// below is built from this; a negative width or height would come straight from a bad floor line,
// because several callers pass floor minus a fraction of the height.
void box(Canvas& c, double x, double y, double w, double h, double r, Color fill, double edge = 4) {
    c.fillRoundedRect(x, y, w, h, r, fill);
    c.strokeRoundedRect(x, y, w, h, r, cocoa, edge);
}

// --- furniture ---
void shelf(Canvas& c, double x, double y, double w) {
    box(c, x, y, w, 16, 4, caramel.darker(0.2), 3);
    c.fillRoundedRect(x + 10, y + 16, 10, 20, 3, caramel.darker(0.35));
    c.fillRoundedRect(x + w - 20, y + 16, 10, 20, 3, caramel.darker(0.35));
}

// The three ellipses share a centre and must go from largest to smallest, since each covers the
// middle of the one before. Only a lighter ring between 0.8 and 0.55 of rx remains visible.
void rug(Canvas& c, double cx, double y, double rx, double ry, Color colour) {
    c.fillEllipse(cx, y, rx, ry, colour);
    c.fillEllipse(cx, y, rx * 0.8, ry * 0.75, colour.lighter(0.25));
    c.fillEllipse(cx, y, rx * 0.55, ry * 0.5, colour);
}

// x is the middle of the pot and floorY its base, while s scales the whole plant.
void plant(Canvas& c, double x, double floorY, double s) {
    box(c, x - s * 0.35, floorY - s * 0.5, s * 0.7, s * 0.5, 8, coral, 3);
    // The double minus makes the outer leaves hang lower: the middle one is centred 0.75s above
    // the floor, the outermost pair 0.59s. Their lower ends reach below the pot's rim at 0.5s, so
    // they are painted after the pot to hide the join.
    for (int i = -2; i <= 2; ++i) c.fillEllipse(x + i * s * 0.18, floorY - s * 0.75 - std::abs(i) * -s * 0.08, s * 0.18, s * 0.38, leaf);
}

// x is the left edge here, unlike plant and stool, which take their middle. The hoops lie at one
// third and two thirds of the height and stop 2 short of each side to stay within the outline.
void barrel(Canvas& c, double x, double floorY, double w, double h) {
    box(c, x, floorY - h, w, h, w * 0.3, caramel.darker(0.1));
    for (int i = 1; i <= 2; ++i) c.line(x + 2, floorY - h * i / 3, x + w - 2, floorY - h * i / 3, cocoa.withAlpha(0.8), 5);
    c.fillCircle(x + w / 2, floorY - h * 0.5, w * 0.08, cocoa);
}

// s is the full height: the leg is drawn first, then the seat is centred on its top end at floorY
// - s.
void stool(Canvas& c, double x, double floorY, double s) {
    c.fillRoundedRect(x - s * 0.05, floorY - s, s * 0.1, s, 3, caramel.darker(0.3));
    c.fillEllipse(x, floorY - s, s * 0.35, s * 0.1, caramel.darker(0.1));
}

// The inner sheet is inset by a fixed 8 on each side, so w and h must both exceed 16.
void frameOnWall(Canvas& c, double x, double y, double w, double h, Color inside) {
    box(c, x, y, w, h, 6, caramel, 4);
    c.fillRoundedRect(x + 8, y + 8, w - 16, h - 16, 4, inside);
}

// x and y give the centre, not the base. The remainder picks the shape, so callers can pass a
// running sum without checking its range; a negative kind that is not a multiple of three lands in
// the default case.
void loaf(Canvas& c, double x, double y, double s, int kind) {
    switch (kind % 3) {
    case 0: c.fillEllipse(x, y, s, s * 0.5, apricot); for (int i = -1; i <= 1; ++i) c.line(x + i * s * 0.35 - 6, y - 6, x + i * s * 0.35 + 6, y + 8, caramel.darker(0.2), 3); break;
    case 1: c.fillCircle(x, y, s * 0.55, caramel.lighter(0.25)); c.strokeCircle(x, y, s * 0.55, caramel.darker(0.2), 2); break;
    default: c.fillEllipse(x, y, s * 0.9, s * 0.3, honey.darker(0.1)); c.fillEllipse(x, y - s * 0.1, s * 0.6, s * 0.15, honey.lighter(0.3)); break;
    }
}

// Moves the origin to the middle of the base before rotating, so the house leans about its foot
// and stays on groundY. Inside, up is negative y. tilt is in radians and positive leans right:
// 0.04 is about 2.3 degrees. The save and restore pair keeps the lean from reaching later drawing.
void crookedHouse(Canvas& c, double x, double groundY, double w, double h, double tilt, Color wall, Color roof, bool lit) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, groundY);
    cairo_rotate(cr, tilt);
    box(c, -w / 2, -h, w, h, 8, wall);
    // The eaves reach 0.62w either side of the middle against 0.5w for the wall, and the peak sits
    // 0.05w off centre, which adds to the crooked look even at zero tilt.
    drawPolygon(c, {{-w * 0.62, -h}, {w * 0.05, -h - w * 0.75}, {w * 0.62, -h}}, roof, cocoa, 4);
    for (int i = 0; i < 2; ++i) {
        box(c, -w * 0.32 + i * w * 0.4, -h * 0.78, w * 0.24, h * 0.22, 6, lit ? honey.lighter(0.2) : cocoa.lighter(0.3), 3);
    }
    box(c, -w * 0.12, -h * 0.38, w * 0.26, h * 0.38, w * 0.12, lilac.darker(0.35), 3);
    cairo_restore(cr);
}

}  // namespace

// --- home: the warm room of a father and his daughter ---
void paintHome(Canvas& c, Sky when) {
    double w = c.width(), h = c.height();
    Color outside = when == Sky::Night ? Color::hex(0x2a3060) : when == Sky::Snow ? ash.lighter(0.4) : sky;
    double floor = room(c, peach, caramel.lighter(0.2), true, outside);
    // Curtains beside the window.
    double wx = w * 0.56, ww = w * 0.36, wy = h * 0.16, wh = h * 0.2;
    for (int side = 0; side < 2; ++side) {
        double cx = side ? wx + ww + 4 : wx - 44;
        drawPolygon(c, {{cx, wy - 26}, {cx + 40, wy - 26}, {cx + 34 - side * 10, wy + wh + 20}, {cx + 6 + side * 10, wy + wh + 20}}, rose, cocoa, 3);
    }
    c.line(wx - 50, wy - 28, wx + ww + 50, wy - 28, caramel.darker(0.3), 8);
    // The kitchen corner: stove, a shelf of plates and a hanging pan.
    double sx = w * 0.04, ss = w * 0.22;
    box(c, sx, floor + 10 - ss, ss, ss, ss * 0.12, Color::hex(0x8a6a5a));
    box(c, sx + ss * 0.2, floor + 10 - ss * 0.6, ss * 0.6, ss * 0.45, ss * 0.2, cocoa.darker(0.2), 3);
    c.fillEllipse(sx + ss * 0.5, floor + 10 - ss * 0.3, ss * 0.2, ss * 0.14, apricot);
    c.fillRoundedRect(sx + ss * 0.38, floor + 10 - ss * 1.9, ss * 0.24, ss * 0.9, 4, Color::hex(0x6a5a50));
    // The wall's things keep clear of the screen's boards and buttons: the plate shelf hangs under
    // the window, between the Free button's words and the armchair (the Talk button and her name
    // plate cover the wall over the stove), her drawing between the clock and the window.
    shelf(c, w * 0.7, h * 0.45, w * 0.27);
    for (int i = 0; i < 3; ++i) {
        c.fillCircle(w * (0.75 + i * 0.08), h * 0.45 - 22, 22, white);
        c.strokeCircle(w * (0.75 + i * 0.08), h * 0.45 - 22, 22, sky.darker(0.1), 3);
    }
    frameOnWall(c, w * 0.28, h * 0.18, w * 0.18, h * 0.1, white);
    drawHeart(c, w * 0.37, h * 0.23, w * 0.035, rose, cocoa);
    c.fillCircle(w * 0.45, h * 0.12, w * 0.06, cream);
    c.strokeCircle(w * 0.45, h * 0.12, w * 0.06, caramel, 6);
    c.line(w * 0.45, h * 0.12, w * 0.45, h * 0.12 - w * 0.04, cocoa, 4);
    c.line(w * 0.45, h * 0.12, w * 0.45 + w * 0.03, h * 0.12, cocoa, 4);
    // Armchair, rug, table with a teapot, a plant.
    rug(c, w * 0.55, floor + h * 0.1, w * 0.4, h * 0.05, coral.lighter(0.2));
    box(c, w * 0.72, floor - h * 0.13, w * 0.24, h * 0.15, 30, sky.darker(0.05));
    box(c, w * 0.69, floor - h * 0.07, w * 0.07, h * 0.1, 16, sky.darker(0.15));
    box(c, w * 0.92, floor - h * 0.07, w * 0.07, h * 0.1, 16, sky.darker(0.15));
    box(c, w * 0.74, floor - h * 0.04, w * 0.2, h * 0.05, 14, sky.lighter(0.2));
    double tx = w * 0.45, tw = w * 0.34, ty = floor + h * 0.05;
    c.fillRoundedRect(tx - tw / 2 + 14, ty - tw * 0.35, 14, tw * 0.35, 4, caramel.darker(0.3));
    c.fillRoundedRect(tx + tw / 2 - 28, ty - tw * 0.35, 14, tw * 0.35, 4, caramel.darker(0.3));
    box(c, tx - tw / 2, ty - tw * 0.4, tw, 24, 10, caramel);
    c.fillEllipse(tx - 10, ty - tw * 0.4 - 22, 30, 24, white);
    c.strokeCircle(tx - 10, ty - tw * 0.4 - 22, 24, sky.darker(0.15), 3);
    c.line(tx + 16, ty - tw * 0.4 - 28, tx + 34, ty - tw * 0.4 - 40, sky.darker(0.15), 5);
    plant(c, w * 0.33, floor + 6, w * 0.1);
}

// --- bakery: the oven, the counter and the shelves of bread ---
// Her room: yellow curtains at the window onto the bell tower, a bed under a patchwork quilt, a
// night table with a lamp, a little shelf with a rag doll and her books, a round rug.
void paintBedroom(Canvas& c, Sky when) {
    double w = c.width(), h = c.height();
    bool night = when == Sky::Night || when == Sky::Dusk;
    Color outside = night ? Color::hex(0x2a3060) : sky;
    double floor = room(c, Color::hex(0xf6e2c0), caramel.lighter(0.25), true, outside);
    // The bell tower through the window.
    double wx = w * 0.56, ww = w * 0.36, wy = h * 0.16, wh = h * 0.2;
    c.fillRoundedRect(wx + ww * 0.62, wy + wh * 0.3, ww * 0.16, wh * 0.7, 4, Color::hex(0xd8c8b0));
    drawPolygon(c, {{wx + ww * 0.58, wy + wh * 0.32}, {wx + ww * 0.7, wy + wh * 0.08}, {wx + ww * 0.82, wy + wh * 0.32}}, coral.darker(0.1), cocoa, 3);
    c.fillCircle(wx + ww * 0.7, wy + wh * 0.48, ww * 0.04, night ? honey : white);
    if (night) c.fillCircle(wx + ww * 0.25, wy + wh * 0.25, ww * 0.06, cream);
    c.line(wx + ww / 2, wy, wx + ww / 2, wy + wh, caramel, 10);
    c.line(wx, wy + wh / 2, wx + ww, wy + wh / 2, caramel, 10);
    // Yellow curtains, tied back.
    for (int side = 0; side < 2; ++side) {
        double cx = side ? wx + ww + 4 : wx - 50;
        drawPolygon(c, {{cx, wy - 26}, {cx + 46, wy - 26}, {cx + 40 - side * 14, wy + wh + 24}, {cx + 6 + side * 14, wy + wh + 24}},
                    honey.lighter(0.15), cocoa, 3);
        c.fillRoundedRect(cx + 2, wy + wh * 0.55, 42, 10, 5, coral);
    }
    c.line(wx - 56, wy - 28, wx + ww + 56, wy - 28, caramel.darker(0.3), 8);
    // The bed: head board, mattress, a patchwork quilt and a pillow.
    double bx = w * 0.03, bw = w * 0.5, by = floor - h * 0.02;
    box(c, bx, by - h * 0.16, w * 0.05, h * 0.22, 12, caramel.darker(0.1));
    box(c, bx + w * 0.04, by - h * 0.01, bw, h * 0.08, 16, white);
    const Color patches[] = {rose, honey, mint, sky, lilac, coral};
    for (int i = 0; i < 6; ++i) {
        double px = bx + w * 0.16 + (i % 3) * bw * 0.25, py = by - h * 0.005 + (i / 3) * h * 0.04;
        c.fillRoundedRect(px, py, bw * 0.25, h * 0.04, 6, patches[i]);
    }
    c.strokeRoundedRect(bx + w * 0.16, by - h * 0.005, bw * 0.75, h * 0.08, 10, cocoa, 4);
    box(c, bx + w * 0.06, by - h * 0.035, w * 0.12, h * 0.04, 18, white, 3);
    box(c, bx + w * 0.04, by + h * 0.07, bw, h * 0.03, 6, caramel.darker(0.15));
    // A night table with a lamp; a shelf with her doll and books.
    box(c, w * 0.58, floor - h * 0.08, w * 0.14, h * 0.1, 8, caramel);
    c.fillRoundedRect(w * 0.63, floor - h * 0.12, w * 0.04, h * 0.04, 4, cream);
    drawPolygon(c, {{w * 0.6, floor - h * 0.12}, {w * 0.7, floor - h * 0.12}, {w * 0.68, floor - h * 0.16}, {w * 0.62, floor - h * 0.16}}, honey, cocoa, 3);
    if (night) c.fillCircle(w * 0.65, floor - h * 0.13, w * 0.1, honey.withAlpha(0.18));
    shelf(c, w * 0.06, h * 0.3, w * 0.3);
    c.fillCircle(w * 0.12, h * 0.3 - 44, 16, Color::hex(0xffe2cc));
    c.fillRoundedRect(w * 0.12 - 16, h * 0.3 - 30, 32, 30, 10, rose);
    c.strokeCircle(w * 0.12, h * 0.3 - 44, 16, cocoa, 3);
    c.fillCircle(w * 0.12 - 6, h * 0.3 - 46, 2.5, cocoa);
    c.fillCircle(w * 0.12 + 6, h * 0.3 - 46, 2.5, cocoa);
    for (int i = 0; i < 5; ++i) c.fillRoundedRect(w * (0.2 + i * 0.03), h * 0.3 - 48 + (i % 2) * 6, w * 0.025, 48 - (i % 2) * 6, 3, patches[(i + 2) % 6]);
    frameOnWall(c, w * 0.06, h * 0.12, w * 0.16, h * 0.09, white);
    drawStar(c, w * 0.14, h * 0.165, w * 0.03, honey, cocoa, 5);
    rug(c, w * 0.62, floor + h * 0.12, w * 0.3, h * 0.05, honey.lighter(0.2));
    if (night) c.fillRoundedRect(0, 0, w, h, 0, Color::hex(0x2a2060).withAlpha(0.12));
}

// --- bakery: the oven, the counter and the shelves of bread ---
void paintBakery(Canvas& c) {
    double w = c.width(), h = c.height();
    double floor = room(c, honey.lighter(0.4), Color::hex(0xe8c9a0), false, sky);
    // Brick oven with its fire.
    double ox = w * 0.56, ow = w * 0.4, oy = h * 0.18;
    // The oven hangs from a fixed height and takes up whatever remains down to the floor line, so
    // that line must lie below oy.
    box(c, ox, oy, ow, floor - oy, 40, Color::hex(0xc98a6a));
    // Each brick is its grid cell less 6, which leaves the mortar gap. Odd rows shift right by 14;
    // their last brick then passes the 10 margin by 14 - 6 = 8 and still ends 2 inside the oven's
    // edge.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 4; ++col)
            c.strokeRoundedRect(ox + 10 + col * (ow - 20) / 4 + (row % 2) * 14, oy + 30 + row * (floor - oy - 40) / 8,
                                (ow - 20) / 4 - 6, (floor - oy - 40) / 8 - 6, 4, Color::hex(0xa86a4a), 2);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // With y pointing down, the sweep from pi to two pi passes over the top and ends on the right,
    // so the next points go down the right side and back along the base. The new path beforehand
    // stops an older point from being joined to the arc.
    cairo_arc(cr, ox + ow / 2, floor - h * 0.12, ow * 0.3, M_PI, 2 * M_PI);
    cairo_line_to(cr, ox + ow / 2 + ow * 0.3, floor - h * 0.02);
    cairo_line_to(cr, ox + ow / 2 - ow * 0.3, floor - h * 0.02);
    cairo_close_path(cr);
    fillAndStroke(c, cocoa.darker(0.3), cocoa, 4);
    c.fillEllipse(ox + ow / 2, floor - h * 0.05, ow * 0.2, h * 0.03, apricot);
    c.fillEllipse(ox + ow / 2, floor - h * 0.06, ow * 0.1, h * 0.02, honey);
    // Shelves of loaves, rolls and long breads.
    for (int s = 0; s < 3; ++s) {
        double y = h * (0.16 + s * 0.12);
        shelf(c, w * 0.04, y, w * 0.46);
        // Adding the shelf number shifts the pattern by one: the top shelf shows kinds 0, 1, 2, 0
        // and the next 1, 2, 0, 1, so the same bread never stands directly above itself.
        for (int i = 0; i < 4; ++i) loaf(c, w * (0.1 + i * 0.11), y - 18, 26, i + s);
    }
    // The counter with a bell and a tray of buns.
    box(c, w * 0.02, floor - h * 0.02, w * 0.6, h * 0.1, 12, caramel);
    c.fillRoundedRect(w * 0.02, floor - h * 0.02, w * 0.6, 18, 8, caramel.lighter(0.3));
    box(c, w * 0.08, floor - h * 0.02 - 20, w * 0.26, 20, 6, ash.lighter(0.3), 3);
    // The buns are centred 28 above the counter with radius 14, and the tray's rim is at 20, so
    // they overlap it by 6. They have to follow the tray to lie on top.
    for (int i = 0; i < 4; ++i) c.fillCircle(w * (0.12 + i * 0.06), floor - h * 0.02 - 28, 14, apricot);
    drawPolygon(c, {{w * 0.48, floor - h * 0.02 - 4}, {w * 0.5, floor - h * 0.02 - 34}, {w * 0.52, floor - h * 0.02 - 4}}, honey, cocoa, 3);
    // The sign with a wheat sheaf.
    box(c, w * 0.14, h * 0.04, w * 0.28, h * 0.06, 18, paper);
    for (int i = -1; i <= 1; ++i) c.line(w * 0.28 + i * 10, h * 0.085, w * 0.28 + i * 16, h * 0.05, honey.darker(0.2), 4);
}

// --- tavern: the bar, barrels, mugs and a warm fire ---
void paintTavern(Canvas& c) {
    double w = c.width(), h = c.height();
    double floor = room(c, caramel.lighter(0.35), caramel.darker(0.15), false, sky);
    // Beams across the ceiling and hanging lanterns.
    for (int i = 0; i < 3; ++i) c.fillRoundedRect(-10, h * (0.02 + i * 0.001), w + 20, 26, 4, caramel.darker(0.35));
    // The cord runs down to 0.07h and the lantern is drawn after it at 0.09h, covering its lower
    // end if it reaches that far.
    for (int i = 0; i < 4; ++i) {
        c.line(w * (0.12 + i * 0.25), h * 0.03, w * (0.12 + i * 0.25), h * 0.07, cocoa, 3);
        lantern(c, w * (0.12 + i * 0.25), h * 0.09, 18, honey);
    }
    // Shelf of mugs and bottles behind the bar.
    for (int s = 0; s < 2; ++s) {
        double y = h * (0.22 + s * 0.1);
        shelf(c, w * 0.05, y, w * 0.55);
        for (int i = 0; i < 6; ++i) {
            // Mugs and bottles alternate, and adding s swaps their places on the second shelf to
            // give a checkerboard of both.
            if ((i + s) % 2) {
                box(c, w * (0.08 + i * 0.085), y - 34, 26, 34, 6, honey.darker(0.05), 3);
            } else {
                c.fillRoundedRect(w * (0.085 + i * 0.085), y - 50, 18, 50, 6, i % 3 ? leaf.darker(0.2) : berry.darker(0.2));
                // The neck reaches down to y - 48 and so overlaps the 50 tall bottle by 2. At a
                // width of 800 both middles fall on the same x: 68 + 9 and 72 + 5 are each 77.
                c.fillRoundedRect(w * (0.09 + i * 0.085), y - 62, 10, 14, 3, cocoa);
            }
        }
    }
    // The fireplace.
    box(c, w * 0.66, h * 0.3, w * 0.3, floor - h * 0.3, 12, Color::hex(0xa89a9a));
    // Surround, opening and flames share the middle at 0.81w and are painted from the outside in.
    // The floor line must lie below 0.42h, or this height turns negative.
    box(c, w * 0.7, h * 0.42, w * 0.22, floor - h * 0.42, 40, cocoa.darker(0.3));
    c.fillEllipse(w * 0.81, floor - 24, w * 0.07, 34, apricot);
    c.fillEllipse(w * 0.81, floor - 20, w * 0.035, 20, honey);
    c.fillRoundedRect(w * 0.63, h * 0.29, w * 0.36, 18, 6, caramel.darker(0.2));
    // The bar counter, stools and barrels.
    box(c, -10, floor - h * 0.1, w * 0.62, h * 0.1, 8, caramel.darker(0.25));
    c.fillRoundedRect(-10, floor - h * 0.1, w * 0.62, 16, 6, caramel.darker(0.05));
    // The stools stand 0.06h below the floor line and are equally tall, so their seats fall on
    // that line, in front of the bar.
    for (int i = 0; i < 3; ++i) stool(c, w * (0.1 + i * 0.18), floor + h * 0.06, h * 0.06);
    barrel(c, w * 0.62, floor + h * 0.02, w * 0.12, h * 0.09);
    barrel(c, w * 0.76, floor + h * 0.03, w * 0.12, h * 0.09);
}

// --- tailor's: dress forms, bolts of cloth, the sewing table and a mirror ---
void paintTailor(Canvas& c) {
    double w = c.width(), h = c.height();
    double floor = room(c, rose.lighter(0.4), caramel.lighter(0.2), true, sky);
    // Bolts of cloth on a rack.
    const Color rolls[] = {sky, honey, lilac, mint, coral, berry};
    shelf(c, w * 0.03, h * 0.42, w * 0.46);
    for (int i = 0; i < 6; ++i) box(c, w * (0.05 + i * 0.07), h * 0.42 - 110, w * 0.055, 110, 10, rolls[i], 3);
    // Spools of thread on a little shelf.
    shelf(c, w * 0.05, h * 0.2, w * 0.36);
    for (int i = 0; i < 5; ++i) {
        c.fillRoundedRect(w * (0.08 + i * 0.065), h * 0.2 - 34, 22, 34, 3, rolls[(i + 2) % 6]);
        c.fillRoundedRect(w * (0.075 + i * 0.065), h * 0.2 - 38, 30, 6, 2, caramel);
    }
    // Two dress forms wearing gowns in progress.
    for (int i = 0; i < 2; ++i) {
        // The gown spans from 0.3h to 0.08h above the floor and so scales in height, while its
        // widths, 68 at the top and 140 at the hem, are fixed.
        double x = w * (0.62 + i * 0.22), top = floor - h * 0.3;
        c.line(x, floor, x, floor - h * 0.08, cocoa, 8);
        c.fillRoundedRect(x - 40, floor - 20, 80, 20, 8, cocoa);
        drawPolygon(c, {{x - 34, top}, {x + 34, top}, {x + 70, floor - h * 0.08}, {x - 70, floor - h * 0.08}}, i ? mint.lighter(0.2) : lilac.lighter(0.15), cocoa, 4);
        // Overlaps the neckline by 6 to close the gap between the gown and the form's neck.
        c.fillCircle(x, top - 14, 20, cream);
        for (int p = 0; p < 4; ++p) c.fillCircle(x - 40 + p * 27, floor - h * 0.085, 6, white);
        c.line(x - 20, top + 20, x + 20, top + 20, i ? leaf : berry, 5);
    }
    // The sewing table with scissors, and the long mirror.
    box(c, w * 0.04, floor + h * 0.02, w * 0.5, 24, 10, sky.lighter(0.2));
    c.fillRoundedRect(w * 0.08, floor + h * 0.02 + 24, 14, h * 0.06, 4, caramel.darker(0.3));
    c.fillRoundedRect(w * 0.48, floor + h * 0.02 + 24, 14, h * 0.06, 4, caramel.darker(0.3));
    // The rings have radius 10 and sit 10 above the table, so they rest on it. Their centres are
    // 24 apart, which keeps them from touching.
    c.strokeCircle(w * 0.2, floor + h * 0.02 - 10, 10, ash.darker(0.3), 4);
    c.strokeCircle(w * 0.2 + 24, floor + h * 0.02 - 10, 10, ash.darker(0.3), 4);
    c.line(w * 0.2 + 8, floor + h * 0.02 - 14, w * 0.34, floor + h * 0.02 - 36, ash.darker(0.3), 4);
    box(c, w * 0.46, h * 0.06, w * 0.1, h * 0.08, 20, caramel.lighter(0.1), 3);
    c.fillRoundedRect(w * 0.47, h * 0.07, w * 0.08, h * 0.06, 16, sky.lighter(0.5));
}

// --- Enchanted Alley: a crooked lane at violet dusk, crystals in the windows, a cat on a wall ---
void paintEnchantedAlley(Canvas& c) {
    double w = c.width(), h = c.height();
    // Works from back to front without room: sky, houses, hanging lights, lane, cat. The sky stops
    // at 0.62h, where the lane's gradient later begins.
    verticalGradient(c, 0, 0, w, h * 0.62, Color::hex(0x2a1f4a), Color::hex(0x7a4a8a));
    stars(c, 37, 40, 0, 0, w, h * 0.35);
    moon(c, w * 0.2, h * 0.1, w * 0.06);
    // The houses stand at 0.63h so that the lane, painted later from 0.62h, hides their tilted
    // feet. This one lifts a corner the most, by about 0.18w * 0.06 = 0.011w, which must stay
    // under 0.01h.
    crookedHouse(c, w * -0.04, h * 0.63, w * 0.36, h * 0.26, -0.06, Color::hex(0x9a7ab0), Color::hex(0x4a3a6a), true);
    crookedHouse(c, w * 0.32, h * 0.63, w * 0.34, h * 0.32, 0.04, Color::hex(0x7a8ab0), berry.darker(0.3), true);
    crookedHouse(c, w * 0.68, h * 0.63, w * 0.36, h * 0.24, -0.03, Color::hex(0xa08aa0), Color::hex(0x3a4a6a), false);
    // Strings of little moons and stars hung across the lane.
    cairo_t* cr = c.cr();
    for (int line = 0; line < 2; ++line) {
        double y = h * (0.2 + line * 0.1);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, w * 0.3, y + h * 0.05, w * 0.7, y + h * 0.05, w, y);
        // Colour and width are not part of a cairo path, so they can be set once the curve is
        // built; the stroke then uses and clears it.
        setLine(c, cocoa.lighter(0.3), 2);
        cairo_stroke(cr);
        for (int i = 1; i < 8; ++i) {
            // Approximates the cord's sag with a parabola. At h = 1000 the cord's middle drops
            // 37.5 while this gives 45, so with the added 10 the ornament hangs 17.5 below it.
            // Both cairo_curve_to and this line use 0.05h and must change together.
            double x = w * i / 8.0, yy = y + h * 0.05 * 4 * (i / 8.0) * (1 - i / 8.0) * 0.9;
            if (i % 2) drawStar(c, x, yy + 10, 10, honey.lighter(0.2), cocoa, 5);
            else c.fillCircle(x, yy + 10, 8, mint.lighter(0.3));
        }
    }
    // Glowing crystals and a cauldron sign instead of shop boards.
    for (int i = 0; i < 3; ++i) {
        double x = w * (0.15 + i * 0.34);
        // The faint glow goes under the crystal so that it does not dull its colour.
        c.fillCircle(x, h * 0.45, 40, lilac.lighter(0.4).withAlpha(0.25));
        drawPolygon(c, {{x, h * 0.42}, {x + 12, h * 0.45}, {x, h * 0.48}, {x - 12, h * 0.45}}, mint.lighter(0.2), cocoa, 2);
    }
    // The pot reaches down 24 from 0.58h. On canvases under 600 tall that passes 0.62h, and the
    // lane painted next cuts off its bottom.
    c.fillEllipse(w * 0.5, h * 0.58, 34, 24, cocoa.darker(0.2));
    c.fillEllipse(w * 0.5, h * 0.565, 30, 8, mint);
    // The cobbled lane narrowing between the houses.
    verticalGradient(c, 0, h * 0.62, w, h * 0.38, Color::hex(0x5a4a6a), Color::hex(0x3a2f4a));
    // Odd rows shift by half a stone, w / 14, so their last stone runs off the right edge. Nine
    // rows of 0.04h from 0.63h end at 0.99h; the 6 taken off each stone leaves the joints.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 7; ++col)
            c.strokeRoundedRect(col * w / 7 + (row % 2) * w / 14, h * (0.63 + row * 0.04), w / 7 - 6, h * 0.04 - 6, 10,
                                lilac.withAlpha(0.3), 2);
    // A black cat on the wall, its eyes shining.
    double cx = w * 0.86, cy = h * 0.6;
    c.fillEllipse(cx, cy, 26, 18, cocoa.darker(0.5));
    c.fillCircle(cx - 22, cy - 16, 14, cocoa.darker(0.5));
    drawPolygon(c, {{cx - 34, cy - 24}, {cx - 30, cy - 38}, {cx - 24, cy - 26}}, cocoa.darker(0.5), cocoa, 1);
    drawPolygon(c, {{cx - 20, cy - 26}, {cx - 14, cy - 38}, {cx - 10, cy - 24}}, cocoa.darker(0.5), cocoa, 1);
    c.fillCircle(cx - 27, cy - 17, 3, honey);
    c.fillCircle(cx - 18, cy - 17, 3, honey);
    c.line(cx + 24, cy, cx + 36, cy - 28, cocoa.darker(0.5), 6);
    // Comes last so the sparkles lie over houses and garlands alike.
    sparkles(c, 9, 14, w / 2, h * 0.3, w * 0.5, lilac.lighter(0.3));
}

}  // namespace scene
}  // namespace pic
