// The figure builder of the story pictures (see scene_costume.h): the game's figure pieces with a
// pose, a costume's extras, hats and held things, composed on a private canvas and laid into the
// scene at the size asked. Sections: held things, hats, composition.
#include "scene_costume.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Style.h"
#include "scene_common.h"

namespace pic {
namespace costume {
namespace {

using namespace palette;
using figure::Geometry;
using figure::HeadDress;
using figure::kLine;
using scene::fillAndStroke;
using scene::setLine;

// The private canvas leaves room around the 560 x 896 figure for hats, raised arms and long things.
constexpr int kCanvasWidth = 1000;
// The figure is drawn shifted by the two offsets below. With a 560 x 896 figure that leaves 220
// pixels free on either side (1000 - 220 - 560) and 340 above, but just 24 below (1260 - 340 -
// 896), so a shape reaching far under the feet is cut off by the canvas edge.
constexpr int kCanvasHeight = 1260;
// drawFigure uses both offsets twice: once to shift the drawing, and again to find the feet when
// the canvas is laid into the scene. A new value here moves both uses together; a literal in
// either place would set the figure off its mark.
constexpr double kOffsetX = 220;
constexpr double kOffsetY = 340;

const Color kSteel = Color::hex(0xd6dbe4);
const Color kGold = Color::hex(0xf2c14e);
const Color kWood = Color::hex(0xa86b3c);

// ------------------------------------------------------------------------------- held things

// A sword whose grip is in the hand at (x, y), the blade running along (dx, dy).
void sword(Canvas& c, double x, double y, double dx, double dy, double length, double u) {
    // The direction is brought to length 1 so that `length` and the multiples of u below are true
    // distances. For (0.45, -1) n is about 1.10, giving (0.41, -0.91). The direction must not be
    // (0, 0), since n divides it.
    double n = std::hypot(dx, dy);
    dx /= n;
    dy /= n;
    // (px, py) is the direction turned by a quarter, so adding and subtracting multiples of it
    // gives the two edges of the blade and the two ends of the guard at whatever angle the sword
    // is held.
    double px = -dy, py = dx;
    cairo_t* cr = c.cr();
    double gx = x - dx * u * 0.5, gy = y - dy * u * 0.5;  // the guard sits just above the fist
    cairo_new_path(cr);
    // The outline runs up one edge, over the point and down the other. Half the blade's width is
    // 0.22 u at the guard and 0.12 u at `length`, and the point lies another 0.6 u on, so a blade
    // of 5 u measures 5.6 u from guard to tip.
    cairo_move_to(cr, gx + px * u * 0.22, gy + py * u * 0.22);
    cairo_line_to(cr, gx + dx * length + px * u * 0.12, gy + dy * length + py * u * 0.12);
    cairo_line_to(cr, gx + dx * (length + u * 0.6), gy + dy * (length + u * 0.6));
    cairo_line_to(cr, gx + dx * length - px * u * 0.12, gy + dy * length - py * u * 0.12);
    cairo_line_to(cr, gx - px * u * 0.22, gy - py * u * 0.22);
    cairo_close_path(cr);
    fillAndStroke(c, kSteel, cocoa, kLine * 0.8);
    c.line(gx + dx * u * 0.3, gy + dy * u * 0.3, gx + dx * length * 0.9, gy + dy * length * 0.9, white.withAlpha(0.7), 3);
    // Two strokes make an outlined bar: the dark one is 0.34 u wide and 0.08 u longer at either
    // end, the gold one 0.22 u wide, so 0.06 u of dark shows along both sides. The dark stroke has
    // to come first.
    c.line(gx + px * u * 0.7, gy + py * u * 0.7, gx - px * u * 0.7, gy - py * u * 0.7, cocoa, u * 0.34);
    c.line(gx + px * u * 0.62, gy + py * u * 0.62, gx - px * u * 0.62, gy - py * u * 0.62, kGold, u * 0.22);
    c.line(x + dx * u * 0.6, y + dy * u * 0.6, x + dx * u * 1.0, y + dy * u * 1.0, cocoa, u * 0.3);
    c.fillCircle(x + dx * u * 1.05, y + dy * u * 1.05, u * 0.2, kGold);
}

// A long pole through the hand, from `below` under it to `above` over it.
void pole(Canvas& c, double x, double y, double above, double below, double width, Color colour, double lean = 0) {
    // `lean` is the sideways shift for each unit of height. Taking it off below and adding it
    // above keeps the pole passing through (x, y): with lean 0.1, above 100 and below 50, it runs
    // from x - 5 to x + 10. The calls in drawProp leave it at 0, for an upright pole.
    double x0 = x - lean * below, x1 = x + lean * above;
    // The wider dark line goes underneath and shows as a rim of 0.8 kLine along both sides of the
    // coloured one.
    c.line(x0, y + below, x1, y - above, cocoa, width + kLine * 1.6);
    c.line(x0, y + below, x1, y - above, colour, width);
}

// (x, y) is the middle of the cover. The corner radius and the strip of page edges are in plain
// pixels and do not grow with w and h: the strip is 5 wide and starts 8 in from the right, which
// leaves 3 of cover outside it.
void book(Canvas& c, double x, double y, double w, double h, Color cover) {
    c.fillRoundedRect(x - w / 2, y - h / 2, w, h, 5, cover);
    c.strokeRoundedRect(x - w / 2, y - h / 2, w, h, 5, cocoa, kLine * 0.8);
    c.fillRoundedRect(x + w / 2 - 8, y - h / 2 + 4, 5, h - 8, 2, paper);
    c.fillRoundedRect(x - w * 0.25, y - h * 0.2, w * 0.5, h * 0.14, 2, kGold);
}

// (x, y) is the hand and u the unit of size, while y grows downwards, so `y - u` is above the
// hand. Multiplying a sideways offset by `side` (-1 left, +1 right) mirrors a prop for the other
// hand; props that ignore `side` look the same in both. drawFigure paints the fist afterwards, so
// whatever lies right at (x, y) ends up beneath it.
void drawProp(Canvas& c, Prop prop, double x, double y, int side, double u) {
    cairo_t* cr = c.cr();
    switch (prop) {
    case Prop::None: break;
    // The direction's sideways part sets the tilt away from upright: 0.45 gives about 24 degrees,
    // the 0.12 of SwordUp about 7 and the 0.7 of Dagger about 35. Since it is multiplied by
    // `side`, blades in the two hands lean apart.
    case Prop::Sword: sword(c, x, y, side * 0.45, -1, u * 5.0, u); break;
    case Prop::SwordUp: sword(c, x, y, side * 0.12, -1, u * 5.5, u); break;
    // Passing 0.8 u as the unit makes the blade, guard and grip slimmer, while the length is still
    // given in full u and stays 2 u.
    case Prop::Dagger: sword(c, x, y, side * 0.7, -1, u * 2.0, u * 0.8); break;
    case Prop::Spear: {
        // The shaft ends 8.5 u above the hand and the notch at the foot of the spearhead is at 8.4
        // u, so the two overlap and no gap opens between them. Changing one height means changing
        // the other.
        pole(c, x, y, u * 8.5, u * 6.5, u * 0.3, kWood);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - u * 10.2);
        cairo_line_to(cr, x + u * 0.45, y - u * 8.8);
        cairo_line_to(cr, x, y - u * 8.4);
        cairo_line_to(cr, x - u * 0.45, y - u * 8.8);
        cairo_close_path(cr);
        fillAndStroke(c, kSteel, cocoa, kLine * 0.8);
        c.fillEllipse(x, y - u * 8.2, u * 0.4, u * 0.15, berry);
        break;
    }
    case Prop::Pitchfork:
        pole(c, x, y, u * 6.0, u * 5.5, u * 0.28, kWood);
        c.line(x - u * 0.7, y - u * 6.0, x + u * 0.7, y - u * 6.0, cocoa, u * 0.3);
        // The three prongs start on the crossbar, which lies at the very top of the pole (6 u),
        // and rise 1.6 u from it.
        for (int i = -1; i <= 1; ++i) c.line(x + i * u * 0.6, y - u * 6.0, x + i * u * 0.6, y - u * 7.6, ash.darker(0.2), u * 0.2);
        break;
    case Prop::WalkingStaff:
        pole(c, x, y, u * 3.5, u * 6.8, u * 0.3, kWood.darker(0.1));
        c.fillCircle(x, y - u * 3.6, u * 0.45, kWood.darker(0.2));
        break;
    case Prop::Staff:
        pole(c, x, y, u * 6.5, u * 5.5, u * 0.3, Color::hex(0xe8e4f4));
        // The glow is painted before the orb so that it shows as a halo around it. The orb's lower
        // edge is at 6.35 u (7.1 - 0.75), a little under the pole's end at 6.5 u, which joins the
        // two.
        c.fillCircle(x, y - u * 7.1, u * 1.3, sky.lighter(0.4).withAlpha(0.35));
        c.fillCircle(x, y - u * 7.1, u * 0.75, sky.lighter(0.2));
        c.strokeCircle(x, y - u * 7.1, u * 0.75, cocoa, kLine * 0.8);
        c.fillCircle(x - u * 0.25, y - u * 7.35, u * 0.2, white);
        scene::sparkles(c, 11, 6, x, y - u * 7.1, u * 2.6, honey.lighter(0.3));
        break;
    case Prop::Sceptre:
        pole(c, x, y, u * 3.2, u * 1.2, u * 0.3, kGold);
        // The ball reaches down to 3.05 u (3.6 - 0.55), covering the end of the rod at 3.2 u. The
        // cross on top starts at 4.1 u, just inside the ball's upper edge at 4.15 u.
        c.fillCircle(x, y - u * 3.6, u * 0.55, kGold);
        c.strokeCircle(x, y - u * 3.6, u * 0.55, cocoa, kLine * 0.8);
        c.fillCircle(x, y - u * 3.6, u * 0.25, berry);
        c.line(x, y - u * 4.1, x, y - u * 4.8, kGold, u * 0.2);
        c.line(x - u * 0.3, y - u * 4.5, x + u * 0.3, y - u * 4.5, kGold, u * 0.2);
        break;
    case Prop::Wand:
        // The same line is drawn twice, dark and then thinner in white, which leaves a dark edge
        // of 0.06 u on both sides.
        c.line(x, y, x + side * u * 1.0, y - u * 2.4, cocoa, u * 0.26);
        c.line(x, y, x + side * u * 1.0, y - u * 2.4, white, u * 0.14);
        drawStar(c, x + side * u * 1.1, y - u * 2.7, u * 0.55, honey, cocoa, 5);
        scene::sparkles(c, 5, 7, x + side * u * 1.2, y - u * 2.8, u * 2.2, honey.lighter(0.3));
        break;
    // It starts half a unit below the hand, so the stick runs on past the fist instead of ending
    // in it.
    case Prop::Pointer: c.line(x, y + u * 0.5, x + side * u * 3.6, y - u * 4.0, kWood, u * 0.18); break;
    case Prop::Book: book(c, x, y - u * 0.2, u * 1.6, u * 2.1, berry); break;
    case Prop::OpenBook: {
        // The pages are one shape mirrored by s about the spine at x. Both are drawn whichever
        // hand holds the book, so `side` plays no part here.
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - u * 0.6);
            cairo_curve_to(cr, x + s * u * 0.8, y - u * 1.0, x + s * u * 1.5, y - u * 0.9, x + s * u * 1.8, y - u * 0.7);
            cairo_line_to(cr, x + s * u * 1.8, y + u * 0.9);
            cairo_curve_to(cr, x + s * u * 1.4, y + u * 0.7, x + s * u * 0.7, y + u * 0.8, x, y + u * 1.1);
            cairo_close_path(cr);
            fillAndStroke(c, paper, cocoa, kLine * 0.8);
            for (int i = 0; i < 4; ++i)
                c.line(x + s * u * 0.3, y - u * (0.35 - i * 0.32), x + s * u * 1.5, y - u * (0.4 - i * 0.32), ash, 2.5);
        }
        break;
    }
    case Prop::BookStack:
        // Books are laid from the bottom up. One step is 0.62 u and a book is 0.56 u thick, so
        // 0.06 u stays open between them, and the top of the fourth is 2.06 u above the hand (0.2
        // + 3 * 0.62). The odd ones are narrower, 2.3 u against 2.6 u, to make the pile uneven.
        // The loop's 4 must match the number of covers.
        for (int i = 0; i < 4; ++i) {
            static const Color covers[] = {berry, sky.darker(0.2), leaf, honey.darker(0.1)};
            double w = u * (2.6 - (i % 2) * 0.3);
            c.fillRoundedRect(x - w / 2, y - u * (0.2 + i * 0.62), w, u * 0.56, 4, covers[i]);
            c.strokeRoundedRect(x - w / 2, y - u * (0.2 + i * 0.62), w, u * 0.56, 4, cocoa, kLine * 0.7);
            c.fillRoundedRect(x + w / 2 - u * 0.5, y - u * (0.1 + i * 0.62), u * 0.4, u * 0.36, 2, paper);
        }
        break;
    case Prop::Scroll:
        // The sheet spreads to the right of the hand, from -0.4 u to 1.8 u, in either hand. The
        // rolled end is painted after it and covers its top edge, and the ribbon goes over the
        // roll.
        c.fillRoundedRect(x - u * 0.4, y - u * 0.4, u * 2.2, u * 2.6, 4, paper);
        c.strokeRoundedRect(x - u * 0.4, y - u * 0.4, u * 2.2, u * 2.6, 4, cocoa, kLine * 0.7);
        for (int i = 0; i < 4; ++i) c.line(x - u * 0.1, y + u * (0.1 + i * 0.45), x + u * 1.5, y + u * (0.1 + i * 0.45), ash, 2.5);
        c.fillRoundedRect(x - u * 0.6, y - u * 0.7, u * 2.6, u * 0.5, u * 0.25, paper.darker(0.08));
        c.strokeRoundedRect(x - u * 0.6, y - u * 0.7, u * 2.6, u * 0.5, u * 0.25, cocoa, kLine * 0.7);
        c.fillRoundedRect(x - u * 0.1, y - u * 0.75, u * 0.3, u * 0.6, 2, berry);
        break;
    case Prop::Map:
        // Three panels of 1.05 u stand edge to edge from -1.6 u to 1.55 u. The middle one is
        // darker and set 0.15 u lower, which makes the sheet look folded. The route is drawn after
        // the loop so that it crosses the folds unbroken.
        for (int i = 0; i < 3; ++i) {
            c.fillRoundedRect(x - u * 1.6 + i * u * 1.05, y - u * 1.2 + (i % 2) * u * 0.15, u * 1.05, u * 1.8, 2,
                              i % 2 ? paper.darker(0.06) : paper);
            c.strokeRoundedRect(x - u * 1.6 + i * u * 1.05, y - u * 1.2 + (i % 2) * u * 0.15, u * 1.05, u * 1.8, 2, cocoa, kLine * 0.6);
        }
        c.line(x - u * 1.3, y + u * 0.2, x + u * 0.2, y - u * 0.6, berry, 3);
        c.line(x + u * 0.2, y - u * 0.6, x + u * 1.2, y - u * 0.1, berry, 3);
        drawCross(c, x + u * 1.2, y - u * 0.1, u * 0.25, berry, 4);
        break;
    case Prop::Bouquet:
        // The stems fan out upwards from one point 0.8 u below the hand. They come first so that
        // the flowers cover their upper ends and the ribbon their lower part.
        for (int i = 0; i < 3; ++i) c.line(x, y + u * 0.8, x + (i - 1) * u * 0.5, y - u * 0.6, leaf.darker(0.2), 4);
        for (int i = 0; i < 6; ++i) {
            // The angles run from 1.05 pi to 1.95 pi (1.05 + 5 * 0.18). With y growing downwards,
            // angles between pi and 2 pi lie above the centre, so the six flowers form an arch
            // that the larger middle flower then fills.
            double a = M_PI * (1.05 + i * 0.18);
            Color petal = i % 3 == 0 ? white : i % 3 == 1 ? rose : honey;
            c.fillCircle(x + std::cos(a) * u * 0.9, y - u * 0.5 + std::sin(a) * u * 0.7, u * 0.42, petal);
            c.strokeCircle(x + std::cos(a) * u * 0.9, y - u * 0.5 + std::sin(a) * u * 0.7, u * 0.42, cocoa, 2);
        }
        c.fillCircle(x, y - u * 0.9, u * 0.45, rose.darker(0.1));
        c.strokeCircle(x, y - u * 0.9, u * 0.45, cocoa, 2);
        c.fillEllipse(x, y + u * 0.35, u * 0.45, u * 0.25, sky);
        break;
    case Prop::BreadPeel:
        // Offsets grow with `side`, so the long peel reaches away from the body in both hands. The
        // handle begins 0.4 u on the inner side, which lets it pass through the fist.
        c.line(x - side * u * 0.4, y + u * 0.3, x + side * u * 2.4, y - u * 0.3, kWood, u * 0.3);
        c.fillEllipse(x + side * u * 3.3, y - u * 0.5, u * 1.3, u * 0.35, kWood.lighter(0.1));
        c.fillEllipse(x + side * u * 3.0, y - u * 1.0, u * 0.8, u * 0.45, caramel);
        c.fillEllipse(x + side * u * 3.8, y - u * 0.95, u * 0.6, u * 0.4, caramel.darker(0.1));
        // The cuts run from 2.6 u to 3.4 u, which keeps them on the first loaf, centred at 3.0 u
        // with a half width of 0.8 u.
        for (int i = 0; i < 3; ++i) c.line(x + side * u * (2.6 + i * 0.3), y - u * 1.25, x + side * u * (2.8 + i * 0.3), y - u * 0.85, caramel.darker(0.35), 3);
        break;
    case Prop::Loaf:
        c.fillEllipse(x, y - u * 0.3, u * 1.1, u * 0.6, caramel);
        for (int i = 0; i < 3; ++i) c.line(x - u * 0.5 + i * u * 0.45, y - u * 0.75, x - u * 0.3 + i * u * 0.45, y - u * 0.05, caramel.darker(0.35), 3);
        break;
    case Prop::Pie:
        c.fillEllipse(x, y - u * 0.2, u * 1.7, u * 0.55, white);
        c.fillEllipse(x, y - u * 0.45, u * 1.4, u * 0.45, caramel);
        for (int i = -2; i <= 2; ++i) c.line(x + i * u * 0.5, y - u * 0.8, x + i * u * 0.5 + u * 0.2, y - u * 0.15, caramel.darker(0.3), 3);
        // Three wisps of steam, 0.6 u apart. The control points swing first left and then right of
        // the starting line, giving an S shape that rises from 1.1 u to 2.3 u above the hand.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - u * 0.6 + i * u * 0.6, y - u * 1.1);
            cairo_curve_to(cr, x - u * 0.9 + i * u * 0.6, y - u * 1.6, x - u * 0.3 + i * u * 0.6, y - u * 1.8, x - u * 0.6 + i * u * 0.6, y - u * 2.3);
            setLine(c, white.withAlpha(0.7), 4);
            cairo_stroke(cr);
        }
        break;
    case Prop::Basket:
        cairo_new_path(cr);
        // An arc from pi to 2 pi is the upper half of the circle here, so the handle arches over
        // the hand. The new path before it matters: cairo would otherwise join a leftover point to
        // the start of the arc by a straight line.
        cairo_arc(cr, x, y + u * 0.2, u * 1.0, M_PI, 2 * M_PI);
        setLine(c, kWood.darker(0.2), u * 0.2);
        cairo_stroke(cr);
        // The fruit is painted before the basket's body, which then hides the lower parts: the
        // bottoms reach 0.88 u or 0.68 u below the hand, and the rim is at 0.6 u.
        for (int i = 0; i < 4; ++i) c.fillCircle(x - u * 0.75 + i * u * 0.5, y + u * 0.5 - (i % 2) * u * 0.2, u * 0.38, i % 2 ? leaf : coral.darker(0.1));
        c.fillRoundedRect(x - u * 1.3, y + u * 0.6, u * 2.6, u * 1.3, u * 0.4, kWood);
        c.strokeRoundedRect(x - u * 1.3, y + u * 0.6, u * 2.6, u * 1.3, u * 0.4, cocoa, kLine * 0.8);
        for (int i = 0; i < 3; ++i) c.line(x - u * 1.2, y + u * (0.9 + i * 0.35), x + u * 1.2, y + u * (0.9 + i * 0.35), kWood.darker(0.3), 2);
        break;
    case Prop::Brush:
        c.line(x, y + u * 0.3, x + side * u * 1.2, y - u * 2.2, kWood, u * 0.18);
        c.fillEllipse(x + side * u * 1.3, y - u * 2.45, u * 0.18, u * 0.35, coral);
        break;
    case Prop::Palette:
        c.fillEllipse(x + side * u * 0.6, y - u * 0.3, u * 1.6, u * 1.05, kWood.lighter(0.3));
        c.strokeCircle(x + side * u * 0.6, y - u * 0.3, u * 0.01, cocoa, 1);
        {
            static const Color paints[] = {coral, honey, sky, leaf, lilac};
            for (int i = 0; i < 5; ++i) {
                // The dabs lie on an arc from 1.1 pi to 1.9 pi, the upper part of the board. Their
                // ellipse is 1.05 u by 0.6 u against the board's 1.6 u by 1.05 u, so they stay
                // clear of the edge. The 5 must match the number of paints.
                double a = M_PI * (1.1 + i * 0.2);
                c.fillCircle(x + side * u * 0.6 + std::cos(a) * u * 1.05, y - u * 0.3 + std::sin(a) * u * 0.6, u * 0.24, paints[i]);
            }
        }
        break;
    // The plain numbers passed to heldItem are the kinds listed at its declaration: 10 here, 17
    // for the mugs and 20 for the bow. Renumbering that list would change what these cases draw.
    // The factor on u fits its size to this figure.
    case Prop::Lute: scene::heldItem(c, 10, x, y, u * 1.6); break;
    case Prop::Mugs:
        // (i - 0.5) * 1.3 puts the mugs 0.65 u to the left and right of the hand.
        for (int i = 0; i < 2; ++i) scene::heldItem(c, 17, x + (i - 0.5) * u * 1.3, y + u * 0.2, u * 1.0);
        break;
    case Prop::Goblet:
        c.fillEllipse(x, y - u * 1.1, u * 0.6, u * 0.5, kGold);
        c.fillEllipse(x, y - u * 1.3, u * 0.5, u * 0.12, berry.darker(0.2));
        c.line(x, y - u * 0.6, x, y + u * 0.3, kGold, u * 0.2);
        c.fillEllipse(x, y + u * 0.35, u * 0.45, u * 0.14, kGold);
        break;
    case Prop::Lantern: scene::lantern(c, x, y + u * 1.6, u * 0.9, honey); c.line(x, y, x, y + u * 0.7, cocoa, 3); break;
    case Prop::Candle:
        c.fillEllipse(x, y + u * 0.2, u * 0.8, u * 0.25, kGold);
        c.fillRoundedRect(x - u * 0.25, y - u * 1.5, u * 0.5, u * 1.6, 4, cream);
        c.strokeRoundedRect(x - u * 0.25, y - u * 1.5, u * 0.5, u * 1.6, 4, cocoa, 2);
        // The see-through glow lies over the wax but under the flame, so it tints the candle's top
        // and leaves the flame at full strength.
        c.fillCircle(x, y - u * 1.8, u * 0.7, honey.withAlpha(0.25));
        c.fillEllipse(x, y - u * 1.85, u * 0.16, u * 0.3, honey);
        break;
    case Prop::Flask:
        c.fillCircle(x, y - u * 1.0, u * 0.85, mint);
        c.strokeCircle(x, y - u * 1.0, u * 0.85, cocoa, kLine * 0.8);
        // The neck spans 2.3 u to 1.7 u above the hand and the bulb's top is at 1.85 u, so the
        // neck is set 0.15 u into the bulb. It must be painted after the bulb for that.
        c.fillRoundedRect(x - u * 0.22, y - u * 2.3, u * 0.44, u * 0.6, 3, white);
        c.strokeRoundedRect(x - u * 0.22, y - u * 2.3, u * 0.44, u * 0.6, 3, cocoa, 2);
        for (int i = 0; i < 3; ++i) c.strokeCircle(x + (i - 1) * u * 0.35, y - u * (2.7 + i * 0.4), u * 0.16, mint.darker(0.2), 2.5);
        c.fillCircle(x - u * 0.3, y - u * 1.25, u * 0.18, white.withAlpha(0.7));
        break;
    case Prop::Bow: scene::heldItem(c, 20, x, y, u * 2.2); break;
    case Prop::Fan:
        // The ribs run from 0.15 pi to 0.84 pi (0.15 + 6 * 0.115), inside the leaf's 0.12 pi to
        // 0.88 pi. The leaf is then painted over them nearly opaque, so they show through faintly.
        // Negative angles point upwards.
        for (int i = 0; i < 7; ++i) {
            double a = -M_PI * (0.15 + i * 0.115);
            c.line(x, y, x + std::cos(a) * u * 1.9 * side, y + std::sin(a) * u * 1.9, kWood, 2);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        // The negative arc goes through decreasing angles and so over the top. cairo_arc with the
        // same two ends would go the long way round underneath. The move to the hand beforehand
        // turns the arc into a wedge.
        cairo_arc_negative(cr, x, y, u * 2.0, -M_PI * 0.12, -M_PI * 0.88);
        cairo_close_path(cr);
        fillAndStroke(c, rose.lighter(0.2).withAlpha(0.95), cocoa, kLine * 0.7);
        for (int i = 0; i < 3; ++i) c.fillCircle(x + (i - 1) * u * 0.8, y - u * 1.4 + std::abs(i - 1) * u * 0.4, u * 0.2, berry);
        break;
    case Prop::Scissors:
        for (int s = -1; s <= 1; s += 2) {
            c.strokeCircle(x + s * u * 0.35, y + u * 0.35, u * 0.3, berry, u * 0.14);
            // A blade starts on the side of its own ring and ends on the opposite side, so the two
            // cross halfway up. The shared `side * u * 0.5` tips both ends outwards together.
            c.line(x + s * u * 0.25, y, x - s * u * 0.25 + side * u * 0.5, y - u * 1.8, kSteel.darker(0.1), u * 0.16);
        }
        break;
    case Prop::Cards:
        for (int i = 0; i < 4; ++i) {
            // Saving and restoring around a card keeps the turns from adding up. The origin is
            // moved to the hand first, so the cards pivot there, at -0.55, -0.19, 0.17 and 0.53
            // radians, and the shapes inside are placed around (0, 0) instead of (x, y).
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, -0.55 + i * 0.36);
            c.fillRoundedRect(-u * 0.45, -u * 1.7, u * 0.9, u * 1.35, 4, white);
            c.strokeRoundedRect(-u * 0.45, -u * 1.7, u * 0.9, u * 1.35, 4, cocoa, 2.5);
            // Odd cards get a heart and even ones a four-pointed star, so the two marks alternate
            // across the fan.
            if (i % 2) drawHeart(c, 0, -u * 1.05, u * 0.25, berry, berry);
            else drawStar(c, 0, -u * 1.05, u * 0.28, Color::hex(0x3e4a8a), Color::hex(0x3e4a8a), 4);
            cairo_restore(cr);
        }
        break;
    case Prop::Jewel:
        cairo_new_path(cr);
        cairo_move_to(cr, x - u * 0.7, y - u * 1.2);
        cairo_line_to(cr, x + u * 0.7, y - u * 1.2);
        cairo_line_to(cr, x + u * 1.0, y - u * 0.8);
        cairo_line_to(cr, x, y + u * 0.2);
        cairo_line_to(cr, x - u * 1.0, y - u * 0.8);
        cairo_close_path(cr);
        fillAndStroke(c, Color::hex(0x5fd0c8), cocoa, kLine * 0.8);
        c.line(x - u * 1.0, y - u * 0.8, x + u * 1.0, y - u * 0.8, cocoa.withAlpha(0.6), 2);
        scene::sparkles(c, 23, 5, x, y - u * 0.6, u * 2.0, white);
        break;
    case Prop::Mask:
        c.line(x, y + u * 0.6, x + side * u * 0.4, y - u * 1.2, kWood, u * 0.16);
        c.fillEllipse(x + side * u * 0.6, y - u * 1.9, u * 0.95, u * 0.8, kGold.lighter(0.2));
        c.strokeCircle(x + side * u * 0.6, y - u * 1.9, u * 0.01, cocoa, 1);
        for (int s = -1; s <= 1; s += 2) c.fillEllipse(x + side * u * 0.6 + s * u * 0.38, y - u * 2.05, u * 0.2, u * 0.12, cocoa);
        cairo_new_path(cr);
        // Between 0.15 pi and 0.85 pi the arc is the bottom of its circle, since y grows
        // downwards, and so makes a smile.
        cairo_arc(cr, x + side * u * 0.6, y - u * 1.75, u * 0.4, M_PI * 0.15, M_PI * 0.85);
        setLine(c, cocoa, 4);
        cairo_stroke(cr);
        break;
    case Prop::Bundle:
        // The minus sign before `side` turns this prop the other way from most: the stick slopes
        // back from the hand towards the body, with the bundle at its upper end.
        c.line(x - side * u * 0.3, y + u * 0.5, x - side * u * 1.6, y - u * 3.6, kWood, u * 0.22);
        c.fillCircle(x - side * u * 1.9, y - u * 3.6, u * 1.0, coral);
        c.strokeCircle(x - side * u * 1.9, y - u * 3.6, u * 1.0, cocoa, kLine * 0.8);
        // i % 2 picks the column and i / 2, a whole-number division, the row, so the four dots sit
        // in a square of 0.6 u on the cloth.
        for (int i = 0; i < 4; ++i) c.fillCircle(x - side * u * (1.5 + (i % 2) * 0.6), y - u * (3.9 - (i / 2) * 0.6), u * 0.12, white);
        break;
    case Prop::Shield: {
        cairo_new_path(cr);
        // The outline is mirrored about x and `side` is not used. The gold bars come after the
        // fill and stop short of the edge, which keeps the dark outline whole.
        cairo_move_to(cr, x - u * 1.3, y - u * 1.6);
        cairo_line_to(cr, x + u * 1.3, y - u * 1.6);
        cairo_curve_to(cr, x + u * 1.3, y + u * 0.6, x + u * 0.5, y + u * 1.4, x, y + u * 1.8);
        cairo_curve_to(cr, x - u * 0.5, y + u * 1.4, x - u * 1.3, y + u * 0.6, x - u * 1.3, y - u * 1.6);
        cairo_close_path(cr);
        fillAndStroke(c, Color::hex(0x3f5f9f), cocoa, kLine);
        c.line(x, y - u * 1.4, x, y + u * 1.5, kGold, u * 0.3);
        c.line(x - u * 1.1, y - u * 0.5, x + u * 1.1, y - u * 0.5, kGold, u * 0.3);
        break;
    }
    case Prop::Dove: {
        // `side` makes the bird look outwards: head and eye are moved by +side, the wing sweeps
        // back by -side. The wing is painted last, over the body.
        c.fillEllipse(x, y - u * 0.7, u * 0.9, u * 0.5, white);
        c.fillCircle(x + side * u * 0.8, y - u * 1.1, u * 0.35, white);
        c.fillCircle(x + side * u * 0.9, y - u * 1.15, u * 0.06, cocoa);
        cairo_new_path(cr);
        cairo_move_to(cr, x - side * u * 0.2, y - u * 0.9);
        cairo_curve_to(cr, x - side * u * 0.6, y - u * 2.4, x - side * u * 1.4, y - u * 2.3, x - side * u * 1.6, y - u * 2.0);
        cairo_curve_to(cr, x - side * u * 1.0, y - u * 1.6, x - side * u * 0.8, y - u * 1.0, x - side * u * 0.2, y - u * 0.9);
        fillAndStroke(c, white, ash, 2.5);
        break;
    }
    case Prop::Ladle:
        c.line(x, y + u * 0.4, x + side * u * 0.8, y - u * 2.2, ash, u * 0.18);
        c.fillEllipse(x + side * u * 0.9, y - u * 2.5, u * 0.5, u * 0.35, ash.lighter(0.2));
        break;
    }
}

// ------------------------------------------------------------------------------- hats

// What falls behind the head and shoulders (a nun's veil, a hood), drawn before the body.
void drawHatBack(Canvas& c, const Geometry& g, Hat hat, Color colour) {
    cairo_t* cr = c.cr();
    double x = g.cx, y = g.headY, r = g.r;
    // Two hats have a part behind the head. The others return here and leave the canvas as it was;
    // their whole shape comes from drawHat.
    if (hat != Hat::Wimple && hat != Hat::Hood) return;
    // The wimple's veil has a fixed dark tone, the same one drawHat uses for its front band, so
    // `colour` affects the hood alone. The two tones must be changed together.
    Color cloth = hat == Hat::Wimple ? Color::hex(0x3a3440) : colour;
    cairo_new_path(cr);
    cairo_move_to(cr, x - r * 1.25, y);
    // A half circle over the head, 1.25 r wide on either side, from which the cloth widens to 1.55
    // r below the shoulders. The arc runs from left to right, so the next line goes on from its
    // right end without crossing the shape.
    cairo_arc(cr, x, y - r * 0.05, r * 1.25, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + r * 1.55, g.shoulderY + r * 1.6);
    cairo_curve_to(cr, x + r * 0.6, g.shoulderY + r * 1.8, x - r * 0.6, g.shoulderY + r * 1.8, x - r * 1.55, g.shoulderY + r * 1.6);
    cairo_close_path(cr);
    fillAndStroke(c, cloth, cocoa, kLine);
}

// Measures are multiples of the head's radius r, so a hat fits a head of whatever size. `top` is
// the crown of the head, the same 1.05 r that drawFigure takes as the upper end of her height.
// Hats that sit on the head are placed from `top`, bands across the brow from y. `colour` may be
// the whole hat, a trim or, as for the crown and the mitre, unused.
void drawHat(Canvas& c, const Geometry& g, Hat hat, Color colour) {
    cairo_t* cr = c.cr();
    double x = g.cx, y = g.headY, r = g.r, top = y - r * 1.05;
    switch (hat) {
    case Hat::None: break;
    case Hat::Tiara: figure::drawHeadDressKind(c, g, HeadDress::Tiara, colour); break;
    case Hat::JewelTiara: figure::drawHeadDressKind(c, g, HeadDress::JewelTiara, colour); break;
    case Hat::WitchHat: {
        // A tall crooked hat with a wide brim, her own colour's band.
        c.fillEllipse(x, top + r * 0.3, r * 1.75, r * 0.3, Color::hex(0x2a2436));
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.85, top + r * 0.3);
        cairo_curve_to(cr, x - r * 0.5, top - r * 0.8, x - r * 0.1, top - r * 1.6, x + r * 0.9, top - r * 1.7);
        cairo_curve_to(cr, x + r * 0.4, top - r * 1.2, x + r * 0.6, top - r * 0.4, x + r * 0.85, top + r * 0.3);
        cairo_close_path(cr);
        fillAndStroke(c, Color::hex(0x3a2f4e), cocoa, kLine);
        c.fillRoundedRect(x - r * 0.82, top + r * 0.05, r * 1.64, r * 0.2, 4, colour);
        c.fillRoundedRect(x - r * 0.15, top + r * 0.02, r * 0.3, r * 0.26, 3, kGold);
        break;
    }
    case Hat::Veil: figure::drawHeadDressKind(c, g, HeadDress::Veil, colour); break;
    case Hat::FlowerVeil: figure::drawHeadDressKind(c, g, HeadDress::FlowerVeil, colour); break;
    case Hat::PlumedCap: figure::drawHeadDressKind(c, g, HeadDress::PlumedCap, colour); break;
    case Hat::WideHat: {
        c.fillEllipse(x, top + r * 0.3, r * 1.9, r * 0.32, colour.darker(0.1));
        c.fillRoundedRect(x - r * 0.75, top - r * 0.5, r * 1.5, r * 0.85, r * 0.35, colour);
        c.strokeRoundedRect(x - r * 0.75, top - r * 0.5, r * 1.5, r * 0.85, r * 0.35, cocoa, kLine * 0.8);
        c.fillRoundedRect(x - r * 0.75, top + r * 0.05, r * 1.5, r * 0.16, 4, berry);
        c.line(x + r * 0.5, top + r * 0.1, x + r * 1.1, top - r * 0.7, coral, r * 0.1);
        break;
    }
    case Hat::Crown: {
        cairo_new_path(cr);
        double base = top + r * 0.2;
        cairo_move_to(cr, x - r * 0.72, base);
        // Five points 0.36 r apart span -0.72 r to 0.72 r. Even ones rise 0.75 r above the base
        // and odd ones 0.45 r, with dips to 0.3 r halfway between. The check i < 4 leaves out the
        // dip after the last point, which would lie beyond the right edge.
        for (int i = 0; i <= 4; ++i) {
            double px = x - r * 0.72 + i * r * 0.36;
            cairo_line_to(cr, px, base - r * (i % 2 ? 0.45 : 0.75));
            if (i < 4) cairo_line_to(cr, px + r * 0.18, base - r * 0.3);
        }
        cairo_line_to(cr, x + r * 0.72, base);
        cairo_close_path(cr);
        fillAndStroke(c, kGold, cocoa, kLine);
        c.fillRoundedRect(x - r * 0.74, base - r * 0.18, r * 1.48, r * 0.22, 4, kGold.darker(0.1));
        // Steps of two put the pearls on the three tall points, slightly above their tips (0.8 r
        // against 0.75 r).
        for (int i = 0; i <= 4; i += 2) c.fillCircle(x - r * 0.72 + i * r * 0.36, base - r * 0.8, r * 0.09, white);
        c.fillCircle(x, base - r * 0.08, r * 0.1, berry);
        c.fillCircle(x - r * 0.4, base - r * 0.08, r * 0.07, sky);
        c.fillCircle(x + r * 0.4, base - r * 0.08, r * 0.07, sky);
        break;
    }
    case Hat::Circlet:
        c.fillRoundedRect(x - r * 0.85, y - r * 0.72, r * 1.7, r * 0.12, 4, kGold);
        c.fillCircle(x, y - r * 0.68, r * 0.12, colour);
        c.strokeCircle(x, y - r * 0.68, r * 0.12, cocoa, 2);
        break;
    case Hat::Mortarboard: {
        // The cap is painted before the board, whose lower corner at 0.3 r below `top` then
        // overlaps its front.
        c.fillRoundedRect(x - r * 0.75, top - r * 0.05, r * 1.5, r * 0.45, r * 0.15, Color::hex(0x2a2a3a));
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 1.3, top - r * 0.05);
        cairo_line_to(cr, x, top - r * 0.45);
        cairo_line_to(cr, x + r * 1.3, top - r * 0.05);
        cairo_line_to(cr, x, top + r * 0.3);
        cairo_close_path(cr);
        fillAndStroke(c, Color::hex(0x2a2a3a), cocoa, kLine);
        c.line(x, top - r * 0.05, x + r * 1.0, top + r * 0.15, kGold, 4);
        c.line(x + r * 1.0, top + r * 0.15, x + r * 1.0, top + r * 0.8, kGold, 6);
        c.fillEllipse(x + r * 1.0, top + r * 0.85, r * 0.1, r * 0.16, kGold);
        break;
    }
    case Hat::Helmet:
    case Hat::PlumedHelmet: {
        // Both helmets share the code below; the plume is the one difference and is drawn before
        // the metal. It is also the part that takes `colour`.
        if (hat == Hat::PlumedHelmet) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, top - r * 0.2);
            cairo_curve_to(cr, x + r * 0.2, top - r * 1.3, x + r * 1.2, top - r * 1.3, x + r * 1.5, top - r * 0.3);
            cairo_curve_to(cr, x + r * 1.0, top - r * 0.8, x + r * 0.4, top - r * 0.6, x, top - r * 0.2);
            fillAndStroke(c, colour, cocoa, kLine);
        }
        cairo_new_path(cr);
        // The half circle is closed by an edge 0.25 r above the head's centre, so the face stays
        // open. The gold band that follows spans 0.45 r to 0.23 r above the centre and covers that
        // edge.
        cairo_arc(cr, x, y - r * 0.1, r * 1.1, M_PI * 1.0, M_PI * 2.0);
        cairo_line_to(cr, x + r * 1.1, y - r * 0.25);
        cairo_line_to(cr, x - r * 1.1, y - r * 0.25);
        cairo_close_path(cr);
        fillAndStroke(c, kSteel, cocoa, kLine);
        c.fillRoundedRect(x - r * 1.15, y - r * 0.45, r * 2.3, r * 0.22, 4, kGold);
        c.line(x, top - r * 0.05, x, y - r * 0.45, ash, 5);
        c.fillEllipse(x - r * 0.45, y - r * 0.75, r * 0.25, r * 0.1, white.withAlpha(0.6));
        break;
    }
    case Hat::Wimple: {
        // The white band of the coif round her face, the dark veil's crown above it.
        cairo_new_path(cr);
        // The band is an outer arc drawn one way and an inner arc drawn back the other way, closed
        // into a ring segment. The inner radius leaves the face, painted earlier, showing through
        // the middle.
        cairo_arc(cr, x, y - r * 0.05, r * 1.18, M_PI * 1.0, M_PI * 2.0);
        cairo_arc_negative(cr, x, y - r * 0.05, r * 0.95, M_PI * 2.0, M_PI * 1.0);
        cairo_close_path(cr);
        fillAndStroke(c, white, cocoa, kLine * 0.8);
        cairo_new_path(cr);
        cairo_arc(cr, x, y - r * 0.15, r * 1.22, M_PI * 1.05, M_PI * 1.95);
        cairo_arc_negative(cr, x, y - r * 0.05, r * 1.18, M_PI * 1.95, M_PI * 1.05);
        cairo_close_path(cr);
        fillAndStroke(c, Color::hex(0x3a3440), cocoa, kLine * 0.8);
        break;
    }
    case Hat::Hood: {
        cairo_new_path(cr);
        // The arc covers a little more than the upper half, so the rim comes down past the middle
        // of the face at both sides. The inner radius of 1.02 r keeps it just outside the head.
        // The cloth behind was already drawn by drawHatBack.
        cairo_arc(cr, x, y - r * 0.1, r * 1.25, M_PI * 0.95, M_PI * 2.05);
        cairo_arc_negative(cr, x, y - r * 0.1, r * 1.02, M_PI * 2.05, M_PI * 0.95);
        cairo_close_path(cr);
        fillAndStroke(c, colour, cocoa, kLine);
        break;
    }
    case Hat::Kerchief:
    case Hat::CoinScarf: {
        cairo_new_path(cr);
        // Both scarves share this cloth and differ in trim. The curves form a crescent: at the
        // middle the upper edge is about 1.06 r above the head's centre (0.2 / 4 + 1.35 * 3 / 4)
        // and the lower edge about 0.46 r, which leaves the brow free.
        cairo_move_to(cr, x - r * 1.1, y - r * 0.2);
        cairo_curve_to(cr, x - r * 1.0, top - r * 0.3, x + r * 1.0, top - r * 0.3, x + r * 1.1, y - r * 0.2);
        cairo_curve_to(cr, x + r * 0.6, y - r * 0.55, x - r * 0.6, y - r * 0.55, x - r * 1.1, y - r * 0.2);
        cairo_close_path(cr);
        fillAndStroke(c, colour, cocoa, kLine);
        if (hat == Hat::Kerchief) {
            for (int i = 0; i < 5; ++i) c.fillCircle(x - r * 0.6 + i * r * 0.3, top + r * 0.25 + (i % 2) * r * 0.15, r * 0.07, white);
            c.fillEllipse(x + r * 1.2, y - r * 0.3, r * 0.2, r * 0.14, colour.darker(0.1));
            c.line(x + r * 1.2, y - r * 0.3, x + r * 1.45, y + r * 0.1, colour.darker(0.1), r * 0.14);
        } else {
            for (int i = 0; i < 9; ++i) {
                double px = x - r * 0.95 + i * r * 0.24, py = y - r * 0.42 + std::abs(i - 4) * -r * 0.03;
                c.line(px, py, px, py + r * 0.14, kGold.darker(0.2), 2);
                c.fillCircle(px, py + r * 0.2, r * 0.07, kGold);
            }
        }
        break;
    }
    case Hat::Bandana:
        c.fillRoundedRect(x - r * 1.05, y - r * 0.72, r * 2.1, r * 0.26, r * 0.1, colour);
        c.strokeRoundedRect(x - r * 1.05, y - r * 0.72, r * 2.1, r * 0.26, r * 0.1, cocoa, kLine * 0.8);
        c.line(x + r * 1.0, y - r * 0.6, x + r * 1.5, y - r * 0.2, colour, r * 0.16);
        c.line(x + r * 1.0, y - r * 0.6, x + r * 1.6, y - r * 0.5, colour, r * 0.16);
        break;
    case Hat::ChefHat:
        c.fillRoundedRect(x - r * 0.7, top - r * 0.1, r * 1.4, r * 0.5, r * 0.1, white);
        c.strokeRoundedRect(x - r * 0.7, top - r * 0.1, r * 1.4, r * 0.5, r * 0.1, ash, kLine * 0.8);
        for (int i = -1; i <= 1; ++i) {
            // The comparison i == 0 counts as 1 or 0, so the middle puff alone is lifted by 0.2 r.
            c.fillCircle(x + i * r * 0.45, top - r * 0.55 - (i == 0) * r * 0.2, r * 0.5, white);
            c.strokeCircle(x + i * r * 0.45, top - r * 0.55 - (i == 0) * r * 0.2, r * 0.5, ash, kLine * 0.7);
        }
        // This plain white patch is painted last to hide the puffs' lower outlines and the band's
        // upper edge, so that the hat reads as one piece. Moved before the loop, it would leave
        // those lines visible.
        c.fillRoundedRect(x - r * 0.66, top - r * 0.4, r * 1.32, r * 0.4, r * 0.1, white);
        break;
    case Hat::Beret:
        c.fillEllipse(x - r * 0.2, top + r * 0.05, r * 1.1, r * 0.42, colour);
        cairo_new_path(cr);
        // A unit circle under a stretched scale gives the ellipse. The scale is undone before
        // stroking because cairo keeps the path but measures the pen by the scale in force at the
        // stroke; stroked earlier, the outline would be thicker at the sides than at top and
        // bottom.
        cairo_save(cr);
        cairo_translate(cr, x - r * 0.2, top + r * 0.05);
        cairo_scale(cr, r * 1.1, r * 0.42);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setLine(c, cocoa, kLine);
        cairo_stroke(cr);
        c.line(x - r * 0.2, top - r * 0.35, x - r * 0.1, top - r * 0.55, cocoa, 5);
        break;
    case Hat::StrawHat:
        c.fillEllipse(x, top + r * 0.35, r * 1.85, r * 0.35, honey.lighter(0.1));
        c.fillRoundedRect(x - r * 0.7, top - r * 0.35, r * 1.4, r * 0.75, r * 0.35, honey.lighter(0.1));
        c.strokeRoundedRect(x - r * 0.7, top - r * 0.35, r * 1.4, r * 0.75, r * 0.35, cocoa, kLine * 0.8);
        c.fillRoundedRect(x - r * 0.7, top + r * 0.1, r * 1.4, r * 0.2, 4, colour);
        for (int i = 0; i < 6; ++i) c.line(x - r * 1.6 + i * r * 0.6, top + r * 0.35, x - r * 1.4 + i * r * 0.6, top + r * 0.5, honey.darker(0.2), 2);
        break;
    case Hat::StarHat: {
        c.fillEllipse(x, top + r * 0.3, r * 1.45, r * 0.26, colour.darker(0.15));
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.85, top + r * 0.3);
        // The cone ends 2 r above `top`, and the last star, at 2.05 r, covers its tip. Such
        // heights are what the room above the figure on the private canvas is for.
        cairo_line_to(cr, x, top - r * 2.0);
        cairo_line_to(cr, x + r * 0.85, top + r * 0.3);
        cairo_close_path(cr);
        fillAndStroke(c, colour, cocoa, kLine);
        drawStar(c, x, top - r * 0.4, r * 0.22, kGold, cocoa, 5);
        drawStar(c, x - r * 0.3, top + r * 0.05, r * 0.12, white, white, 5);
        drawStar(c, x + r * 0.2, top - r * 1.1, r * 0.12, white, white, 5);
        drawStar(c, x, top - r * 2.05, r * 0.2, kGold, cocoa, 5);
        break;
    }
    case Hat::TopHat:
        c.fillEllipse(x, top + r * 0.25, r * 1.3, r * 0.22, Color::hex(0x22222e));
        c.fillRoundedRect(x - r * 0.72, top - r * 1.15, r * 1.44, r * 1.4, r * 0.12, Color::hex(0x2a2a38));
        c.strokeRoundedRect(x - r * 0.72, top - r * 1.15, r * 1.44, r * 1.4, r * 0.12, cocoa, kLine);
        c.fillRoundedRect(x - r * 0.72, top - r * 0.15, r * 1.44, r * 0.28, 3, colour);
        break;
    case Hat::Wreath:
        for (int i = 0; i < 9; ++i) {
            // Nine leaves follow the head's outline from 1.05 pi to 1.95 pi (1.05 + 8 * 0.1125),
            // that is, over the top from side to side.
            double a = M_PI * (1.05 + i * 0.1125);
            double px = x + std::cos(a) * r * 1.0, py = y - r * 0.05 + std::sin(a) * r * 1.0;
            c.fillEllipse(px, py, r * 0.2, r * 0.13, leaf);
            if (i % 2 == 0) {
                // Flowers sit on the even leaves. Of these, 2 and 6 leave a remainder by 4 and
                // take `colour`, while 0, 4 and 8 are white.
                c.fillCircle(px, py, r * 0.14, i % 4 ? colour : white);
                c.strokeCircle(px, py, r * 0.14, cocoa, 2);
            }
        }
        break;
    case Hat::Goggles:
        // The strap goes down first so that the lenses lie over it.
        c.fillRoundedRect(x - r * 1.05, y - r * 0.78, r * 2.1, r * 0.16, 4, kWood.darker(0.2));
        for (int s = -1; s <= 1; s += 2) {
            c.fillCircle(x + s * r * 0.38, y - r * 0.72, r * 0.27, kGold.darker(0.2));
            c.fillCircle(x + s * r * 0.38, y - r * 0.72, r * 0.19, sky.lighter(0.35));
            c.strokeCircle(x + s * r * 0.38, y - r * 0.72, r * 0.27, cocoa, kLine * 0.8);
        }
        break;
    case Hat::Mitre: {
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.7, top + r * 0.25);
        cairo_curve_to(cr, x - r * 0.8, top - r * 0.6, x - r * 0.3, top - r * 1.2, x, top - r * 1.5);
        cairo_curve_to(cr, x + r * 0.3, top - r * 1.2, x + r * 0.8, top - r * 0.6, x + r * 0.7, top + r * 0.25);
        cairo_close_path(cr);
        fillAndStroke(c, white, cocoa, kLine);
        c.line(x, top - r * 1.3, x, top + r * 0.2, kGold, r * 0.16);
        c.line(x - r * 0.35, top - r * 0.55, x + r * 0.35, top - r * 0.55, kGold, r * 0.16);
        c.fillRoundedRect(x - r * 0.72, top + r * 0.05, r * 1.44, r * 0.22, 3, kGold);
        break;
    }
    }
}

void drawFaceWear(Canvas& c, const Geometry& g, FaceWear wear) {
    // Placed from faceY, the centre on which drawFigure lays the face, and not from headY as hats
    // are. It must be drawn after the face, or the face would cover it.
    double x = g.cx, y = g.faceY, r = g.r;
    switch (wear) {
    case FaceWear::None: break;
    case FaceWear::Glasses:
        for (int s = -1; s <= 1; s += 2) c.strokeCircle(x + s * r * 0.36, y + r * 0.05, r * 0.25, cocoa, 4);
        c.line(x - r * 0.12, y, x + r * 0.12, y, cocoa, 4);
        break;
    case FaceWear::Mask: {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.85, y - r * 0.15);
        cairo_curve_to(cr, x - r * 0.4, y - r * 0.35, x + r * 0.4, y - r * 0.35, x + r * 0.85, y - r * 0.15);
        cairo_curve_to(cr, x + r * 0.8, y + r * 0.35, x + r * 0.2, y + r * 0.3, x, y + r * 0.15);
        cairo_curve_to(cr, x - r * 0.2, y + r * 0.3, x - r * 0.8, y + r * 0.35, x - r * 0.85, y - r * 0.15);
        cairo_close_path(cr);
        // Under the even-odd rule the two circles added to the mask's outline count as holes, so
        // the eyes painted earlier stay visible.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        for (int s = -1; s <= 1; s += 2) {
            // A new sub-path stops cairo from joining the previous point to the start of the
            // circle with a line, which would add a stray edge to the mask.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + s * r * 0.36, y + r * 0.02, r * 0.16, 0, 2 * M_PI);
        }
        fillAndStroke(c, Color::hex(0x26222e), cocoa, kLine * 0.8);
        // The fill rule stays set on the canvas until it is changed, so it is put back here for
        // the shapes drawn later, which rely on the ordinary rule.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        c.line(x + r * 0.85, y - r * 0.12, x + r * 1.3, y + r * 0.2, Color::hex(0x26222e), r * 0.1);
        break;
    }
    }
}

// Behind her: a train on the floor, a traveller's pack.
void drawBackExtras(Canvas& c, const Geometry& g, const Costume& k) {
    cairo_t* cr = c.cr();
    // Sizes follow the body's measure, with the head's radius standing in when `body` is not above
    // zero. drawFrontExtras and drawFigure choose the same way, so the three should change
    // together.
    double x = g.cx, r = g.body > 0 ? g.body : g.r;
    // A fully transparent train colour means that there is no train.
    if (k.train.a > 0) {
        cairo_new_path(cr);
        // It sweeps out to the picture's right, away from anyone standing at her side.
        cairo_move_to(cr, x + r * 0.6, g.waistY);
        cairo_curve_to(cr, x + r * 1.6, g.hemY, x + r * 2.6, g.feetY - r * 0.4, x + r * 3.0, g.feetY + 4);
        cairo_line_to(cr, x - r * 1.0, g.feetY + 4);
        cairo_line_to(cr, x - r * 0.6, g.waistY);
        cairo_close_path(cr);
        fillAndStroke(c, k.train, cocoa, kLine);
        for (int i = 0; i < 6; ++i) c.fillCircle(x - r * 0.4 + i * r * 0.6, g.feetY - 6, r * 0.1, i % 2 ? white : k.train.darker(0.1));
    }
    if (k.backpack) {
        // The pack takes three quarters of the distance from shoulder to hem, so it shortens with
        // the clothes. Hair and body are painted over it later, which leaves its edges showing.
        // The flap comes second, to overlap the top of the bag.
        c.fillRoundedRect(x - r * 0.9, g.shoulderY - r * 0.1, r * 1.8, (g.hemY - g.shoulderY) * 0.75, r * 0.3, kWood);
        c.strokeRoundedRect(x - r * 0.9, g.shoulderY - r * 0.1, r * 1.8, (g.hemY - g.shoulderY) * 0.75, r * 0.3, cocoa, kLine);
        c.fillRoundedRect(x - r * 1.0, g.shoulderY - r * 0.4, r * 2.0, r * 0.45, r * 0.2, leaf.darker(0.2));
        c.strokeRoundedRect(x - r * 1.0, g.shoulderY - r * 0.4, r * 2.0, r * 0.45, r * 0.2, cocoa, kLine * 0.8);
    }
}

// Over the clothes: a measuring tape, a sword belt.
void drawFrontExtras(Canvas& c, const Geometry& g, const Costume& k) {
    cairo_t* cr = c.cr();
    double x = g.cx, r = g.body > 0 ? g.body : g.r;
    if (k.tape) {
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + s * r * 0.22, g.shoulderY - 2);
            cairo_curve_to(cr, x + s * r * 0.45, g.shoulderY + r * 0.4, x + s * r * 0.35, g.waistY - r * 0.4, x + s * r * 0.3, g.waistY + r * 0.2);
            setLine(c, cocoa, r * 0.17);
            // Preserving the path lets the same curve be stroked twice, dark at 0.17 r and then
            // yellow at 0.12 r, which leaves a thin dark edge. The second stroke uses the path up,
            // so the other side starts afresh.
            cairo_stroke_preserve(cr);
            setLine(c, honey, r * 0.12);
            cairo_stroke(cr);
        }
        // The marks go on the left-hand strip alone, from 0.3 r to 1.4 r below the shoulder (0.3 +
        // 5 * 0.22).
        for (int i = 0; i < 6; ++i) c.line(x - r * 0.42, g.shoulderY + r * (0.3 + i * 0.22), x - r * 0.34, g.shoulderY + r * (0.3 + i * 0.22), cocoa, 2);
    }
    if (k.belt) {
        c.line(x - r * 0.5, g.waistY - r * 0.15, x + r * 0.55, g.waistY + r * 0.35, kWood.darker(0.3), r * 0.14);
        cairo_save(cr);
        // The origin moves to the lower end of the belt, so scabbard and hilt are drawn upright
        // around (0, 0) and turned as one. At -0.35 radians, about 20 degrees, the scabbard's end
        // swings to the picture's right: 1.9 r down becomes roughly 0.65 r across and 1.8 r down.
        cairo_translate(cr, x + r * 0.55, g.waistY + r * 0.35);
        cairo_rotate(cr, -0.35);
        c.fillRoundedRect(-r * 0.1, 0, r * 0.2, r * 1.9, r * 0.08, kWood.darker(0.35));
        c.strokeRoundedRect(-r * 0.1, 0, r * 0.2, r * 1.9, r * 0.08, cocoa, kLine * 0.7);
        c.line(-r * 0.3, 0, r * 0.3, 0, kGold, r * 0.1);
        c.line(0, 0, 0, -r * 0.5, cocoa, r * 0.12);
        cairo_restore(cr);
    }
}

}  // namespace

// Gives a starting costume with the character's own outfit and leaves the other fields at their
// defaults. It is returned by value, so a caller can go on to change the pose, hat or props of its
// own copy.
Costume asThemselves(int character) {
    Costume k;
    k.character = character;
    k.outfit = figure::characterOutfit(character);
    return k;
}

// Paints the figure at its natural size on a private canvas, from back to front, and then lays it
// into the scene scaled, with the feet at (x, feetY) and the head's top `height` above them. Hats
// and raised props reach beyond `height`, since they are not counted in it.
void drawFigure(Canvas& c, const PictureContext& data, const Costume& k, double x, double feetY, double height) {
    using namespace figure;
    // A local copy, so the change for standing on points below stays within this one drawing.
    Geometry g = geometryOf(data, k.character, k.age);
    Look look = lookOf(k.character, k.age);
    // A negative hairStyle means the character's own hair. Other values are cast as they are and
    // so must be valid HairStyle numbers.
    HairStyle style = k.hairStyle >= 0 ? static_cast<HairStyle>(k.hairStyle) : look.style;
    bool hidesHair = k.hat == Hat::Wimple || k.hat == Hat::Hood;
    if (k.pose.onPoints) {  // on her toes she stands a little taller
        // Larger y is lower, so this moves the feet down and lengthens the figure. The 14 also
        // counts in `natural` below, so the finished figure still measures `height` and the rest
        // of her comes out very slightly smaller.
        g.feetY += 14;
    }

    Canvas figureCanvas(kCanvasWidth, kCanvasHeight);
    Canvas& f = figureCanvas;
    // The shift stays in force for the whole drawing, so the helpers can use Geometry's
    // coordinates as they are. The final draw works on the whole canvas and has to add the offsets
    // itself.
    cairo_translate(f.cr(), kOffsetX, kOffsetY);
    // From here the order of calls is the order of layers, with later ones covering earlier ones:
    // things behind her, body, things over the clothes, front hair, face, face wear, hat, held
    // things. Moving a call changes what hides what.
    drawBackExtras(f, g, k);
    drawHatBack(f, g, k.hat, k.hatColour);
    if (!hidesHair) drawHair(f, g, style, look.hair, HairLayer::Back, 0);
    drawBody(f, g, look, k.outfit, k.pose);
    drawFrontExtras(f, g, k);
    // A hood covers the back hair but still shows the front locks, which its rim then overlaps. A
    // wimple hides both layers.
    if (!hidesHair || k.hat == Hat::Hood) drawHair(f, g, style, look.hair, HairLayer::Front, 0);
    if (k.character != kDaughter) characterExtras(f, g, k.character, k.age);
    // The face is drawn on a small canvas of its own and laid on with its middle at (cx, faceY).
    // It comes after the front hair, so opaque parts of it cover the hair.
    Canvas face(kFaceWidth, kFaceHeight);
    drawFace(face, look, k.expression, look.eyes);
    f.draw(face, g.cx - kFaceWidth / 2.0, g.faceY - kFaceHeight / 2.0);
    drawFaceWear(f, g, k.faceWear);
    drawHat(f, g, k.hat, k.hatColour);
    // Held things over the hands, then the fingers closed over the grip.
    const double u = (g.body > 0 ? g.body : g.r) * 0.45;
    for (int side = -1; side <= 1; side += 2) {
        Prop prop = side < 0 ? k.left : k.right;
        // An empty hand is skipped altogether, which keeps the hand that drawBody painted free of
        // the extra fist below.
        if (prop == Prop::None) continue;
        double hx, hy;
        // The position comes from the same geometry and pose that drawBody was given, so the prop
        // follows the arm. A pose changed between the two calls would leave it floating beside the
        // hand.
        handPoint(g, k.pose, side, hx, hy);
        drawProp(f, prop, hx, hy, side, u);
        double hr = (g.body > 0 ? g.body : g.r) * 0.13;
        f.fillCircle(hx, hy, hr, look.skin);
        f.strokeCircle(hx, hy, hr, cocoa, kLine * 0.7);
    }

    // The figure's own height: from the top of the head to the feet.
    double natural = g.feetY - (g.headY - g.r * 1.05);
    // Brings the natural height to the one asked for: a natural height of 800 and a `height` of
    // 400 give 0.5. `natural` must be above zero, so the feet have to lie below the top of the
    // head.
    double scale = height / natural;
    // Works back from the feet to the canvas corner. With scale 0.5, g.cx 280 and x 300, the feet
    // are (220 + 280) * 0.5 = 250 from the canvas's left edge, so the canvas is placed at 50. The
    // vertical place is found the same way from feetY.
    c.draw(figureCanvas, x - (kOffsetX + g.cx) * scale, feetY - (kOffsetY + g.feetY) * scale, scale);
}

}  // namespace costume
}  // namespace pic
