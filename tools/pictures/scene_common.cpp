// Shared scene pieces: list reading, scenery shapes and storybook people; see scene_common.h.
// This file registers no pictures itself. Depends on Canvas, Style, Registry and cairo.
#include "scene_common.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "eng/Log.h"

namespace pic {
namespace scene {

using namespace palette;

// ------------------------------------------------------------------------------- data

std::vector<int> numbersOf(const PictureContext& data, const std::string& list, const std::vector<int>& fallback) {
    // The fallback is used in two cases: the list is absent, or it is present but none of its
    // entries survives the checks below. Callers therefore get an empty vector only when the
    // fallback itself is empty.
    if (!data.has(list)) return fallback;
    std::vector<int> out;
    for (const std::string& text : data.read(list).asStrings()) {
        char* end = nullptr;
        long n = std::strtol(text.c_str(), &end, 10);
        // strtol leaves end on the first character it did not use, so "abc" and "" fail the first
        // test and "12a" the second, while leading blanks as in " 12" still pass. Numbers too big
        // for a long come back as the type's limits, which the range test rejects. The upper limit
        // also keeps the casts to int below lossless.
        if (end == text.c_str() || *end != '\0' || n <= 0 || n > 100000) {
            eng::log("pictures: " + list + ": \"" + text + "\" is not a picture number");
            continue;
        }
        // A repeated number is dropped and the first position counts, so "3", "7", "3" becomes 3,
        // 7. The order of the list is kept.
        if (std::find(out.begin(), out.end(), static_cast<int>(n)) == out.end()) out.push_back(static_cast<int>(n));
    }
    return out.empty() ? fallback : out;
}

// Builds one map from both lists by plain assignment, so a number found more than once keeps the
// group written last: a higher age beats a lower one within a list, and Clothes_out.plist beats
// Clothes.plist. A number under clothes_3 in the first and clothes_1 in the second ends up as 1.
std::map<int, int> clothesAgeGroups(const PictureContext& data) {
    std::map<int, int> out;
    for (const char* list : {"Clothes.plist", "Clothes_out.plist"}) {
        if (!data.has(list)) continue;
        eng::Dictionary root = data.readDictionary(list);
        for (int age = 1; age <= 3; ++age) {
            for (const auto& entry : root.get("clothes_" + std::to_string(age)).asDictionary()) {
                // atoi is looser than the parsing in numbersOf: it takes the leading digits, so a
                // key "12b" counts as 12. A key with no leading number gives 0, which the test
                // below skips together with negative ones.
                int number = std::atoi(entry.first.c_str());
                if (number <= 0) {
                    eng::log(std::string("pictures: ") + list + ": clothes key \"" + entry.first + "\" is not a number");
                    continue;
                }
                out[number] = age;
            }
        }
    }
    return out;
}

// Counts the entries of the array stored under key. A missing file and an empty array both give 4,
// so the result is never 0 and can be used as a divisor or a loop limit.
int coloursOffered(const PictureContext& data, const char* key) {
    if (!data.has("Wardrobe.plist")) return 4;
    size_t n = data.readDictionary("Wardrobe.plist").get(key).asArray().size();
    return n == 0 ? 4 : static_cast<int>(n);
}

// Unlike numbersOf, this neither filters nor falls back: a missing list gives an empty vector, and
// entries come back as read, duplicates and empty strings included.
std::vector<std::string> textsOf(const PictureContext& data, const std::string& list) {
    if (!data.has(list)) return {};
    return data.read(list).asStrings();
}

// ------------------------------------------------------------------------------- helpers

uint32_t mix(uint32_t v) {
    // Scrambles the bits so that neighbouring inputs, such as seed * 53 + i for successive i, give
    // unrelated outputs. Each step can be undone in 32-bit wrapping arithmetic, since both
    // multipliers are odd, so different inputs never collide. Nothing here is random: the same
    // seed repeats the same picture. An input of 0 stays 0.
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

// Alpha is blended like the colour channels. t is not clamped: 0 gives a, 1 gives b, and values
// outside that range run past the two colours. A channel going from 0.2 to 0.8 at t = 0.25 gives
// 0.35.
Color blend(Color a, Color b, double t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The colour, width, cap and join stay set on the cairo context after the call. Because it
// replaces the current colour, a shape has to be filled before this is called for its outline.
// Round caps lengthen an open line by half its width at each end.
void setLine(Canvas& c, Color color, double width) {
    c.setColor(color);
    cairo_set_line_width(c.cr(), width);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
}

// Works on the path the caller has already built. The fill must preserve that path, or nothing
// would be left to stroke; the stroke then uses it up. The edge is centred on the path, so half
// its width covers the fill.
void fillAndStroke(Canvas& c, Color fill, Color edge, double width) {
    c.setColor(fill);
    cairo_fill_preserve(c.cr());
    setLine(c, edge, width);
    cairo_stroke(c.cr());
}

// ------------------------------------------------------------------------------- scenery

void verticalGradient(Canvas& c, double x, double y, double w, double h, Color top, Color bottom) {
    cairo_t* cr = c.cr();
    // The gradient axis has no horizontal extent, so the colour depends on height alone and x and
    // w only set the rectangle that is filled.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this gives up only the local
    // one. Leaving it out would leak a pattern on each call.
    cairo_pattern_destroy(g);
}

// Draws one ridge as a closed shape that runs down to the bottom of the canvas, so several calls
// should go from the farthest ridge to the nearest, each covering the foot of the one before.
void hills(Canvas& c, double base, double amplitude, double waves, double phase, Color fill) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 48; ++i) {
        double x = w * i / 48.0;
        // The first wave lifts the ridge by 0 to amplitude, and the smaller one adds up to a
        // quarter of amplitude either way, out of step so that the humps differ. The ridge thus
        // stays between base - 1.25 * amplitude and base + 0.25 * amplitude: base 600 and
        // amplitude 80 give 500 to 620.
        double y = base - amplitude * (0.5 + 0.5 * std::sin(phase + waves * 2 * M_PI * x / w)) -
                   amplitude * 0.25 * std::sin(phase * 1.7 + waves * 5.1 * x / w);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    c.setColor(fill);
    cairo_fill_preserve(cr);
    setLine(c, fill.darker(0.18), 3);
    cairo_stroke(cr);
}

// The wide ellipse makes the flat underside and the three circles the puffs. They are painted one
// by one, so with alpha below 1 the overlaps look denser than the rest. The shape spans 1.1 s to
// each side, 0.7 s up and 0.53 s down from the centre.
void cloud(Canvas& c, double cx, double cy, double s, double alpha) {
    Color white = palette::white.withAlpha(alpha);
    c.fillEllipse(cx, cy + s * 0.15, s * 1.1, s * 0.38, white);
    c.fillCircle(cx - s * 0.45, cy, s * 0.38, white);
    c.fillCircle(cx + s * 0.05, cy - s * 0.2, s * 0.5, white);
    c.fillCircle(cx + s * 0.55, cy + s * 0.02, s * 0.34, white);
}

// x is the middle of the trunk and groundY its foot. The trunk goes first because its top, 0.9 s
// up, must disappear under the crown. The whole tree is about 1.87 s tall, so s = 100 gives 187.
void tree(Canvas& c, double x, double groundY, double s, Color leaves) {
    c.fillRoundedRect(x - s * 0.12, groundY - s * 0.9, s * 0.24, s * 0.9, s * 0.06, caramel.darker(0.2));
    double cy = groundY - s * 1.15;
    c.fillCircle(x - s * 0.35, cy + s * 0.1, s * 0.42, leaves.darker(0.08));
    c.fillCircle(x + s * 0.35, cy + s * 0.1, s * 0.42, leaves.darker(0.08));
    c.fillCircle(x, cy - s * 0.22, s * 0.5, leaves);
    c.fillCircle(x - s * 0.12, cy - s * 0.36, s * 0.18, leaves.lighter(0.25));
}

void pine(Canvas& c, double x, double groundY, double s, Color leaves) {
    cairo_t* cr = c.cr();
    c.fillRoundedRect(x - s * 0.08, groundY - s * 0.35, s * 0.16, s * 0.35, 2, caramel.darker(0.3));
    for (int i = 0; i < 3; ++i) {
        // Each tier sits lower and is wider than the last, and starts above the previous tier's
        // lower edge so that it overlaps it. For s = 100 the tiers span 150 to 75, 115 to 45 and
        // 80 to 15 above the ground, which leaves the lowest 15 of the trunk showing.
        double top = groundY - s * (1.5 - i * 0.35), bottom = groundY - s * (0.75 - i * 0.3);
        double half = s * (0.32 + i * 0.12);
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
        c.setColor(i % 2 ? leaves.darker(0.1) : leaves);
        cairo_fill(cr);
    }
}

// Here x is the left edge of the wall, not the centre as for tree and pine. The roof reaches 0.1 w
// past each side and rises 0.5 w above the wall: w = 200 and h = 150 need a space 240 wide and 250
// tall, outlines aside.
void house(Canvas& c, double x, double groundY, double w, double h, Color wall, Color roof, bool lit) {
    cairo_t* cr = c.cr();
    double lw = std::max(2.0, w * 0.03);
    c.fillRoundedRect(x, groundY - h, w, h, w * 0.04, wall);
    c.strokeRoundedRect(x, groundY - h, w, h, w * 0.04, cocoa, lw);
    cairo_new_path(cr);
    // The eaves lie 2 below the top of the wall, so the roof laps over it and no gap shows between
    // them.
    cairo_move_to(cr, x - w * 0.1, groundY - h + 2);
    cairo_line_to(cr, x + w / 2, groundY - h - w * 0.5);
    cairo_line_to(cr, x + w * 1.1, groundY - h + 2);
    cairo_close_path(cr);
    fillAndStroke(c, roof, cocoa, lw);
    Color glass = lit ? honey.lighter(0.3) : sky.lighter(0.35);
    // The window takes both its sides from w and so stays square whatever the height of the house;
    // only its position follows h.
    double ww = w * 0.24;
    c.fillRoundedRect(x + w * 0.14, groundY - h * 0.72, ww, ww, ww * 0.2, glass);
    c.strokeRoundedRect(x + w * 0.14, groundY - h * 0.72, ww, ww, ww * 0.2, cocoa, lw * 0.8);
    c.fillRoundedRect(x + w * 0.58, groundY - h * 0.55, w * 0.26, h * 0.55, w * 0.1, caramel);
    c.strokeRoundedRect(x + w * 0.58, groundY - h * 0.55, w * 0.26, h * 0.55, w * 0.1, cocoa, lw * 0.8);
    c.fillCircle(x + w * 0.79, groundY - h * 0.27, lw * 0.8, honey);
}

void sun(Canvas& c, double cx, double cy, double r) {
    c.fillCircle(cx, cy, r * 1.6, honey.withAlpha(0.25));
    c.fillCircle(cx, cy, r, honey.lighter(0.2));
    c.strokeCircle(cx, cy, r, apricot, r * 0.08);
}

void moon(Canvas& c, double cx, double cy, double r) {
    c.fillCircle(cx, cy, r * 1.5, cream.withAlpha(0.15));
    c.fillCircle(cx, cy, r, cream);
    c.fillCircle(cx + r * 0.3, cy - r * 0.25, r * 0.18, paper.darker(0.08));
    c.fillCircle(cx - r * 0.35, cy + r * 0.3, r * 0.12, paper.darker(0.08));
}

// One hash per star supplies its place and size, so a seed always gives the same sky. The hash
// input is seed * 977 + i, so with more than 977 stars a seed begins to repeat the hashes of the
// next seed.
void stars(Canvas& c, uint32_t seed, int count, double x, double y, double w, double h) {
    for (int i = 0; i < count; ++i) {
        uint32_t v = mix(seed * 977 + i);
        double sx = x + (v % 1000) / 1000.0 * w, sy = y + ((v >> 10) % 1000) / 1000.0 * h;
        double r = 2 + (v >> 20) % 4;
        // With count 12, items 0, 5 and 10 become drawn stars and the other nine dots. As r runs
        // from 2 to 5, the dots have radii of 1.2 to 3.
        if (i % 5 == 0) drawStar(c, sx, sy, r * 2.2, cream, cream, 4);
        else c.fillCircle(sx, sy, r * 0.6, cream.withAlpha(0.85));
    }
}

void snow(Canvas& c, uint32_t seed, int count) {
    for (int i = 0; i < count; ++i) {
        uint32_t v = mix(seed * 131 + i);
        double x = (v % 1000) / 1000.0 * c.width(), y = ((v >> 10) % 1000) / 1000.0 * c.height();
        c.fillCircle(x, y, 2.5 + (v >> 20) % 5, white.withAlpha(0.85));
    }
}

void flowers(Canvas& c, uint32_t seed, int count, double y0, double y1) {
    const Color colours[] = {rose, honey, white, lilac, coral};
    for (int i = 0; i < count; ++i) {
        uint32_t v = mix(seed * 53 + i);
        // y0 and y1 limit the centres only. Petals reach 1.7 s beyond a centre, with s from 5 to
        // 9, so a flower can stick out of the band by up to about 15.
        double x = (v % 1000) / 1000.0 * c.width(), y = y0 + ((v >> 10) % 1000) / 1000.0 * (y1 - y0);
        double s = 5 + (v >> 20) % 5;
        Color petal = colours[(v >> 25) % 5];
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            c.fillCircle(x + std::cos(a) * s, y + std::sin(a) * s, s * 0.7, petal);
        }
        // The petals stop 0.3 s short of the centre, so this disc of 0.55 s has to come last to
        // close the hole between them.
        c.fillCircle(x, y, s * 0.55, honey.darker(0.1));
    }
}

// Paints the back wall and floor over the whole canvas, so it must come before anything that
// stands in the room. The result is the y where wall meets floor, 0.68 of the height, for callers
// to place things by: 680 on a canvas 1000 tall. outside matters only when window is true.
double room(Canvas& c, Color wall, Color floor, bool window, Color outside) {
    double w = c.width(), h = c.height();
    double floorY = h * 0.68;
    verticalGradient(c, 0, 0, w, floorY, wall.lighter(0.25), wall);
    // A soft wallpaper of dots keeps large walls from looking empty.
    for (int row = 0; row * 56 < floorY - 80; ++row)
        for (int col = 0; col * 56 < w + 56; ++col)
            c.fillCircle(col * 56 + (row % 2) * 28 + 14, row * 56 + 30, 5, wall.lighter(0.35).withAlpha(0.7));
    // Must follow the dots: their centres can lie as low as 50 above the floor line, inside this
    // strip of 90, which hides those parts. The strip runs 10 past both sides of the canvas.
    c.fillRoundedRect(-10, floorY - 90, w + 20, 90, 0, wall.darker(0.12));
    c.line(0, floorY - 90, w, floorY - 90, cocoa.withAlpha(0.6), 4);
    verticalGradient(c, 0, floorY, w, h - floorY, floor, floor.darker(0.2));
    for (int i = 0; i < 9; ++i) {
        // Squaring i / 9 widens the gaps towards the viewer, which makes the floor look as if it
        // recedes. With h = 1000 the lines start at 698 and 702, while the last is near 951.
        double y = floorY + (h - floorY) * (i / 9.0) * (i / 9.0) + 18;
        c.line(0, y, w, y, floor.darker(0.25).withAlpha(0.6), 2);
    }
    c.line(0, floorY, w, floorY, cocoa, 5);
    if (window) {
        double ww = w * 0.36, wh = h * 0.2, wx = w * 0.56, wy = h * 0.16;
        c.fillRoundedRect(wx - 12, wy - 12, ww + 24, wh + 24, 16, caramel);
        verticalGradient(c, wx, wy, ww, wh, outside.lighter(0.2), outside.lighter(0.5));
        // The cloud goes in before the glazing bars, so that they cross in front of it. The frame
        // outline and the sill follow, covering the ends of the bars.
        cloud(c, wx + ww * 0.35, wy + wh * 0.35, ww * 0.18, 0.8);
        c.line(wx + ww / 2, wy, wx + ww / 2, wy + wh, caramel, 10);
        c.line(wx, wy + wh / 2, wx + ww, wy + wh / 2, caramel, 10);
        c.strokeRoundedRect(wx - 12, wy - 12, ww + 24, wh + 24, 16, cocoa, 4);
        c.fillRoundedRect(wx - 30, wy + wh + 6, ww + 60, 22, 8, caramel.darker(0.1));
    }
    return floorY;
}

void bunting(Canvas& c, double y, double sag) {
    cairo_t* cr = c.cr();
    double w = c.width();
    setLine(c, cocoa, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, w * 0.33, y + sag, w * 0.66, y + sag, w, y);
    cairo_stroke(cr);
    const Color colours[] = {coral, honey, mint, sky, rose, lilac};
    for (int i = 0; i < 12; ++i) {
        double t = (i + 0.5) / 12.0, x = t * w;
        // This is the cord's own curve: with both control points sag lower, its drop at t is 3 *
        // sag * t * (1 - t), deepest at 0.75 * sag. With sag 80 the first flag hangs 9.6 down and
        // the sixth 59.6. If the control points above change, this has to change too, or the flags
        // come off the cord.
        double yy = y + sag * 0.75 * 4 * t * (1 - t);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 18, yy);
        cairo_line_to(cr, x + 18, yy);
        cairo_line_to(cr, x, yy + 40);
        cairo_close_path(cr);
        fillAndStroke(c, colours[i % 6], cocoa, 2);
    }
}

void lantern(Canvas& c, double cx, double cy, double s, Color glow) {
    c.fillCircle(cx, cy, s * 1.6, glow.withAlpha(0.25));
    c.fillEllipse(cx, cy, s * 0.8, s, glow);
    c.fillRoundedRect(cx - s * 0.4, cy - s * 1.1, s * 0.8, s * 0.25, 3, cocoa);
    c.fillRoundedRect(cx - s * 0.4, cy + s * 0.88, s * 0.8, s * 0.25, 3, cocoa);
    c.line(cx, cy + s * 1.1, cx, cy + s * 1.5, honey, 3);
}

void captionStrip(Canvas& c, const std::string& words, double y, double height) {
    double w = c.width();
    c.fillRoundedRect(w * 0.06, y + 5, w * 0.88, height, height / 2, cocoa.withAlpha(0.3));
    c.fillRoundedRect(w * 0.06, y, w * 0.88, height, height / 2, cream.withAlpha(0.93));
    c.strokeRoundedRect(w * 0.06, y, w * 0.88, height, height / 2, caramel, 4);
    drawHeart(c, w * 0.06 + height * 0.55, y + height / 2, height * 0.2, rose, cocoa);
    // The text box begins one height in from the strip's left end, to leave room for the heart,
    // and stops 0.6 height before the right end. With w = 1000 and height 100 the strip covers 60
    // to 940, the heart is centred on 115 and the text gets 160 to 880.
    TextStyle t = wordStyle(height * 0.4);
    c.text(words, w * 0.06 + height, y, w * 0.88 - height * 1.6, height, t);
}

// ------------------------------------------------------------------------------- people

namespace {

// Body measurements shared by handPoint and person. Both take them from measureOf, so a hand
// position worked out for a prop agrees with the arm that is drawn.
struct Build {
    double r, headY, shoulderY, hemY, footY, armLength;
};

Build measureOf(double feetY, double height, const Person& p) {
    Build b;
    // Children get a bigger head for their height, which is what makes them look young. At height
    // 400 a child's r is 68 and a grown figure's 56.
    b.r = height * (p.grown || p.man ? 0.14 : 0.17);
    b.headY = feetY - height + b.r;
    b.shoulderY = b.headY + b.r * 1.05;
    // This length runs from the shoulders right down to the feet, legs included. The hem is a
    // share of it, so a man's 0.45 ends the coat higher and shows more leg than a skirt does.
    double torso = feetY - b.shoulderY;
    b.hemY = b.shoulderY + torso * (p.man ? 0.45 : p.grown ? 0.62 : 0.55);
    b.footY = feetY - b.r * 0.12;
    b.armLength = torso * 0.42;
    return b;
}

}  // namespace

// Gives the centre of one hand, through hx and hy, so that a prop can be placed in it. side must
// be -1 for the hand at smaller x or 1 for the other, since it also scales the offsets. Arm angles
// are in radians from straight down, positive outwards on both sides: 0 hangs, M_PI / 2 is level
// and more than that is raised.
void handPoint(double x, double feetY, double height, const Person& p, int side, double& hx, double& hy) {
    Build b = measureOf(feetY, height, p);
    double a = side < 0 ? p.armLeft : p.armRight;
    double sx = x + side * b.r * 0.55, sy = b.shoulderY + b.r * 0.15;
    double lx = sx + side * std::sin(a) * b.armLength, ly = sy + std::cos(a) * b.armLength;
    // The lean turns the whole figure about its feet.
    double dx = lx - x, dy = ly - feetY;
    // The same turn that person makes with cairo_rotate about (x, feetY), so the point matches the
    // drawn hand of a leaning figure. A positive lean carries the upper body towards larger x.
    hx = x + dx * std::cos(p.lean) - dy * std::sin(p.lean);
    hy = feetY + dx * std::sin(p.lean) + dy * std::cos(p.lean);
}

void faceFeatures(Canvas& c, double cx, double cy, double r, Mood mood, Color eyes) {
    cairo_t* cr = c.cr();
    double ex = r * 0.38, ey = cy + r * 0.08, er = r * 0.17;
    double lw = std::max(1.5, r * 0.07);
    for (int side = -1; side <= 1; side += 2) {
        double x = cx + side * ex;
        switch (mood) {
        case Mood::Happy:
        case Mood::Sleepy:
            cairo_new_path(cr);
            // y grows downwards, so angles between M_PI and 2 * M_PI trace the upper half of a
            // circle. Happy eyes are therefore arches, and the sleepy ones below hang like closed
            // lids.
            if (mood == Mood::Happy) cairo_arc(cr, x, ey + er * 0.4, er * 0.8, M_PI * 1.1, M_PI * 1.9);
            else cairo_arc(cr, x, ey - er * 0.2, er * 0.8, M_PI * 0.1, M_PI * 0.9);
            setLine(c, cocoa, lw);
            cairo_stroke(cr);
            break;
        case Mood::Dizzy:
            drawCross(c, x, ey, er * 0.6, cocoa, lw);
            break;
        // Takes the remaining moods, Sad among them, with open eyes. Only here does the eyes
        // colour show; the closed and crossed eyes ignore it.
        default: {
            double ry = mood == Mood::Surprised ? er * 1.35 : er * 1.2;
            c.fillEllipse(x, ey, er, ry, cocoa);
            c.fillEllipse(x, ey + ry * 0.15, er * 0.78, ry * 0.75, eyes);
            c.fillCircle(x - er * 0.3, ey - ry * 0.35, er * 0.35, white);
            c.fillCircle(x + er * 0.3, ey + ry * 0.35, er * 0.15, white);
            break;
        }
        }
        if (mood == Mood::Sad) c.line(x - side * er * 1.2, ey - er * 2.0, x + side * er * 0.6, ey - er * 2.5, cocoa, lw);
    }
    c.fillEllipse(cx - r * 0.62, cy + r * 0.4, r * 0.16, r * 0.1, rose.withAlpha(0.6));
    c.fillEllipse(cx + r * 0.62, cy + r * 0.4, r * 0.16, r * 0.1, rose.withAlpha(0.6));
    double my = cy + r * 0.5;
    // cairo_arc draws a line from the current point if there is one, so the path is cleared before
    // the mouth to keep a stray stroke from joining it.
    cairo_new_path(cr);
    switch (mood) {
    case Mood::Surprised: c.fillEllipse(cx, my + r * 0.05, r * 0.1, r * 0.13, berry.darker(0.2)); break;
    case Mood::Sad:
        cairo_arc(cr, cx, my + r * 0.18, r * 0.14, M_PI * 1.2, M_PI * 1.8);
        setLine(c, cocoa, lw);
        cairo_stroke(cr);
        break;
    case Mood::Dizzy:
        cairo_move_to(cr, cx - r * 0.15, my);
        cairo_curve_to(cr, cx - r * 0.05, my - r * 0.08, cx + r * 0.05, my + r * 0.08, cx + r * 0.15, my);
        setLine(c, cocoa, lw);
        cairo_stroke(cr);
        break;
    default:
        cairo_arc(cr, cx, my - r * 0.06, r * 0.15, M_PI * 0.15, M_PI * 0.85);
        setLine(c, cocoa, lw);
        cairo_stroke(cr);
        break;
    }
}

// Paints back to front: falling hair, legs, arms, body, head, face, beard, top hair, then bow or
// hat. Each layer hides the joints of the one before, so the order matters. x and feetY mark the
// point between the feet.
void person(Canvas& c, double x, double feetY, double height, const Person& p) {
    cairo_t* cr = c.cr();
    Build b = measureOf(feetY, height, p);
    double r = b.r, lw = std::max(1.5, r * 0.08);
    cairo_save(cr);
    // Moving the origin to the feet, turning, and moving back lets everything below use upright
    // coordinates while the feet stay in place.
    cairo_translate(cr, x, feetY);
    cairo_rotate(cr, p.lean);
    cairo_translate(cr, -x, -feetY);

    // Hair that falls behind the shoulders.
    if (p.longHair && !p.man) {
        c.roundedRectPath(x - r * 1.05, b.headY - r * 0.2, r * 2.1, b.shoulderY - b.headY + r * (p.grown ? 1.6 : 0.9), r * 0.7);
        fillAndStroke(c, p.hair, cocoa, lw);
    }
    // Legs and shoes.
    for (int side = -1; side <= 1; side += 2) {
        // The legs begin 0.1 r above the hem, so that the body painted later covers their upper
        // ends.
        double lx = x + side * r * 0.28;
        Color leg = p.man ? p.trim.darker(0.35) : p.skin;
        c.fillRoundedRect(lx - r * 0.13, b.hemY - r * 0.1, r * 0.26, b.footY - b.hemY + r * 0.1, r * 0.1, leg);
        c.strokeRoundedRect(lx - r * 0.13, b.hemY - r * 0.1, r * 0.26, b.footY - b.hemY + r * 0.1, r * 0.1, cocoa, lw * 0.7);
        c.fillEllipse(lx + side * r * 0.08, b.footY, r * 0.24, r * 0.13, p.man ? cocoa : berry.darker(0.15));
    }
    // Arms, behind the body so that sleeves join it softly.
    for (int side = -1; side <= 1; side += 2) {
        double hx, hy;
        // The canvas is already turned by the lean, so the hands are worked out for an upright
        // copy. Passing p itself would apply the lean twice and pull the hands off the arms.
        Person upright = p;
        upright.lean = 0;
        handPoint(x, feetY, height, upright, side, hx, hy);
        double sx = x + side * r * 0.55, sy = b.shoulderY + r * 0.15;
        cairo_new_path(cr);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, hx, hy);
        // The arm is stroked twice along the same line, and the wider dark pass leaves an outline
        // around the sleeve. With r = 50 and so lw = 4 the widths are 23 and 15, which leaves 4 on
        // each side.
        setLine(c, cocoa, r * 0.3 + lw * 2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, hx, hy);
        setLine(c, p.dress, r * 0.3);
        cairo_stroke(cr);
        c.fillCircle(hx, hy, r * 0.17, p.skin);
        c.strokeCircle(hx, hy, r * 0.17, cocoa, lw * 0.7);
    }
    // Body: a bell skirt for the girls, a coat for the men.
    cairo_new_path(cr);
    if (p.man) {
        c.roundedRectPath(x - r * 0.72, b.shoulderY - r * 0.05, r * 1.44, b.hemY - b.shoulderY + r * 0.2, r * 0.3);
    } else {
        // The skirt widens from 0.52 r at the shoulders to 0.95 r or 1.05 r at the hem. The last
        // curve mirrors the first, so a change to one side has to be made to the other as well.
        double top = r * 0.52, bottom = r * (p.grown ? 1.05 : 0.95);
        cairo_move_to(cr, x - top, b.shoulderY);
        cairo_line_to(cr, x + top, b.shoulderY);
        cairo_curve_to(cr, x + top, b.shoulderY + (b.hemY - b.shoulderY) * 0.5, x + bottom, b.hemY - r * 0.3, x + bottom, b.hemY);
        cairo_curve_to(cr, x + bottom * 0.3, b.hemY + r * 0.12, x - bottom * 0.3, b.hemY + r * 0.12, x - bottom, b.hemY);
        cairo_curve_to(cr, x - bottom, b.hemY - r * 0.3, x - top, b.shoulderY + (b.hemY - b.shoulderY) * 0.5, x - top, b.shoulderY);
        cairo_close_path(cr);
    }
    // Both branches above only leave a path behind; this call paints either of them.
    fillAndStroke(c, p.dress, cocoa, lw);
    if (p.man) {
        c.line(x, b.shoulderY + r * 0.1, x, b.hemY + r * 0.1, cocoa.withAlpha(0.6), lw);
        for (int i = 0; i < 3; ++i) c.fillCircle(x + r * 0.12, b.shoulderY + r * (0.35 + i * 0.35), r * 0.05, honey);
    } else {
        c.fillEllipse(x, b.shoulderY + r * 0.08, r * 0.42, r * 0.12, p.trim);
        c.fillRoundedRect(x - r * 0.5, b.shoulderY + (b.hemY - b.shoulderY) * 0.32, r, r * 0.12, r * 0.05, p.trim);
    }
    // Head.
    c.fillEllipse(x, b.headY, r * 1.02, r * 0.95, p.skin);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, b.headY);
    cairo_scale(cr, 1.02, 0.95);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    // The scaling is undone before stroking: the path keeps its oval shape, while the pen stays
    // round and the outline even in width.
    cairo_restore(cr);
    setLine(c, cocoa, lw);
    cairo_stroke(cr);
    faceFeatures(c, x, b.headY + r * 0.08, r, p.mood, p.eyes);
    if (p.beard) {
        cairo_new_path(cr);
        // The beard is a thick stroke around the chin and not a filled shape, so the mouth drawn
        // just before stays visible inside it.
        cairo_arc(cr, x, b.headY + r * 0.45, r * 0.55, M_PI * 0.05, M_PI * 0.95);
        setLine(c, p.hair, r * 0.18);
        cairo_stroke(cr);
    }
    // Hair on top: a cap with soft bangs.
    cairo_new_path(cr);
    cairo_arc(cr, x, b.headY, r * 1.06, M_PI * 1.0, M_PI * 2.0);
    // The bangs must clear the eyes. The tallest eyes reach about 0.07 r above headY, while the
    // fringe lies 0.2 r above it, or 0.35 r for a man.
    double fringe = b.headY - r * (p.man ? 0.35 : 0.2);
    cairo_curve_to(cr, x + r * 0.9, fringe, x + r * 0.6, fringe - r * 0.3, x + r * 0.3, fringe);
    cairo_curve_to(cr, x + r * 0.1, fringe - r * 0.35, x - r * 0.2, fringe - r * 0.25, x - r * 0.35, fringe + r * 0.05);
    cairo_curve_to(cr, x - r * 0.6, fringe - r * 0.3, x - r * 0.95, fringe - r * 0.1, x - r * 1.06, b.headY);
    cairo_close_path(cr);
    fillAndStroke(c, p.hair, cocoa, lw);
    c.fillEllipse(x - r * 0.35, b.headY - r * 0.7, r * 0.28, r * 0.1, white.withAlpha(0.35));
    if (!p.man && !p.hat) {
        // A bow on the side of her head.
        c.fillEllipse(x + r * 0.8, b.headY - r * 0.75, r * 0.22, r * 0.15, berry);
        c.fillEllipse(x + r * 1.12, b.headY - r * 0.62, r * 0.22, r * 0.15, berry);
        c.fillCircle(x + r * 0.96, b.headY - r * 0.68, r * 0.1, p.dress.darker(0.2));
    }
    // The hat rises to 1.5 r above headY, which is 0.5 r more than height allows for. A child of
    // height 400 needs about 34 extra above the head.
    if (p.hat) {
        c.fillEllipse(x, b.headY - r * 0.78, r * 1.35, r * 0.25, p.dress.darker(0.25));
        c.fillRoundedRect(x - r * 0.7, b.headY - r * 1.5, r * 1.4, r * 0.75, r * 0.3, p.dress.darker(0.25));
        c.fillRoundedRect(x - r * 0.7, b.headY - r * 1.0, r * 1.4, r * 0.16, 2, honey);
    }
    // Pairs with the first cairo_save. Without it the lean would tilt everything drawn afterwards.
    cairo_restore(cr);
}

void sparkles(Canvas& c, uint32_t seed, int count, double cx, double cy, double spread, Color colour) {
    for (int i = 0; i < count; ++i) {
        uint32_t v = mix(seed * 7919 + i);
        // Picks a direction in hundredths of a radian, 0 to 6.27, and a distance from 0.35 to just
        // under 1 times spread. The middle stays free for whatever the sparkles surround.
        double a = (v % 628) / 100.0, d = spread * (0.35 + ((v >> 10) % 650) / 1000.0);
        drawStar(c, cx + std::cos(a) * d, cy + std::sin(a) * d, 6 + (v >> 20) % 10, colour, white, 4);
    }
}

void sweatDrop(Canvas& c, double x, double y, double s) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.7, y, x + s * 0.6, y + s * 0.7, x, y + s * 0.7);
    cairo_curve_to(cr, x - s * 0.6, y + s * 0.7, x - s * 0.7, y, x, y - s);
    cairo_close_path(cr);
    fillAndStroke(c, sky.lighter(0.3), sky.darker(0.3), std::max(1.5, s * 0.12));
}

// Draws a prop around the point (x, y), usually taken from a hand, with s as its scale. Some line
// widths and corner radii are fixed and do not grow with s. A kind without a case draws nothing.
void heldItem(Canvas& c, int kind, double x, double y, double s) {
    cairo_t* cr = c.cr();
    switch (kind) {
    case 1:
        c.fillRoundedRect(x - s, y - s * 0.7, s * 2, s * 1.4, 6, sky);
        c.strokeRoundedRect(x - s, y - s * 0.7, s * 2, s * 1.4, 6, cocoa, 3);
        c.line(x, y - s * 0.7, x, y + s * 0.7, cocoa, 3);
        break;
    case 2: c.line(x, y, x + s * 1.6, y - s * 2.2, ash.lighter(0.3), s * 0.3); c.line(x - s * 0.4, y - s * 0.3, x + s * 0.4, y + s * 0.3, caramel, s * 0.25); break;
    case 3:
        c.line(x, y, x + s, y - s * 1.6, caramel, s * 0.2);
        drawStar(c, x + s * 1.05, y - s * 1.7, s * 0.5, honey, cocoa, 5);
        // The seed is fixed, so the sparkles keep the same pattern around the star wherever the
        // item is drawn.
        sparkles(c, 3, 6, x + s, y - s * 1.7, s * 1.6, honey.lighter(0.3));
        break;
    case 4: for (int i = 0; i < 3; ++i) { c.line(x, y, x - s * 0.5 + i * s * 0.5, y - s * 1.5, leaf, 4); c.fillCircle(x - s * 0.5 + i * s * 0.5, y - s * 1.6, s * 0.35, i == 1 ? honey : rose); } break;
    case 5: c.fillEllipse(x, y - s * 0.3, s * 1.1, s * 0.55, caramel); c.line(x - s * 0.5, y - s * 0.5, x + s * 0.5, y - s * 0.5, caramel.darker(0.3), 3); break;
    // lantern takes its centre, so it is moved down by s. At scale 0.6 s its top is then 0.34 s
    // below the given point, and it hangs under the hand.
    case 6: lantern(c, x, y + s, s * 0.6, honey); break;
    case 7: c.line(x, y, x + s * 0.8, y - s * 1.4, caramel, s * 0.18); c.fillCircle(x + s * 0.85, y - s * 1.5, s * 0.2, coral); break;
    case 8:
        c.fillCircle(x, y - s * 0.6, s * 0.8, white);
        c.fillCircle(x, y - s * 1.8, s * 0.55, white);
        c.strokeCircle(x, y - s * 0.6, s * 0.8, ash, 3);
        c.strokeCircle(x, y - s * 1.8, s * 0.55, ash, 3);
        c.fillCircle(x - s * 0.18, y - s * 1.9, s * 0.07, cocoa);
        c.fillCircle(x + s * 0.18, y - s * 1.9, s * 0.07, cocoa);
        c.fillEllipse(x + s * 0.2, y - s * 1.75, s * 0.2, s * 0.07, apricot);
        break;
    case 9: {
        cairo_new_path(cr);
        cairo_move_to(cr, x - s, y);
        cairo_line_to(cr, x - s, y - s);
        cairo_line_to(cr, x - s * 0.5, y - s * 0.5);
        cairo_line_to(cr, x, y - s * 1.2);
        cairo_line_to(cr, x + s * 0.5, y - s * 0.5);
        cairo_line_to(cr, x + s, y - s);
        cairo_line_to(cr, x + s, y);
        cairo_close_path(cr);
        fillAndStroke(c, honey, cocoa, 3);
        break;
    }
    case 10:
        c.fillEllipse(x, y, s * 0.7, s * 0.9, caramel);
        c.strokeCircle(x, y, s * 0.7, cocoa, 3);
        c.fillCircle(x, y - s * 0.1, s * 0.2, cocoa);
        c.line(x, y - s * 0.8, x + s * 0.3, y - s * 2.0, caramel.darker(0.2), s * 0.2);
        drawNote(c, x + s * 1.2, y - s * 1.6, s * 0.5, berry);
        break;
    case 11: drawHeart(c, x, y - s, s, rose, cocoa); break;
    case 12:
        c.fillEllipse(x, y + s * 0.4, s * 0.9, s * 0.2, white);
        c.fillRoundedRect(x - s * 0.5, y - s * 0.4, s, s * 0.75, s * 0.3, white);
        c.strokeRoundedRect(x - s * 0.5, y - s * 0.4, s, s * 0.75, s * 0.3, cocoa, 3);
        c.strokeCircle(x + s * 0.6, y - s * 0.05, s * 0.22, cocoa, 3);
        drawHeart(c, x, y, s * 0.18, rose, rose);
        break;
    case 13:
        c.line(x, y - s * 1.8, x, y + s * 1.2, caramel, s * 0.18);
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * 0.2, y + s * 1.1);
        cairo_line_to(cr, x + s * 0.2, y + s * 1.1);
        cairo_line_to(cr, x + s * 0.7, y + s * 2.0);
        cairo_line_to(cr, x - s * 0.7, y + s * 2.0);
        cairo_close_path(cr);
        fillAndStroke(c, honey, cocoa, 3);
        break;
    case 14:
        c.fillRoundedRect(x - s * 0.6, y - s * 0.2, s * 1.2, s, s * 0.25, sky.darker(0.1));
        c.strokeRoundedRect(x - s * 0.6, y - s * 0.2, s * 1.2, s, s * 0.25, cocoa, 3);
        c.line(x + s * 0.5, y + s * 0.1, x + s * 1.3, y - s * 0.4, sky.darker(0.1), s * 0.2);
        // The drops step outwards and down from the end of the spout, at heights of -0.2 s, 0.15 s
        // and 0.5 s relative to y.
        for (int i = 0; i < 3; ++i) c.fillCircle(x + s * (1.4 + i * 0.15), y - s * (0.2 - i * 0.35), s * 0.08, sky.lighter(0.3));
        break;
    case 15:
        c.line(x, y + s * 0.6, x + s * 0.5, y - s * 1.6, caramel, s * 0.2);
        c.fillRoundedRect(x + s * 0.2, y - s * 1.9, s * 0.8, s * 0.5, s * 0.1, ash.lighter(0.2));
        c.strokeRoundedRect(x + s * 0.2, y - s * 1.9, s * 0.8, s * 0.5, s * 0.1, cocoa, 3);
        break;
    case 16:
        c.fillRoundedRect(x - s * 0.45, y - s * 0.6, s * 0.9, s * 1.2, s * 0.15, rose);
        c.fillRoundedRect(x - s * 0.6, y - s * 0.7, s * 1.2, s * 0.2, 3, caramel);
        c.fillRoundedRect(x - s * 0.6, y + s * 0.5, s * 1.2, s * 0.2, 3, caramel);
        c.line(x + s * 0.45, y, x + s * 1.4, y + s * 0.8, rose.darker(0.2), 3);
        break;
    case 17:
        c.fillRoundedRect(x - s * 0.5, y - s * 0.8, s, s * 1.2, s * 0.15, honey);
        c.fillEllipse(x, y - s * 0.8, s * 0.55, s * 0.2, white);
        c.strokeRoundedRect(x - s * 0.5, y - s * 0.8, s, s * 1.2, s * 0.15, cocoa, 3);
        c.strokeCircle(x + s * 0.65, y - s * 0.2, s * 0.25, cocoa, 3);
        break;
    case 18:
        // This item is tall: with its tip it reaches 3.2 s above the point and 1.6 s below it.
        c.line(x, y + s * 1.6, x, y - s * 2.6, caramel, s * 0.16);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - s * 3.2);
        cairo_line_to(cr, x + s * 0.25, y - s * 2.6);
        cairo_line_to(cr, x - s * 0.25, y - s * 2.6);
        cairo_close_path(cr);
        fillAndStroke(c, ash.lighter(0.3), cocoa, 2);
        break;
    case 19:
        c.fillCircle(x, y - s * 0.2, s * 0.6, mint);
        c.strokeCircle(x, y - s * 0.2, s * 0.6, cocoa, 3);
        c.fillRoundedRect(x - s * 0.18, y - s * 1.2, s * 0.36, s * 0.5, 3, white);
        c.strokeRoundedRect(x - s * 0.18, y - s * 1.2, s * 0.36, s * 0.5, 3, cocoa, 2);
        for (int i = 0; i < 3; ++i) c.strokeCircle(x + (i - 1) * s * 0.3, y - s * (1.5 + i * 0.35), s * 0.12, mint.darker(0.2), 2);
        break;
    case 20:
        cairo_new_path(cr);
        cairo_arc(cr, x - s * 0.6, y, s * 1.4, -M_PI * 0.35, M_PI * 0.35);
        setLine(c, caramel.darker(0.2), s * 0.18);
        cairo_stroke(cr);
        c.line(x + s * 0.2, y - s * 1.25, x + s * 0.2, y + s * 1.25, white, 2);
        break;
    case 21:
        c.fillEllipse(x, y, s * 0.7, s * 0.55, caramel);
        c.strokeCircle(x, y, s * 0.6, cocoa, 3);
        c.line(x - s * 0.3, y - s * 0.5, x + s * 0.3, y - s * 0.5, cocoa, 3);
        c.text("0", x - s * 0.5, y - s * 0.4, s, s * 0.8, wordStyle(s * 0.6, cream));
        break;
    default: break;
    }
}

// Age shows in build, hair and dress: long hair from group 2, grown proportions from group 3. Only
// 1 and 2 have a dress colour of their own, so a group of 0 or less gives a short-haired child in
// rose. Fields not set here keep the defaults of Person.
Person daughter(int ageGroup, Mood mood) {
    Person p;
    p.mood = mood;
    p.grown = ageGroup >= 3;
    p.longHair = ageGroup >= 2;
    p.dress = ageGroup == 1 ? coral : ageGroup == 2 ? sky : rose;
    p.trim = cream;
    return p;
}

// Takes the mood first and the age group second, the reverse of daughter. The group is the
// daughter's and changes only the hair colour, which person also uses for the beard.
Person father(Mood mood, int ageGroup) {
    Person p;
    p.man = true;
    p.beard = true;
    // He greys over her six years.
    p.hair = ageGroup <= 1 ? Color::hex(0x8a7a6a) : ageGroup == 2 ? Color::hex(0x9c928a) : Color::hex(0xb3ada8);
    p.eyes = Color::hex(0x6a4a2a);
    p.dress = leaf.darker(0.25);
    // For a man, person uses trim only for the legs, darkened; the collar and belt in that colour
    // belong to the skirted figure.
    p.trim = caramel;
    p.mood = mood;
    p.longHair = false;
    return p;
}

}  // namespace scene
}  // namespace pic
