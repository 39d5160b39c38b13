// The house style's common pieces; see Style.h. Depends on Canvas and cairo.
#include "Style.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace pic {

namespace {
// In the wardrobe's order: chestnut, honey blonde, raven, rose pink, then spares.
const Color kHair[] = {Color::hex(0x6b4226), Color::hex(0xe8c36a), Color::hex(0x2e2320), Color::hex(0xf2a7c3),
                       Color::hex(0xc8553d), Color::hex(0x8a7fd6), Color::hex(0x7fc6c2), Color::hex(0xe9e4da)};
// Must keep at least as many entries as kHair, because coloursOffered() counts only that table and
// eyeColour() wraps by the same count.
const Color kEyes[] = {Color::hex(0x7a4a2a), Color::hex(0x3f7fc4), Color::hex(0x4fa36b), Color::hex(0x9b5fc0),
                       Color::hex(0xd2a02c), Color::hex(0xd04f62), Color::hex(0x3aa7a3), Color::hex(0x5d5d6e)};
}  // namespace

int coloursOffered() { return static_cast<int>(sizeof kHair / sizeof kHair[0]); }
// Numbers below 1 give the first colour and numbers past the end wrap round: with eight colours, 9
// gives (9 - 1) % 8 = 0, the first again.
const Color& hairColour(int n) { return kHair[(std::max(1, n) - 1) % coloursOffered()]; }
const Color& eyeColour(int n) { return kEyes[(std::max(1, n) - 1) % coloursOffered()]; }

TextStyle wordStyle(double size, Color color) {
    TextStyle s;
    s.font = "Comic Neue";
    s.size = size;
    s.bold = true;
    s.color = color;
    return s;
}

namespace {

Color stateColor(Color base, ButtonState state) {
    switch (state) {
    case ButtonState::Pressed: return base.darker(0.18);
    // Disabled ignores the base colour, so all disabled buttons look alike whatever their kind.
    case ButtonState::Disabled: return palette::ash;
    case ButtonState::Selected: return base.lighter(0.15);
    case ButtonState::Normal: break;
    }
    return base;
}

// A rounded body with shadow, top light and outline in the box; shadow below unless pressed.
void body(Canvas& c, double x, double y, double w, double h, double r, Color base, ButtonState state) {
    // The box height is shared between the face and its shadow. For h = 100 the face is 94 high
    // and the shadow reaches 6 lower, ending exactly at the box's bottom. Pressed drops the shadow
    // and moves the face down 3.6, so it ends at 97.6 and still fits.
    double lw = std::max(2.0, std::min(w, h) * 0.06);
    double shadow = state == ButtonState::Pressed ? 0 : std::max(2.0, h * 0.06);
    double top = state == ButtonState::Pressed ? y + std::max(2.0, h * 0.06) * 0.6 : y;
    double bh = h - std::max(2.0, h * 0.06);
    Color fill = stateColor(base, state);
    if (shadow > 0) c.fillRoundedRect(x, top + shadow, w, bh, r, palette::cocoa.withAlpha(0.35));
    c.gradientRoundedRect(x, top, w, bh, r, fill.lighter(0.25), fill.darker(0.05));
    // The pale band over the upper third is the top light; it goes on after the gradient and
    // before the outline, so the edge stays crisp.
    c.fillRoundedRect(x + w * 0.08, top + bh * 0.1, w * 0.84, bh * 0.32, r * 0.6, palette::white.withAlpha(0.28));
    Color edge = state == ButtonState::Disabled ? palette::ash.darker(0.3) : palette::cocoa;
    c.strokeRoundedRect(x, top, w, bh, r, edge, lw);
    // The honey ring is inset by one line width, and its radius shrinks by as much, so it runs
    // parallel inside the outline instead of covering it.
    if (state == ButtonState::Selected)
        c.strokeRoundedRect(x + lw, top + lw, w - 2 * lw, bh - 2 * lw, r - lw, palette::honey, lw);
}

}  // namespace

void drawButton(Canvas& c, const std::string& label, Color base, ButtonState state, double radiusFraction) {
    double w = c.width(), h = c.height();
    double r = std::min(w, h) * radiusFraction;
    body(c, 1, 1, w - 2, h - 2, r, base, state);
    if (label.empty()) return;
    // Follows the offset body() gives a pressed face, so the word sinks with the button. The two
    // formulas have to change together.
    double shift = state == ButtonState::Pressed ? std::max(2.0, h * 0.06) * 0.6 : 0;
    // Words grow with the button up to a limit: a height of 60 gives size 25.2, while 100 would
    // give 42 and is held at 40.
    TextStyle s = wordStyle(std::min(h * 0.42, 40.0), state == ButtonState::Disabled ? palette::white : palette::cocoa);
    s.outline = palette::white.withAlpha(0.85);
    // A disabled button has white words, so the white outline is left off.
    s.outlineWidth = state == ButtonState::Disabled ? 0 : std::max(1.0, h * 0.03);
    // The text box leaves out the shadow strip, which centres the word on the face and not on the
    // whole canvas.
    double bh = h - std::max(2.0, h * 0.06) - 2;
    c.text(label, w * 0.08, 1 + shift, w * 0.84, bh, s);
}

void drawRoundButton(Canvas& c, Color base, ButtonState state) {
    double w = c.width(), h = c.height();
    double r = std::min(w, h) / 2 - 1;
    // body() takes about 6% off the height for the shadow, so that much is added first to keep the
    // face round: for r = 50 the box is 106 high and the face comes out at 99.64, close to the
    // width of 100.
    body(c, w / 2 - r, h / 2 - r, 2 * r, 2 * r + std::max(2.0, 2 * r * 0.06), r, base, state);
}

void drawPanel(Canvas& c, Color fill, Color edge, const std::string& title, Color ribbon) {
    double w = c.width(), h = c.height();
    double r = std::min(28.0, std::min(w, h) * 0.12);
    double lw = std::max(3.0, std::min(w, h) * 0.015);
    // The shadow starts 4 pixels down and the paper stops 4 pixels short of the bottom, so the
    // shadow shows only along the lower edge.
    c.fillRoundedRect(0, 4, w, h - 4, r, palette::cocoa.withAlpha(0.3));
    c.gradientRoundedRect(0, 0, w, h - 4, r, fill.lighter(0.3), fill);
    c.strokeRoundedRect(0, 0, w, h - 4, r, edge, lw);
    // A stitched inner seam gives the paper a soft, hand-made edge.
    cairo_t* cr = c.cr();
    // The seam's inset follows the border width, and the ribbon uses the same inset as its top.
    double in = lw * 2.5;
    c.roundedRectPath(in, in, w - 2 * in, h - 4 - 2 * in, std::max(2.0, r - in));
    double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    c.setColor(edge.withAlpha(0.55));
    cairo_set_line_width(cr, std::max(1.5, lw / 2));
    cairo_stroke(cr);
    // The dash pattern stays set on the canvas's cairo context, so without this reset later
    // strokes would come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    if (!title.empty()) {
        // The ribbon takes 60% of the width up to 320 and 14% of the height up to 56. A 500x400
        // panel gets a ribbon of 300x56, starting at x = 100.
        double rw = std::min(w * 0.6, 320.0), rh = std::min(56.0, h * 0.14);
        double rx = (w - rw) / 2, ry = in;
        c.fillRoundedRect(rx, ry, rw, rh, rh / 2, ribbon);
        c.strokeRoundedRect(rx, ry, rw, rh, rh / 2, palette::cocoa, 3);
        TextStyle s = wordStyle(rh * 0.55, palette::white);
        s.outline = palette::cocoa;
        s.outlineWidth = 2;
        c.text(title, rx + 8, ry, rw - 16, rh, s);
    }
}

void drawTile(Canvas& c, Color fill, Color edge, double radius) {
    double w = c.width(), h = c.height();
    double lw = std::max(2.0, std::min(w, h) * 0.05);
    c.gradientRoundedRect(1, 1, w - 2, h - 2, radius, fill.lighter(0.2), fill);
    c.strokeRoundedRect(1, 1, w - 2, h - 2, radius, edge, lw);
}

void drawHeart(Canvas& c, double cx, double cy, double s, Color fill, Color edge) {
    cairo_t* cr = c.cr();
    // Cairo adds to whatever path is current, so leftovers from earlier drawing are dropped first;
    // otherwise they would be filled along with the heart.
    cairo_new_path(cr);
    // Starts at the bottom tip, curves up the left side to the notch 0.45 s above the centre, then
    // mirrors the same control points down the right side.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.95, cy - s * 1.05, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.9);
    cairo_close_path(cr);
    c.setColor(fill);
    // Filling normally consumes the path; preserving it lets the outline stroke follow the same
    // shape.
    cairo_fill_preserve(cr);
    c.setColor(edge);
    cairo_set_line_width(cr, std::max(1.5, s * 0.12));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    c.fillEllipse(cx - s * 0.42, cy - s * 0.38, s * 0.18, s * 0.12, palette::white.withAlpha(0.6));
}

void drawStar(Canvas& c, double cx, double cy, double radius, Color fill, Color edge, int points) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Twice as many corners as points, alternating between the full radius and 0.48 of it. The
        // first is at -90 degrees, which is straight up because y grows downwards; with five
        // points the corners are 36 degrees apart.
        double a = -M_PI / 2 + i * M_PI / points;
        double r = i % 2 == 0 ? radius : radius * 0.48;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    c.setColor(fill);
    cairo_fill_preserve(cr);
    c.setColor(edge);
    cairo_set_line_width(cr, std::max(1.5, radius * 0.1));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawLock(Canvas& c, double cx, double cy, double s, Color bodyColor, Color edge) {
    cairo_t* cr = c.cr();
    double lw = std::max(2.0, s * 0.12);
    cairo_new_path(cr);
    // With y growing downwards, the arc from pi to two pi is the upper half of the circle. It is
    // drawn before the body, whose top edge at cy - 0.2 s covers the arc's ends at cy - 0.15 s.
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.45, M_PI, 2 * M_PI);
    c.setColor(edge);
    cairo_set_line_width(cr, s * 0.22);
    cairo_stroke(cr);
    c.fillRoundedRect(cx - s * 0.75, cy - s * 0.2, s * 1.5, s * 1.1, s * 0.2, bodyColor);
    c.strokeRoundedRect(cx - s * 0.75, cy - s * 0.2, s * 1.5, s * 1.1, s * 0.2, edge, lw);
    // A round hole with a short bar below it makes the keyhole; both use the edge colour and must
    // follow the body fill.
    c.fillCircle(cx, cy + s * 0.25, s * 0.16, edge);
    c.line(cx, cy + s * 0.3, cx, cy + s * 0.6, edge, s * 0.12);
}

void drawCoin(Canvas& c, double cx, double cy, double r) {
    // A darker disc 8% of the radius lower shows as a crescent under the coin and gives it
    // thickness.
    c.fillCircle(cx, cy + r * 0.08, r, palette::caramel);
    c.fillCircle(cx, cy, r, palette::honey);
    c.strokeCircle(cx, cy, r, palette::cocoa, std::max(1.5, r * 0.12));
    c.strokeCircle(cx, cy, r * 0.68, palette::caramel, std::max(1.0, r * 0.08));
    drawStar(c, cx, cy, r * 0.42, palette::honey.lighter(0.4), palette::caramel, 5);
}

void drawCross(Canvas& c, double cx, double cy, double s, Color color, double width) {
    c.line(cx - s, cy - s, cx + s, cy + s, color, width);
    c.line(cx - s, cy + s, cx + s, cy - s, color, width);
}

void drawTick(Canvas& c, double cx, double cy, double s, Color color, double width) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // Runs from the left end to the low corner, left of the centre, and up to the right end, as
    // one path so that the corner is joined cleanly.
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.7);
    cairo_line_to(cr, cx + s, cy - s * 0.7);
    c.setColor(color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawArrow(Canvas& c, double cx, double cy, double s, int dir, Color fill, Color edge) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Angles turn clockwise on screen because y grows downwards, so -90 degrees points up. Any dir
    // other than 1, -1 or -2 points down.
    double angle = dir == 1 ? 0 : dir == -1 ? M_PI : dir == -2 ? -M_PI / 2 : M_PI / 2;
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    // The outline is written once, pointing right with its tip at s; the rotation above supplies
    // the other directions.
    cairo_move_to(cr, s, 0);
    cairo_line_to(cr, -s * 0.2, -s * 0.8);
    cairo_line_to(cr, -s * 0.2, -s * 0.35);
    cairo_line_to(cr, -s, -s * 0.35);
    cairo_line_to(cr, -s, s * 0.35);
    cairo_line_to(cr, -s * 0.2, s * 0.35);
    cairo_line_to(cr, -s * 0.2, s * 0.8);
    cairo_close_path(cr);
    // Cairo has already transformed the path's points, so the shape stays turned after the
    // restore, while later drawing on the canvas is back in its usual coordinates.
    cairo_restore(cr);
    c.setColor(fill);
    cairo_fill_preserve(cr);
    c.setColor(edge);
    cairo_set_line_width(cr, std::max(1.5, s * 0.14));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawNote(Canvas& c, double cx, double cy, double s, Color color) {
    c.fillEllipse(cx - s * 0.45, cy + s * 0.55, s * 0.36, s * 0.28, color);
    c.fillEllipse(cx + s * 0.55, cy + s * 0.4, s * 0.36, s * 0.28, color);
    // Each stem stands just inside the right edge of its note head. The beam joins the stem tops,
    // so its ends repeat their coordinates, rising 0.15 s to the right.
    c.line(cx - s * 0.13, cy + s * 0.55, cx - s * 0.13, cy - s * 0.7, color, s * 0.14);
    c.line(cx + s * 0.87, cy + s * 0.4, cx + s * 0.87, cy - s * 0.85, color, s * 0.14);
    c.line(cx - s * 0.13, cy - s * 0.7, cx + s * 0.87, cy - s * 0.85, color, s * 0.26);
}

void drawGift(Canvas& c, double cx, double cy, double s, Color box, Color ribbon) {
    c.fillRoundedRect(cx - s, cy - s * 0.3, s * 2, s * 1.3, s * 0.15, box);
    c.strokeRoundedRect(cx - s, cy - s * 0.3, s * 2, s * 1.3, s * 0.15, palette::cocoa, std::max(1.5, s * 0.1));
    c.fillRoundedRect(cx - s * 1.1, cy - s * 0.6, s * 2.2, s * 0.4, s * 0.1, box.lighter(0.2));
    c.strokeRoundedRect(cx - s * 1.1, cy - s * 0.6, s * 2.2, s * 0.4, s * 0.1, palette::cocoa, std::max(1.5, s * 0.1));
    // Painted after the box and lid so that it crosses both: it starts at the lid's top, cy - 0.6
    // s, and its length of 1.6 s ends at the box's bottom, cy + s.
    c.fillRoundedRect(cx - s * 0.17, cy - s * 0.6, s * 0.34, s * 1.6, 2, ribbon);
    c.fillEllipse(cx - s * 0.35, cy - s * 0.78, s * 0.32, s * 0.2, ribbon);
    c.fillEllipse(cx + s * 0.35, cy - s * 0.78, s * 0.32, s * 0.2, ribbon);
}

void drawPolygon(Canvas& c, std::initializer_list<std::pair<double, double>> points, Color fill, Color edge,
                 double width) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // The first point has to start the path; the others extend it in the order given, and closing
    // adds the last side, so callers need not repeat the first point.
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
    c.setColor(fill);
    cairo_fill_preserve(cr);
    c.setColor(edge);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawChapelCross(Canvas& c, double cx, double cy, double size, Color color, double width) {
    // For size 10 the upright runs 10 each way from the centre, and the bar sits 3.5 above it,
    // reaching 6 to each side.
    c.line(cx, cy - size, cx, cy + size, color, width);
    c.line(cx - size * 0.6, cy - size * 0.35, cx + size * 0.6, cy - size * 0.35, color, width);
}

void drawDigitStrip(Canvas& c, int cellWidth, int cellHeight, const std::string& chars, Color fill, Color outline) {
    TextStyle s;
    s.font = "Liberation Sans";
    s.bold = true;
    s.size = cellHeight * 0.95;
    s.color = fill;
    s.outline = outline;
    // Large digits keep a slim outline, so that neighbouring glyphs do not stand apart.
    s.outlineWidth = std::min(3.5, std::max(1.0, cellHeight * 0.07));
    // Digits of a dozen points or so read on a phone only with heavy strokes and a firm edge.
    if (cellHeight <= 26) {
        s.embolden = cellHeight * 0.07;
        s.outlineWidth = std::max(1.5, cellHeight * 0.06);
    }
    // One size for every cell, so that the digits line up: fit the widest.
    double widest = 0, tallest = 0;
    // Goes byte by byte, one cell for each, so chars must hold single-byte characters only.
    for (char ch : chars) {
        double w, h;
        c.measure(std::string(1, ch), s, w, h);
        widest = std::max(widest, w);
        tallest = std::max(tallest, h);
    }
    // Outline and emboldening widen a glyph beyond its measured width, so they are taken off
    // first. A 16x20 cell starts at size 19 with outline 1.5 and embolden 1.4, leaving 11.6; a
    // widest glyph of 14.5 then scales the size by 0.8 to 15.2.
    double room = cellWidth - 2 * s.outlineWidth - s.embolden;
    if (widest > room && widest > 0) s.size *= room / widest;
    // The height was measured at the starting size, so it is scaled to the current size before the
    // test; up to 15% more than the cell height is let through.
    if (tallest * s.size / (cellHeight * 0.95) > cellHeight * 1.15) s.size *= cellHeight * 1.15 / tallest;
    for (size_t i = 0; i < chars.size(); ++i)
        c.text(std::string(1, chars[i]), static_cast<double>(i) * cellWidth, 0, cellWidth, cellHeight, s);
}

}  // namespace pic
