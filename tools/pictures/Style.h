// The house style of Hearth's pictures: a warm palette, rounded shapes with a soft top light and
// a cocoa outline, and the common pieces (buttons in their states, panels, badges, digit strips,
// hearts, stars, locks, coins) that every recipe group builds on.
// Depends on Canvas.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "Canvas.h"

namespace pic {

namespace palette {
const Color cream = Color::hex(0xfff6e6);
const Color paper = Color::hex(0xfdebd0);
const Color peach = Color::hex(0xffc9a0);
const Color apricot = Color::hex(0xffa86b);
const Color coral = Color::hex(0xf2795b);
const Color rose = Color::hex(0xf59ab0);
const Color berry = Color::hex(0xd9587a);
const Color honey = Color::hex(0xf7c84f);
const Color mint = Color::hex(0x8fd3a8);
const Color leaf = Color::hex(0x5fae6e);
const Color sky = Color::hex(0x8fc3e6);
const Color lilac = Color::hex(0xb9a3e3);
const Color cocoa = Color::hex(0x5a3a22);  // outlines and words
const Color caramel = Color::hex(0xc9834f);
const Color ash = Color::hex(0xbdb3a8);    // disabled
const Color white = Color::hex(0xffffff);
const Color clear = Color{0, 0, 0, 0};
}  // namespace palette

// The colours offered for the daughter's hair and eyes, colour number n (from 1) at n - 1. Figures,
// wardrobe icons and swatches all use these, so a colour looks the same everywhere.
const Color& hairColour(int number);
const Color& eyeColour(int number);
int coloursOffered();  // how many of each the house style defines

enum class ButtonState { Normal, Pressed, Selected, Disabled };

// A font family for words: Comic Neue for friendly Latin words; Chinese text falls back to
// WenQuanYi Micro Hei by itself.
TextStyle wordStyle(double size, Color color = palette::cocoa);

// A pill or rounded button filling the canvas (leaving room for its shadow) with `label` on it.
void drawButton(Canvas& c, const std::string& label, Color base, ButtonState state = ButtonState::Normal,
                double radiusFraction = 0.45);
// A round button (close, arrows, small icons) with a symbol drawn by `symbol` in its centre box.
void drawRoundButton(Canvas& c, Color base, ButtonState state);
// A panel: rounded paper with a caramel border and an optional ribbon title.
void drawPanel(Canvas& c, Color fill = palette::cream, Color edge = palette::caramel,
               const std::string& title = std::string(), Color ribbon = palette::coral);
// A square tile (item backgrounds, day cells).
void drawTile(Canvas& c, Color fill, Color edge, double radius = 10);

// Shapes centred at (cx, cy) with the given half size.
void drawHeart(Canvas& c, double cx, double cy, double size, Color fill, Color edge);
void drawStar(Canvas& c, double cx, double cy, double radius, Color fill, Color edge, int points = 5);
void drawLock(Canvas& c, double cx, double cy, double size, Color body, Color edge);
void drawCoin(Canvas& c, double cx, double cy, double radius);
void drawCross(Canvas& c, double cx, double cy, double size, Color color, double width);
// A closed polygon through the points, filled and outlined.
void drawPolygon(Canvas& c, std::initializer_list<std::pair<double, double>> points, Color fill,
                 Color edge = palette::cocoa, double width = 3);
// An upright chapel cross (drawCross is the "no" mark).
void drawChapelCross(Canvas& c, double cx, double cy, double size, Color color, double width);
void drawTick(Canvas& c, double cx, double cy, double size, Color color, double width);
// An arrow pointing left (dir -1) or right (+1), up (-2) or down (+2).
void drawArrow(Canvas& c, double cx, double cy, double size, int dir, Color fill, Color edge);
void drawNote(Canvas& c, double cx, double cy, double size, Color color);
void drawGift(Canvas& c, double cx, double cy, double size, Color box, Color ribbon);

// One row of cells, one per character of `chars`, each character centred in its cell.
void drawDigitStrip(Canvas& c, int cellWidth, int cellHeight, const std::string& chars, Color fill,
                    Color outline);

}  // namespace pic
