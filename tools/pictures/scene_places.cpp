// Storybook scenery for every place of the game; see scene_places.h. Registers no pictures.
// Depends on Canvas, Style, scene_common and cairo.
#include "scene_places.h"

#include <cairo.h>

#include <cmath>

#include "Style.h"
#include "scene_common.h"
#include "scene_interiors.h"
#include "scene_outskirts.h"

namespace pic {
namespace scene {

using namespace palette;

namespace {

// Paints a full-canvas background for a chosen place and kind of sky. paintPlace picks one case
// per place, which either hands the canvas to another painter or draws the scene on the spot from
// the local helpers. Everything is painted back to front, so the order of the calls is the depth
// order: moving a call changes what hides what. Positions are mostly fractions of the canvas width
// and height, mixed with a few fixed pixel sizes. Several outdoor scenes take their backdrop from
// paintSky and their ground colour from groundOf, so both follow the same Sky value.
Color groundOf(Sky when) {
    switch (when) {
    case Sky::Snow: return Color::hex(0xf4f7fb);
    case Sky::Night: return leaf.darker(0.45);
    case Sky::Dusk: return leaf.darker(0.15);
    case Sky::Day: break;
    }
    // Day leaves the switch by break and lands here. A Sky value without a case of its own would
    // get this day colour too, instead of running off the end of the function.
    return mint.darker(0.05);
}

// Rolling hills, a few houses and trees: the outdoor scene most places start from.
void countryside(Canvas& c, Sky when, double horizon, bool village) {
    double w = c.width(), h = c.height();
    paintSky(c, when, horizon);
    // Snow and night have their own far colour; dusk shares the day one, although groundOf darkens
    // the near ground at dusk.
    Color far = when == Sky::Snow ? Color::hex(0xdfe8f2) : when == Sky::Night ? leaf.darker(0.55) : mint.lighter(0.2);
    hills(c, horizon, h * 0.05, 1.3, 0.4, far);
    if (village) {
        for (int i = 0; i < 5; ++i) {
            double x = w * (0.04 + i * 0.2), s = w * 0.11;
            // Walls alternate by i % 2 and roofs cycle by i % 3, so a pairing would repeat only
            // after six houses and the five here all differ.
            house(c, x, horizon + h * 0.04, s, s * 0.8, i % 2 ? cream : paper, i % 3 == 0 ? coral : i % 3 == 1 ? caramel : berry,
                  when == Sky::Night || when == Sky::Dusk);
        }
    }
    // The near hills follow the houses so that they lie in front of them; painted earlier, they
    // would end up behind.
    hills(c, horizon + h * 0.08, h * 0.04, 0.8, 2.1, groundOf(when));
    for (int i = 0; i < 4; ++i) {
        double x = w * (0.1 + i * 0.27);
        if (when == Sky::Snow) pine(c, x, horizon + h * 0.12, w * 0.12, leaf.darker(0.2));
        else tree(c, x, horizon + h * 0.13, w * 0.09, when == Sky::Night ? leaf.darker(0.4) : leaf);
    }
    // The height is what remains below the top edge: with horizon at 0.5h the fill starts at
    // 0.62h, is 0.38h high and ends exactly at the canvas bottom. It covers any part of the trees
    // that reaches below its top edge. The horizon has to stay above 0.88h down the canvas, or the
    // height turns negative.
    verticalGradient(c, 0, horizon + h * 0.12, w, h - horizon - h * 0.12, groundOf(when), groundOf(when).darker(0.15));
    // Snow and flowers exclude each other, and dusk and night get neither.
    if (when == Sky::Snow) snow(c, 7, 90);
    else if (when == Sky::Day) flowers(c, 3, 30, horizon + h * 0.2, h);
}

void shelfWithBooks(Canvas& c, double x, double y, double w, double h) {
    c.fillRoundedRect(x, y, w, h, 8, caramel.darker(0.15));
    c.strokeRoundedRect(x, y, w, h, 8, cocoa, 4);
    const Color spines[] = {coral, sky, leaf, honey, lilac, berry, mint};
    // The cast drops the fraction, so a shelf gets one row per full 90 pixels. Under 90 there are
    // no rows: the loop is skipped, its divisions by rows never run and just the empty frame
    // shows.
    int rows = static_cast<int>(h / 90);
    for (int row = 0; row < rows; ++row) {
        // For h = 300 there are 3 rows with a pitch of 288 / 3 = 96, of which 80 is for books. The
        // rows start at y + 12, y + 108 and y + 204.
        double by = y + 12 + row * (h - 12) / rows, bh = (h - 12) / rows - 16;
        // Books are 22 wide on a pitch of 26, leaving gaps of 4; w = 200 gives seven, the last
        // ending at x + 188. The (i % 3) * 6 is added to the top and taken from the height, so
        // heights vary while all books end on the same line. Each row starts three colours further
        // on in spines.
        for (int i = 0; i * 26 + 16 < w - 10; ++i)
            c.fillRoundedRect(x + 10 + i * 26, by + (i % 3) * 6, 22, bh - (i % 3) * 6, 4, spines[(row * 3 + i) % 7]);
        // The board starts at by + bh, exactly where the books end, and uses 10 of the 16 pixels
        // kept free in the row pitch.
        c.fillRoundedRect(x + 4, by + bh, w - 8, 10, 3, caramel.darker(0.35));
    }
}

// Legs first, then the top over their upper ends. For w = 200 the legs reach 70 above floorY and
// the top covers 80 down to 50, hiding 20 pixels of leg. The overlap shrinks as w grows and
// reaches zero at w = 600, where both edges lie 210 above the floor.
void table(Canvas& c, double cx, double floorY, double w, Color top) {
    c.fillRoundedRect(cx - w / 2 + 18, floorY - w * 0.35, 18, w * 0.35, 4, caramel.darker(0.3));
    c.fillRoundedRect(cx + w / 2 - 36, floorY - w * 0.35, 18, w * 0.35, 4, caramel.darker(0.3));
    c.fillRoundedRect(cx - w / 2, floorY - w * 0.4, w, 30, 10, top);
    c.strokeRoundedRect(cx - w / 2, floorY - w * 0.4, w, 30, 10, cocoa, 4);
}

// Everything is measured upwards from groundY, and the front takes more room than h: the sign's
// top edge lies 70 pixels above the wall. Callers must leave that space free.
void shopFront(Canvas& c, double x, double groundY, double w, double h, Color awning, const char* sign) {
    c.fillRoundedRect(x, groundY - h, w, h, 10, cream);
    c.strokeRoundedRect(x, groundY - h, w, h, 10, cocoa, 4);
    // Five stripes of w / 5 fill the width exactly. Even ones are white, so the shop's colour
    // shows on the second and fourth.
    for (int i = 0; i < 5; ++i) {
        double sx = x + i * w / 5;
        c.fillRoundedRect(sx, groundY - h - 10, w / 5, 50, 12, i % 2 ? awning : white);
    }
    c.strokeRoundedRect(x, groundY - h - 10, w, 50, 12, cocoa, 3);
    c.fillRoundedRect(x + w * 0.1, groundY - h * 0.62, w * 0.45, h * 0.35, 8, sky.lighter(0.4));
    c.strokeRoundedRect(x + w * 0.1, groundY - h * 0.62, w * 0.45, h * 0.35, 8, cocoa, 3);
    c.fillRoundedRect(x + w * 0.64, groundY - h * 0.55, w * 0.26, h * 0.55, 10, caramel);
    c.strokeRoundedRect(x + w * 0.64, groundY - h * 0.55, w * 0.26, h * 0.55, 10, cocoa, 3);
    // The sign runs from 70 to 18 pixels above the wall and the awning starts at 10 above it,
    // which leaves a gap of 8 between them.
    c.fillRoundedRect(x + w * 0.15, groundY - h - 70, w * 0.7, 52, 16, paper);
    c.strokeRoundedRect(x + w * 0.15, groundY - h - 70, w * 0.7, 52, 16, caramel, 3);
    c.text(sign, x + w * 0.15, groundY - h - 70, w * 0.7, 52, wordStyle(26));
}

void path(Canvas& c, double x0, double y0, double x1, double y1, double width, Color colour) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    // The control points sit at 10% and 90% of the way across but 60% and 40% of the way down.
    // From (0,0) to (100,100) they are (10,60) and (90,40), so the road leaves and arrives steeply
    // and sweeps sideways in between. With x0 equal to x1 it becomes a straight vertical line.
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.1, y0 + (y1 - y0) * 0.6, x1 - (x1 - x0) * 0.1, y1 - (y1 - y0) * 0.6, x1, y1);
    setLine(c, colour.darker(0.15), width + 8);
    // The preserving call keeps the path for the second stroke; a plain stroke would clear it and
    // the road itself would not be drawn. The first line is 8 wider, so a darker edge of 4 shows
    // on either side.
    cairo_stroke_preserve(cr);
    setLine(c, colour, width);
    cairo_stroke(cr);
}

void water(Canvas& c, double cx, double cy, double rx, double ry, Sky when) {
    Color deep = when == Sky::Night ? Color::hex(0x2a3f6a) : when == Sky::Snow ? Color::hex(0xb9d3e8) : sky.darker(0.05);
    // The bank is a larger ellipse under the water, showing 12 pixels at the sides and 10 at top
    // and bottom. It takes the darkened ground colour, so it suits the land around it.
    c.fillEllipse(cx, cy, rx + 12, ry + 10, groundOf(when).darker(0.2));
    c.fillEllipse(cx, cy, rx, ry, deep);
    // Five short ripples step to the right, alternating between 0.3 ry above the centre and 0.1 ry
    // below it.
    for (int i = 0; i < 5; ++i)
        c.line(cx - rx * 0.5 + i * rx * 0.22, cy - ry * 0.3 + (i % 2) * ry * 0.4, cx - rx * 0.35 + i * rx * 0.22,
               cy - ry * 0.3 + (i % 2) * ry * 0.4, white.withAlpha(0.6), 4);
}

void townMap(Canvas& c, bool forest) {
    double w = c.width(), h = c.height();
    verticalGradient(c, 0, 0, w, h, forest ? leaf.lighter(0.25) : mint.lighter(0.15), forest ? leaf : mint.darker(0.1));
    // A river and roads give the map its shape; the place buttons sit on top.
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.8, 0);
    cairo_curve_to(cr, w * 0.55, h * 0.3, w * 1.0, h * 0.55, w * 0.7, h);
    setLine(c, sky.darker(0.1), 70);
    // The same curve is stroked twice, 70 wide and then 50, which leaves a darker bank of 10 on
    // each side. The roads come later and so pass over the river.
    cairo_stroke_preserve(cr);
    setLine(c, sky.lighter(0.2), 50);
    cairo_stroke(cr);
    Color road = paper.darker(0.05);
    // All four roads meet at the centre of the canvas; moving that point means changing it in each
    // call.
    path(c, w * 0.1, h * 0.2, w * 0.5, h * 0.5, 26, road);
    path(c, w * 0.5, h * 0.5, w * 0.85, h * 0.3, 26, road);
    path(c, w * 0.5, h * 0.5, w * 0.2, h * 0.85, 26, road);
    path(c, w * 0.5, h * 0.5, w * 0.55, h * 0.9, 26, road);
    for (int i = 0; i < 26; ++i) {
        // One mixed number supplies position, size and roof colour. With v = 512300, v % 1000 =
        // 300 puts x at 0.3w, and v >> 10 = 500 puts y at 0.5h. The different starting numbers
        // keep the forest and town maps from feeding the same inputs to mix.
        uint32_t v = mix(forest ? 900 + i : 400 + i);
        double x = (v % 1000) / 1000.0 * w, y = ((v >> 10) % 1000) / 1000.0 * h;
        // The forest gets trees alone; in town odd i gives a tree and even i a house, 13 of each.
        // Tree sizes range from 34 to 53.
        if (forest || i % 2) tree(c, x, y, 34 + (v >> 20) % 20, leaf.darker(forest ? 0.2 : 0.0));
        else house(c, x, y, 44, 34, cream, (v >> 22) % 2 ? coral : caramel);
    }
    // Painted after the trees, so the water covers those standing in its area. The map has no hour
    // of its own, hence the fixed Sky::Day.
    if (forest) water(c, w * 0.3, h * 0.3, w * 0.16, h * 0.05, Sky::Day);
    // A compass rose in the corner.
    drawStar(c, w * 0.86, h * 0.88, 46, honey, cocoa, 4);
    c.strokeCircle(w * 0.86, h * 0.88, 52, cocoa, 4);
}

void church(Canvas& c, Sky when) {
    double w = c.width(), h = c.height();
    countryside(c, when, h * 0.5, false);
    double x = w * 0.25, g = h * 0.68, bw = w * 0.5;
    c.fillRoundedRect(x, g - h * 0.2, bw, h * 0.2, 10, cream);
    c.strokeRoundedRect(x, g - h * 0.2, bw, h * 0.2, 10, cocoa, 5);
    cairo_t* cr = c.cr();
    // The town's crooked bell tower leans a little, as the story tells; its bell shows in a round
    // window and the cross stands on the spire.
    cairo_save(cr);
    // The origin moves to the middle of the nave's top edge, so the tower's coordinates are
    // negative upwards and the turn pivots at its foot. An angle of 0.04 radians is about 2.3
    // degrees and leans to the right: the spire's tip, 0.3h up, shifts by about 0.012h.
    cairo_translate(cr, x + bw / 2, g - h * 0.2);
    cairo_rotate(cr, 0.04);
    c.fillRoundedRect(-w * 0.08, -h * 0.2, w * 0.16, h * 0.2, 6, cream.darker(0.05));
    c.strokeRoundedRect(-w * 0.08, -h * 0.2, w * 0.16, h * 0.2, 6, cocoa, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.1, -h * 0.2);
    cairo_line_to(cr, 0, -h * 0.3);
    cairo_line_to(cr, w * 0.1, -h * 0.2);
    cairo_close_path(cr);
    fillAndStroke(c, when == Sky::Snow ? white : berry, cocoa, 5);
    drawChapelCross(c, 0, -h * 0.33, h * 0.03, honey.darker(0.2), 7);
    c.fillCircle(0, -h * 0.14, w * 0.045, cocoa.lighter(0.2));
    c.strokeCircle(0, -h * 0.14, w * 0.045, cocoa, 3);
    c.fillEllipse(0, -h * 0.135, w * 0.025, w * 0.03, honey);
    // The door and windows below use plain canvas coordinates, so the shift and the tilt must be
    // undone first.
    cairo_restore(cr);
    c.fillRoundedRect(x + bw * 0.4, g - h * 0.12, bw * 0.2, h * 0.12, bw * 0.1, caramel);
    for (int i = 0; i < 2; ++i) {
        // The windows cover 0.12 to 0.26 and 0.74 to 0.88 of the nave's width, mirrored around the
        // door at 0.4 to 0.6.
        double wx = x + bw * (0.12 + i * 0.62);
        c.fillRoundedRect(wx, g - h * 0.15, bw * 0.14, h * 0.08, bw * 0.07, i ? rose.lighter(0.3) : sky.lighter(0.3));
        c.strokeRoundedRect(wx, g - h * 0.15, bw * 0.14, h * 0.08, bw * 0.07, cocoa, 3);
    }
}

void castle(Canvas& c, Sky when) {
    double w = c.width(), h = c.height();
    countryside(c, when, h * 0.52, false);
    double g = h * 0.66;
    Color stone = Color::hex(0xd9d2e6);
    for (int i = 0; i < 3; ++i) {
        // The towers stand at 0.16w, 0.5w and 0.84w, and the middle one is taller, 0.34h against
        // 0.26h.
        double tx = w * (0.16 + i * 0.34), tw = w * 0.18, th = h * (i == 1 ? 0.34 : 0.26);
        c.fillRoundedRect(tx - tw / 2, g - th, tw, th, 6, stone);
        c.strokeRoundedRect(tx - tw / 2, g - th, tw, th, 6, cocoa, 5);
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, tx - tw * 0.62, g - th);
        cairo_line_to(cr, tx, g - th - tw * 0.9);
        cairo_line_to(cr, tx + tw * 0.62, g - th);
        cairo_close_path(cr);
        fillAndStroke(c, i == 1 ? sky.darker(0.2) : lilac.darker(0.1), cocoa, 5);
        c.line(tx, g - th - tw * 0.9, tx, g - th - tw * 1.3, cocoa, 3);
        c.fillRoundedRect(tx, g - th - tw * 1.3, tw * 0.35, tw * 0.2, 3, coral);
        c.fillRoundedRect(tx - tw * 0.12, g - th * 0.75, tw * 0.24, th * 0.16, tw * 0.12, honey.lighter(0.3));
    }
    // The wall comes after the towers and hides their feet where they overlap. The middle tower's
    // window ends about 0.2h above the ground line, so it stays clear of the wall's 0.16h.
    c.fillRoundedRect(w * 0.22, g - h * 0.16, w * 0.56, h * 0.16, 6, stone);
    c.strokeRoundedRect(w * 0.22, g - h * 0.16, w * 0.56, h * 0.16, 6, cocoa, 5);
    c.fillRoundedRect(w * 0.42, g - h * 0.12, w * 0.16, h * 0.12, w * 0.08, caramel.darker(0.2));
    path(c, w * 0.5, g, w * 0.5, h, 80, paper);
}

void square(Canvas& c, Sky when, bool festival) {
    double w = c.width(), h = c.height();
    paintSky(c, when, h * 0.45);
    for (int i = 0; i < 4; ++i)
        house(c, w * (0.02 + i * 0.25), h * 0.55, w * 0.2, h * 0.13, i % 2 ? cream : paper, i % 2 ? berry : caramel,
              when != Sky::Day);
    verticalGradient(c, 0, h * 0.55, w, h * 0.45, paper.darker(0.1), paper.darker(0.25));
    // Odd rows shift by half a stone, w / 20, so the joints are staggered, and their last stone
    // runs past the right edge. Ten rows of 0.045h fill the 0.45h from the houses down to the
    // bottom.
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            c.strokeRoundedRect(col * w / 10 + (row % 2) * w / 20, h * 0.55 + row * h * 0.045, w / 10, h * 0.045, 6,
                                caramel.withAlpha(0.35), 2);
    // The fountain in the middle of the square.
    double fx = w / 2, fy = h * 0.72;
    c.fillEllipse(fx, fy, w * 0.26, h * 0.05, Color::hex(0xd9d2e6));
    c.fillEllipse(fx, fy - 6, w * 0.22, h * 0.035, sky);
    c.fillRoundedRect(fx - 18, fy - h * 0.12, 36, h * 0.11, 10, Color::hex(0xd9d2e6));
    // side is -1 and then 1, mirroring one jet of water around the column. Each lands 0.16w out,
    // within the pool's half width of 0.22w.
    for (int side = -1; side <= 1; side += 2) {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, fx, fy - h * 0.12);
        cairo_curve_to(cr, fx + side * w * 0.08, fy - h * 0.17, fx + side * w * 0.14, fy - h * 0.1, fx + side * w * 0.16, fy - h * 0.03);
        setLine(c, sky.lighter(0.4), 10);
        cairo_stroke(cr);
    }
    if (festival) {
        bunting(c, h * 0.33, h * 0.08);
        bunting(c, h * 0.42, h * 0.06);
        for (int i = 0; i < 5; ++i) lantern(c, w * (0.1 + i * 0.2), h * 0.5, 22, i % 2 ? coral : honey);
    }
}

void street(Canvas& c, Sky when) {
    double w = c.width(), h = c.height();
    paintSky(c, when, h * 0.4);
    shopFront(c, w * 0.03, h * 0.62, w * 0.44, h * 0.2, coral, "Bakery");
    shopFront(c, w * 0.53, h * 0.62, w * 0.44, h * 0.2, sky.darker(0.1), "Tailor");
    verticalGradient(c, 0, h * 0.62, w, h * 0.38, cream.darker(0.25), cream.darker(0.4));
    for (int i = 0; i < 8; ++i) c.line(0, h * (0.65 + i * 0.045), w, h * (0.65 + i * 0.045), cocoa.withAlpha(0.15), 3);
}

}  // namespace

// horizon is a height in pixels from the top, not a fraction. The fill runs 40 pixels past it, so
// dips in the hills show sky and not bare canvas; everything lower is left to the caller. Sun,
// moon and clouds take their height from horizon and their size from the width.
void paintSky(Canvas& c, Sky when, double horizon) {
    double w = c.width();
    switch (when) {
    case Sky::Day:
        verticalGradient(c, 0, 0, w, horizon + 40, sky.lighter(0.05), Color::hex(0xeaf6fb));
        sun(c, w * 0.8, horizon * 0.25, w * 0.07);
        cloud(c, w * 0.25, horizon * 0.3, w * 0.12);
        cloud(c, w * 0.62, horizon * 0.55, w * 0.09);
        break;
    case Sky::Dusk:
        verticalGradient(c, 0, 0, w, horizon + 40, lilac.darker(0.1), apricot.lighter(0.2));
        sun(c, w * 0.3, horizon * 0.85, w * 0.08);
        cloud(c, w * 0.7, horizon * 0.4, w * 0.1, 0.6);
        break;
    case Sky::Night:
        verticalGradient(c, 0, 0, w, horizon + 40, Color::hex(0x1f2450), Color::hex(0x4a4a8a));
        stars(c, 11, 60, 0, 0, w, horizon);
        moon(c, w * 0.78, horizon * 0.25, w * 0.07);
        break;
    case Sky::Snow:
        verticalGradient(c, 0, 0, w, horizon + 40, Color::hex(0xa9bcd6), Color::hex(0xe6edf5));
        cloud(c, w * 0.3, horizon * 0.3, w * 0.14, 0.7);
        cloud(c, w * 0.75, horizon * 0.5, w * 0.12, 0.7);
        break;
    }
}

// Not every place heeds when: the maps and most of the rooms ignore it, and HillHome is snowy
// whatever is passed. There is no default case, so a Place without a case leaves the canvas
// untouched.
void paintPlace(Canvas& c, Place place, Sky when) {
    double w = c.width(), h = c.height();
    switch (place) {
    case Place::Home: paintHome(c, when); break;
    case Place::Bedroom: paintBedroom(c, when); break;
    case Place::TownMap: townMap(c, false); break;
    case Place::ForestMap: townMap(c, true); break;
    case Place::Classroom: {
        // The value room returns serves as the height of the floor line; the tables stand a little
        // below it, which brings them forward from the wall.
        double floor = room(c, mint.lighter(0.2), caramel.lighter(0.2), false, sky);
        c.fillRoundedRect(w * 0.12, h * 0.12, w * 0.76, h * 0.22, 12, leaf.darker(0.45));
        c.strokeRoundedRect(w * 0.12, h * 0.12, w * 0.76, h * 0.22, 12, caramel, 10);
        TextStyle chalk = wordStyle(38, white);
        chalk.bold = false;
        c.text("A B C  1 2 3", w * 0.16, h * 0.15, w * 0.68, h * 0.08, chalk);
        c.line(w * 0.2, h * 0.28, w * 0.5, h * 0.27, white.withAlpha(0.7), 4);
        for (int i = 0; i < 2; ++i) table(c, w * (0.28 + i * 0.44), floor + h * 0.14, w * 0.34, caramel.lighter(0.1));
        break;
    }
    case Place::Library: {
        double floor = room(c, paper, caramel, false, sky);
        // A height of floor - h * 0.1 from a top at h * 0.1 sets the bottom of the shelf exactly
        // on the floor line.
        shelfWithBooks(c, w * 0.04, h * 0.1, w * 0.4, floor - h * 0.1);
        shelfWithBooks(c, w * 0.56, h * 0.1, w * 0.4, floor - h * 0.1);
        table(c, w * 0.5, floor + h * 0.16, w * 0.5, caramel.lighter(0.1));
        break;
    }
    case Place::Tailor: paintTailor(c); break;
    case Place::Tavern: paintTavern(c); break;
    case Place::Bakery: paintBakery(c); break;
    case Place::Alchemy: {
        double floor = room(c, Color::hex(0x7a6a9a), Color::hex(0x5a4a6a), false, sky);
        shelfWithBooks(c, w * 0.05, h * 0.1, w * 0.35, h * 0.3);
        const Color potions[] = {mint, rose, sky, honey};
        for (int i = 0; i < 4; ++i) {
            double px = w * (0.5 + i * 0.11);
            c.fillCircle(px, h * 0.3, w * 0.04, potions[i]);
            c.strokeCircle(px, h * 0.3, w * 0.04, cocoa, 3);
            // The neck spans 0.07w to 0.03w above the flask's centre. The circle reaches up 0.04w,
            // so the two overlap by 0.01w and no gap shows.
            c.fillRoundedRect(px - 8, h * 0.3 - w * 0.07, 16, w * 0.04, 3, caramel);
        }
        c.fillEllipse(w * 0.5, floor + h * 0.05, w * 0.2, h * 0.06, ash.darker(0.3));
        sparkles(c, 5, 8, w * 0.5, floor - h * 0.05, w * 0.2, mint);
        break;
    }
    case Place::Fortune: {
        verticalGradient(c, 0, 0, w, h, Color::hex(0x3a2a5a), Color::hex(0x6a3a6a));
        // Each fold is half of the w / 9 pitch, so folds and gaps are equally wide.
        for (int i = 0; i < 9; ++i) c.fillRoundedRect(w * i / 9.0, 0, w / 18.0, h * 0.7, 20, berry.withAlpha(0.3));
        c.fillEllipse(w / 2, h * 0.75, w * 0.4, h * 0.05, Color::hex(0x4a2a4a));
        c.fillCircle(w / 2, h * 0.66, w * 0.12, lilac.lighter(0.3).withAlpha(0.9));
        c.strokeCircle(w / 2, h * 0.66, w * 0.12, cocoa, 4);
        c.fillCircle(w / 2 - w * 0.04, h * 0.64, w * 0.03, white.withAlpha(0.8));
        stars(c, 21, 25, 0, 0, w, h * 0.5);
        break;
    }
    case Place::Alley: paintEnchantedAlley(c); break;
    case Place::Castle: castle(c, when); break;
    case Place::Square: square(c, when, false); break;
    case Place::Festival: square(c, when, true); break;
    case Place::Shops: street(c, when); break;
    case Place::BackStreet: paintSkidRow(c, when); break;
    case Place::Church: church(c, when); break;
    case Place::ForestPark:
    case Place::Woodland: {
        paintSky(c, when, h * 0.35);
        hills(c, h * 0.38, h * 0.04, 1.2, 0.3, leaf.lighter(0.1));
        verticalGradient(c, 0, h * 0.42, w, h * 0.58, leaf.lighter(0.2), leaf.darker(0.1));
        path(c, w * 0.5, h * 0.45, w * 0.4, h, 70, paper);
        for (int i = 0; i < 7; ++i) {
            // The ground line cycles through 0.5h, 0.6h and 0.7h, which scatters the seven trees
            // in depth instead of lining them up.
            double x = w * ((i * 0.17 + 0.05)), g = h * (0.5 + (i % 3) * 0.1);
            if (place == Place::Woodland) pine(c, x, g, w * 0.2, leaf.darker(0.25));
            else tree(c, x, g, w * 0.12, i % 2 ? leaf : leaf.darker(0.15));
        }
        // The loop is the whole body of this if, so the else further down belongs to it: the
        // woodland gets logs and the park gets flowers.
        if (place == Place::Woodland)
            for (int i = 0; i < 3; ++i) {
                // Logs are 0.03h thick on a pitch of 0.035h. The cut end is centred at 0.815h,
                // half a log below the top edge at 0.8h, with a radius of half the thickness, so
                // it fits the log exactly.
                c.fillRoundedRect(w * 0.55, h * (0.8 + i * 0.035), w * 0.35, h * 0.03, 12, caramel);
                c.fillCircle(w * 0.55, h * (0.815 + i * 0.035), h * 0.015, honey.lighter(0.2));
            }
        else flowers(c, 17, 30, h * 0.6, h);
        break;
    }
    case Place::GuardPost: {
        countryside(c, when, h * 0.5, false);
        c.fillRoundedRect(w * 0.05, h * 0.3, w * 0.9, h * 0.38, 6, Color::hex(0xd9d2e6));
        c.strokeRoundedRect(w * 0.05, h * 0.3, w * 0.9, h * 0.38, 6, cocoa, 5);
        // The battlements reach from 0.27h to 0.32h, 0.02h into the wall, and come after its
        // outline. They cover the line where they stand, so the stone looks continuous.
        for (int i = 0; i < 7; ++i) c.fillRoundedRect(w * (0.07 + i * 0.13), h * 0.27, w * 0.08, h * 0.05, 4, Color::hex(0xd9d2e6));
        c.fillRoundedRect(w * 0.35, h * 0.45, w * 0.3, h * 0.23, w * 0.15, caramel.darker(0.3));
        for (int i = 0; i < 4; ++i) c.line(w * (0.4 + i * 0.067), h * 0.46, w * (0.4 + i * 0.067), h * 0.68, cocoa, 5);
        c.fillRoundedRect(w * 0.15, h * 0.36, w * 0.08, h * 0.12, 4, berry);
        c.fillRoundedRect(w * 0.77, h * 0.36, w * 0.08, h * 0.12, 4, berry);
        break;
    }
    case Place::TreeBar: paintJungleBar(c, when); break;
    case Place::FoxShop: paintGrocery(c, when); break;
    case Place::Pond:
    case Place::Lakeside: {
        paintSky(c, when, h * 0.35);
        hills(c, h * 0.38, h * 0.06, 1.0, 1.0, when == Sky::Night ? leaf.darker(0.5) : leaf.lighter(0.15));
        verticalGradient(c, 0, h * 0.4, w, h * 0.6, groundOf(when), groundOf(when).darker(0.15));
        water(c, w / 2, h * 0.62, w * 0.42, h * 0.12, when);
        for (int i = 0; i < 6; ++i) {
            double x = w * (0.08 + i * 0.17), y = h * (0.8 + (i % 2) * 0.05);
            c.line(x, y, x - 6, y - 60, leaf.darker(0.3), 5);
            c.fillEllipse(x - 6, y - 60, 7, 18, caramel.darker(0.2));
        }
        // The pads are all that sets the pond apart from the lakeside, and they must follow the
        // water or it would cover them.
        if (place == Place::Pond) for (int i = 0; i < 3; ++i) c.fillEllipse(w * (0.35 + i * 0.12), h * 0.62, 26, 10, leaf);
        break;
    }
    case Place::Farm: {
        countryside(c, when, h * 0.42, false);
        // The left ends step by 0.045h and the right ends by 0.05h, so the furrows fan out: the
        // first runs from 0.62h to 0.6h, the fifth is level at 0.8h and the last falls from 0.935h
        // to 0.95h.
        for (int i = 0; i < 8; ++i) c.line(0, h * (0.62 + i * 0.045), w, h * (0.6 + i * 0.05), caramel.withAlpha(0.6), 14);
        house(c, w * 0.6, h * 0.56, w * 0.3, h * 0.12, coral, caramel.darker(0.2));
        for (int i = 0; i < 6; ++i) c.fillCircle(w * (0.1 + i * 0.08), h * 0.58, 10, honey);
        break;
    }
    case Place::HillHome: {
        countryside(c, Sky::Snow, h * 0.5, false);
        hills(c, h * 0.58, h * 0.12, 0.5, 1.3, white);
        house(c, w * 0.3, h * 0.5, w * 0.4, h * 0.15, cream, berry.darker(0.1), true);
        // countryside has already scattered snow, but the hill and house were painted over it.
        // This second fall puts flakes in front of them.
        snow(c, 19, 60);
        break;
    }
    case Place::Beach: {
        paintSky(c, when, h * 0.4);
        verticalGradient(c, 0, h * 0.4, w, h * 0.22, sky.darker(0.15), sky.lighter(0.2));
        // The sand starts at 0.6h while the sea runs to 0.62h; the overlap rules out a bare seam
        // between them.
        verticalGradient(c, 0, h * 0.6, w, h * 0.4, honey.lighter(0.4), honey.lighter(0.1));
        // Each line is 0.3w long but starts just 0.1w after the one before, so they overlap into
        // one strip from the left edge to 0.6w, more opaque where they double up.
        for (int i = 0; i < 4; ++i) c.line(w * 0.1 * i, h * 0.6, w * (0.1 * i + 0.3), h * 0.6, white.withAlpha(0.8), 6);
        c.fillEllipse(w * 0.7, h * 0.72, w * 0.15, h * 0.02, caramel.withAlpha(0.4));
        break;
    }
    case Place::Meadow: countryside(c, when, h * 0.45, true); break;
    case Place::Mountain: {
        paintSky(c, when, h * 0.5);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 3; ++i) {
            double px = w * (0.2 + i * 0.32);
            cairo_new_path(cr);
            cairo_move_to(cr, px - w * 0.35, h * 0.55);
            // i % 2 lowers the middle peak to 0.28h, against 0.2h for the outer ones. The snow cap
            // repeats the same term so that it stays on its peak.
            cairo_line_to(cr, px, h * (0.2 + (i % 2) * 0.08));
            cairo_line_to(cr, px + w * 0.35, h * 0.55);
            cairo_close_path(cr);
            fillAndStroke(c, lilac.darker(0.1 + i * 0.05), cocoa, 4);
            cairo_new_path(cr);
            cairo_move_to(cr, px - w * 0.08, h * (0.27 + (i % 2) * 0.08));
            cairo_line_to(cr, px, h * (0.2 + (i % 2) * 0.08));
            cairo_line_to(cr, px + w * 0.08, h * (0.27 + (i % 2) * 0.08));
            cairo_close_path(cr);
            c.setColor(white);
            cairo_fill(cr);
        }
        // The ground starts at the mountains' base line and comes after them, hiding the lower
        // half of the outline there.
        verticalGradient(c, 0, h * 0.55, w, h * 0.45, groundOf(when), groundOf(when).darker(0.2));
        for (int i = 0; i < 5; ++i) pine(c, w * (0.1 + i * 0.2), h * (0.66 + (i % 2) * 0.05), w * 0.14, leaf.darker(0.25));
        break;
    }
    case Place::Stage: {
        verticalGradient(c, 0, 0, w, h, Color::hex(0x3a2040), Color::hex(0x6a2a4a));
        for (int side = -1; side <= 1; side += 2) {
            cairo_t* cr = c.cr();
            cairo_new_path(cr);
            double x = side < 0 ? 0 : w;
            cairo_move_to(cr, x, 0);
            // Multiplying by -w turns the offset inwards on both sides: the left curtain reaches 0
            // + 0.28w and the right one w - 0.28w.
            cairo_line_to(cr, x + side * -w * 0.28, 0);
            cairo_curve_to(cr, x + side * -w * 0.12, h * 0.3, x + side * -w * 0.2, h * 0.5, x + side * -w * 0.1, h * 0.7);
            cairo_line_to(cr, x, h * 0.7);
            cairo_close_path(cr);
            fillAndStroke(c, berry, cocoa, 4);
        }
        c.fillEllipse(w / 2, h * 0.72, w * 0.5, h * 0.06, caramel);
        c.fillEllipse(w / 2, h * 0.7, w * 0.3, h * 0.03, honey.withAlpha(0.5));
        // The front boards start at 0.74h and cover the lower part of the stage ellipse, which
        // reaches 0.78h, so its curved edge shows only at the back.
        c.fillRoundedRect(0, h * 0.74, w, h * 0.26, 0, caramel.darker(0.3));
        bunting(c, h * 0.05, h * 0.05);
        break;
    }
    }
}

}  // namespace scene
}  // namespace pic
