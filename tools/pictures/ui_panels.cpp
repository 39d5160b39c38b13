// Interface boards, pop-ups, pages, title words and the map's place signs. Each size follows
// where its screen puts the picture and what it holds (pixels; layout-grid units times 2).
// Index: screen grounds | boards and pop-ups | pages and cells | words | place signs | toggles.
// Depends on Registry and Style.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "Registry.h"
#include "Style.h"

namespace pic {
namespace {

using namespace palette;

using Draw = DrawFunction;

// Layout-grid point (x, y up from the bottom) of a picture of height h, in pixels from its top left.
double px(double gx) { return gx * 2; }
double py(const Canvas& c, double gy) { return c.height() - gy * 2; }

TextStyle words(double size, Color colour = cocoa, Align align = Align::Centre) {
    TextStyle t = wordStyle(size, colour);
    t.align = align;
    return t;
}

// --- screen grounds ---

void drawWallpaper(Canvas& c) {
    double w = c.width(), h = c.height();
    c.gradientRoundedRect(0, 0, w, h, 0, paper.lighter(0.3), peach.lighter(0.2));
    for (double y = 40; y < h; y += 120)
        for (double x = (static_cast<int>(y / 120) % 2) * 60 + 30; x < w; x += 120) {
            drawHeart(c, x, y, 9, rose.lighter(0.45), rose.lighter(0.3));
            c.fillCircle(x + 60, y + 60, 5, honey.lighter(0.4));
        }
    c.fillRoundedRect(0, h * 0.82, w, h * 0.18, 0, caramel.lighter(0.35));
    for (double x = 0; x < w; x += 80) c.line(x, h * 0.82, x, h, caramel.lighter(0.1), 3);
}

void drawTitleGround(Canvas& c) {
    double w = c.width(), h = c.height();
    // The sky is a light haze only: the title screen's colour layer, which cycles through its
    // tints, shows through it.
    c.gradientRoundedRect(0, 0, w, h * 0.7, 0, white.withAlpha(0.25), peach.lighter(0.4).withAlpha(0.55));
    c.fillEllipse(w * 0.2, h * 0.78, w * 0.6, h * 0.15, mint);
    c.fillEllipse(w * 0.85, h * 0.8, w * 0.55, h * 0.14, leaf.lighter(0.2));
    c.fillRoundedRect(0, h * 0.82, w, h * 0.18, 0, leaf.lighter(0.1));
    // The little house with its chimney smoke, small and at the right edge: clear of the title's
    // three buttons (which end 120 points from the edge) and of the bottom row, on the short
    // window too.
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, w * 0.91, h * 0.7465);
    cairo_scale(cr, 0.45, 0.45);
    const double hx = 0, hy = 0;
    c.fillRoundedRect(hx - 90, hy - 60, 180, 130, 8, cream);
    c.strokeRoundedRect(hx - 90, hy - 60, 180, 130, 8, cocoa, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, hx - 115, hy - 55);
    cairo_line_to(cr, hx, hy - 150);
    cairo_line_to(cr, hx + 115, hy - 55);
    cairo_close_path(cr);
    c.setColor(coral);
    cairo_fill_preserve(cr);
    c.setColor(cocoa);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    c.fillRoundedRect(hx + 45, hy - 150, 30, 60, 4, caramel);
    for (int i = 0; i < 3; ++i) c.fillCircle(hx + 60 + i * 18, hy - 170 - i * 30, 14 + i * 5, white.withAlpha(0.8));
    c.fillRoundedRect(hx - 20, hy + 10, 40, 60, 6, caramel);
    c.fillRoundedRect(hx - 70, hy - 30, 40, 36, 5, honey.lighter(0.3));
    c.fillRoundedRect(hx + 30, hy - 30, 40, 36, 5, honey.lighter(0.3));
    cairo_restore(cr);
    // A few soft clouds high up, clear of the logo's middle band.
    for (int k = 0; k < 3; ++k) {
        double x = 110 + k * 210, y = 110 + (k % 2) * 70;
        for (int i = -1; i <= 1; ++i) c.fillCircle(x + i * 34, y - (i == 0 ? 14 : 0), i == 0 ? 34 : 26, white.withAlpha(0.85));
    }
}

// --- boards and pop-ups ---

void popup(Canvas& c, const std::string& title = std::string()) { drawPanel(c, cream, caramel, title); }

// The board is wider than the window: its frame fills the window while the calendar's columns
// (grid x 60 to 300, with the month and the gold above them) sit centred between its edges.
void drawCalendarBoard(Canvas& c) {
    // The frame stops 12 points short of the window's edges, so that it reads as a board on a wall.
    const double margin = (c.width() - 640) / 2.0 + 12;
    Canvas frame(616, c.height());
    drawPanel(frame, cream, caramel);
    c.draw(frame, margin, 0);
    const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    c.fillRoundedRect(px(40), py(c, 456), px(280), 2 * 52, 24, peach.lighter(0.2));
    for (int i = 0; i < 7; ++i) {
        Color colour = i == 0 || i == 6 ? berry : cocoa;
        c.text(days[i], px(60 + 40 * i - 20), py(c, 364), px(40), px(20), words(22, colour));
    }
    // Gold and fatigue / stamina row.
    c.fillRoundedRect(px(42), py(c, 398), px(276), px(32), 20, white.withAlpha(0.7));
    drawCoin(c, px(54), py(c, 382), 16);
    c.text("Tired", px(140), py(c, 398), px(80), px(32), words(22, berry, Align::Right));
    c.text("/", px(264), py(c, 398), px(13), px(32), words(24));
    c.fillRoundedRect(px(40), py(c, 344), px(280), px(240), 16, white.withAlpha(0.5));
}

void drawGiftBoard(Canvas& c) {
    drawPanel(c, cream, caramel);
    for (int r = 0; r < 7; ++r) {
        double y = py(c, 380 - 41 * r);
        c.fillRoundedRect(px(20), y - 34, px(260), 68, 30, r % 2 ? peach.lighter(0.45) : honey.lighter(0.55));
        c.text("Day " + std::to_string(r + 1), px(95), y - 30, px(90), 60, words(26, cocoa, Align::Left));
        // The last day's gift takes the place of its fourth coin.
        for (int k = 0; k <= r / 2 && !(r == 6 && k == 3); ++k) drawCoin(c, px(210 + 20 * k), y, 14);
        if (r == 6) drawGift(c, px(270), y, 22, rose, honey);
    }
}

void drawDateBoard(Canvas& c) {
    c.fillRoundedRect(0, 4, c.width(), c.height() - 4, 24, cocoa.withAlpha(0.3));
    c.gradientRoundedRect(0, 0, c.width(), c.height() - 4, 24, white, paper);
    c.strokeRoundedRect(0, 0, c.width(), c.height() - 4, 24, caramel, 4);
    c.fillRoundedRect(4, 4, c.width() - 8, 44, 18, coral);
    // Year centred at grid x 28 (four digits end at 44), month right-aligned at 66 (two digits from 50).
    c.text("/", px(44), 6, px(6), 40, words(24, white));
    for (int i = 0; i < 2; ++i) c.fillCircle(30 + i * 100, 8, 8, cocoa);
}

void drawMoneyBoard(Canvas& c) {
    double h = c.height();
    c.fillRoundedRect(0, 4, c.width(), h - 4, (h - 4) / 2, cocoa.withAlpha(0.3));
    c.gradientRoundedRect(0, 0, c.width(), h - 4, (h - 4) / 2, honey.lighter(0.5), honey.lighter(0.2));
    c.strokeRoundedRect(0, 0, c.width(), h - 4, (h - 4) / 2, caramel, 4);
    drawCoin(c, h * 0.48, (h - 4) / 2, h * 0.32);
}

// The gift's amount: its digits start a little right of the board's left end (their lower-left
// corner at board point (44, 24)), so the coin keeps to the very end.
void drawGiftAmountBoard(Canvas& c) {
    double h = c.height();
    c.fillRoundedRect(0, 4, c.width(), h - 4, (h - 4) / 2, cocoa.withAlpha(0.3));
    c.gradientRoundedRect(0, 0, c.width(), h - 4, (h - 4) / 2, honey.lighter(0.5), honey.lighter(0.2));
    c.strokeRoundedRect(0, 0, c.width(), h - 4, (h - 4) / 2, caramel, 4);
    drawCoin(c, 24, h - 40, 15);
}

void drawPoster(Canvas& c, const std::string& title, const std::string& line, Color base, bool blossom) {
    drawPanel(c, base.lighter(0.55), base.darker(0.1));
    double w = c.width(), h = c.height();
    c.text(title, 30, h * 0.18, w - 60, h * 0.3, words(52, base.darker(0.35)));
    c.text(line, 30, h * 0.5, w - 60, h * 0.2, words(28));
    for (int i = 0; i < 6; ++i) {
        double x = 50 + i * (w - 100) / 5;
        if (blossom) drawStar(c, x, h * 0.82, 16, rose.lighter(0.2), rose.darker(0.2), 5);
        else drawStar(c, x, h * 0.82, 16, honey, caramel, 5);
    }
    c.text("Tap to go!", 30, h * 0.66, w - 60, h * 0.1, words(22, cocoa.lighter(0.3)));
}

// --- pages and cells ---

// The gold board sits at the top centre where a title ribbon would go, so the shop is told by
// its tint (the colour of its tab) and the name is left to the tab.
void drawShopPage(Canvas& c, const std::string& title, Color base) {
    (void)title;
    drawPanel(c, base.lighter(0.8), caramel);
    double w = c.width();
    for (int row = 0; row < 4; ++row) {
        double y = py(c, 304 - 94 * row) + 86;
        c.fillRoundedRect(24, y, w - 48, 14, 7, caramel.lighter(0.2));
    }
}

void drawPage(Canvas& c, Color fill, Color edge, Color ribbon) {
    drawPanel(c, fill, edge);
    double w = c.width();
    for (int i = 0; i < 9; ++i) drawHeart(c, 60 + i * (w - 120) / 8, 36, 8, ribbon.lighter(0.2), ribbon.darker(0.1));
}

void drawCell(Canvas& c, Color fill, bool pictureSlot = true) {
    double w = c.width(), h = c.height();
    c.fillRoundedRect(4, 6, w - 8, h - 8, 24, cocoa.withAlpha(0.25));
    c.gradientRoundedRect(4, 2, w - 8, h - 10, 24, white, fill);
    c.strokeRoundedRect(4, 2, w - 8, h - 10, 24, caramel, 4);
    if (!pictureSlot) return;
    c.fillCircle(h * 0.6, h * 0.5, h * 0.36, white.withAlpha(0.8));
    c.strokeCircle(h * 0.6, h * 0.5, h * 0.36, caramel.lighter(0.3), 3);
}

// A task's cell: title and description on the left, its gold (from x 412) beside a coin, the
// collect button below it at (430, 62).
void drawTaskCell(Canvas& c) {
    drawCell(c, honey.lighter(0.55), false);
    drawCoin(c, 394, c.height() - 124, 13);
}

void drawStatusPanel(Canvas& c, const PictureContext& data) {
    drawPanel(c, cream, caramel);
    // Header band: portrait frame, age, birthday, blood type.
    // Tall enough for the name centred on grid line 440 and the portrait below it.
    c.fillRoundedRect(px(20), py(c, 458), px(280), px(94), 24, peach.lighter(0.35));
    c.fillCircle(px(74), py(c, 406), 58, white);
    c.strokeCircle(px(74), py(c, 406), 58, caramel, 4);
    c.text("Age", px(128), py(c, 436), px(40), px(14), words(20));
    c.text("Birthday", px(176), py(c, 436), px(70), px(14), words(20));
    c.text("/", px(205), py(c, 414), px(10), px(20), words(24));
    c.text("Blood", px(262), py(c, 436), px(40), px(14), words(20));
    // Attribute rows, in the status screen's order.
    const char* labels[] = {"", "Fatigue", "Brains", "Stamina", "Strength", "Pride", "Magic", "Feeling",
                            "Charm", "Kindness", "Grace", "Mischief", "Morals", "Fame"};
    // Each row: its word, then the number (right-aligned at x + 93), then a short bar track at x + 100.
    for (int i = 1; i <= 13; ++i) {
        // Both columns start on the same row, below the header band (the status screen's rows).
        double x = 14 + 132 * (i % 2), y = 352 - 18 * ((i - 1) / 2);
        c.fillRoundedRect(px(x - 6), py(c, y + 9), px(100), px(18), 14,
                          ((i - 1) / 2) % 2 ? white.withAlpha(0.7) : honey.lighter(0.6));
        c.text(labels[i], px(x), py(c, y + 9), px(66), px(18), words(18, cocoa, Align::Left));
        c.fillRoundedRect(px(x + 100), py(c, y + 3), 48, 12, 6, ash.lighter(0.4));
    }
    // Friends: six slots of hearts.
    const std::vector<std::string> names = data.read("charactername.plist").asStrings();
    c.text("Friends", px(20), py(c, 233), px(280), px(16), words(26, berry));
    const double slotRows[] = {196, 144, 96};
    for (int j = 0; j < 6; ++j) {
        double x = 46 + 144 * (j % 2), y = slotRows[j / 2];
        c.fillRoundedRect(px(x - 36), py(c, y + 22), px(136), px(44), 20, rose.lighter(0.6));
        c.strokeRoundedRect(px(x - 36), py(c, y + 22), px(136), px(44), 20, rose, 3);
        // Who the slot is for, where the "not met yet" picture covers it until they meet:
        // girl1, boy1, girl2, boy2, girl3, boy3 are characters 7, 4, 8, 5, 9, 6.
        static const int kCharacters[] = {7, 4, 8, 5, 9, 6};
        if (kCharacters[j] - 1 < static_cast<int>(names.size()))
            c.text(names[kCharacters[j] - 1], px(x - 32), py(c, y + 20), px(118), px(16),
                   words(20, cocoa, Align::Left));
    }
}

void drawSummaryRows(Canvas& c) {
    c.fillRoundedRect(0, 0, c.width(), c.height(), 30, white.withAlpha(0.7));
    c.strokeRoundedRect(0, 0, c.width(), c.height(), 30, caramel.lighter(0.3), 3);
    for (int line = 0; line < 6; ++line) {
        double y = py(c, 211 - 35 * line);
        c.line(24, y + 34, c.width() - 24, y + 34, caramel.lighter(0.5), 2);
    }
}

void drawSpeech(Canvas& c) {
    double w = c.width(), h = c.height();
    c.fillRoundedRect(0, 4, w, h - 4, 40, cocoa.withAlpha(0.25));
    c.fillRoundedRect(0, 0, w, h - 8, 40, white);
    c.strokeRoundedRect(0, 0, w, h - 8, 40, rose, 5);
    drawHeart(c, 50, 50, 18, rose, berry);
}

void drawBubble(Canvas& c) {
    double w = c.width(), h = c.height();
    c.fillRoundedRect(0, 6, w, h - 6, 36, cocoa.withAlpha(0.3));
    c.gradientRoundedRect(0, 0, w, h - 6, 36, white, cream);
    c.strokeRoundedRect(0, 0, w, h - 6, 36, caramel, 5);
    // No slot for the portrait: it sits over the bubble's top-left corner, and narration has none.
    // The "tap" arrow is a picture of its own, shown only while a tap turns the page.
}

// The speaker's name tag over a portrait's lower edge; the name itself is drawn by the game.
void drawNameTag(Canvas& c) {
    double w = c.width(), h = c.height();
    c.fillRoundedRect(2, 2, w - 4, h - 4, (h - 4) / 2, cream);
    c.strokeRoundedRect(2, 2, w - 4, h - 4, (h - 4) / 2, caramel, 3);
}

void drawWaveFrame(Canvas& c) {
    double w = c.width();
    cairo_t* cr = c.cr();
    // A ribbon edge above and below the strip's window (82..126), clear elsewhere.
    for (int edge = 0; edge < 2; ++edge) {
        double y0 = edge == 0 ? 66 : 126, y1 = edge == 0 ? 82 : 142;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y0);
        for (double x = 0; x <= w; x += 40) cairo_curve_to(cr, x + 10, y0 - 8, x + 30, y0 + 8, x + 40, y0);
        cairo_line_to(cr, w, y1);
        cairo_line_to(cr, 0, y1);
        cairo_close_path(cr);
        c.setColor(coral);
        cairo_fill_preserve(cr);
        c.setColor(cocoa);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (double x = 30; x < w; x += 80) drawHeart(c, x, 72, 6, white, coral.darker(0.2));
}

// --- words as pictures ---

void drawLabelPlate(Canvas& c, const std::string& text, Color base, double size) {
    double w = c.width(), h = c.height();
    c.fillRoundedRect(2, 4, w - 4, h - 6, (h - 6) / 2, cocoa.withAlpha(0.25));
    c.gradientRoundedRect(2, 2, w - 4, h - 8, (h - 8) / 2, base.lighter(0.3), base);
    c.strokeRoundedRect(2, 2, w - 4, h - 8, (h - 8) / 2, cocoa, 3);
    TextStyle t = words(size, white);
    t.outline = cocoa;
    t.outlineWidth = 2.5;
    c.text(text, h * 0.3, 2, w - h * 0.6, h - 8, t);
}

void drawPlainWords(Canvas& c, const std::string& text, Color colour, double size, Align align = Align::Centre) {
    TextStyle t = words(size, colour, align);
    t.outline = white;
    t.outlineWidth = 3;
    c.text(text, 4, 2, c.width() - 8, c.height() - 4, t);
}

void drawPlace(Canvas& c, const std::string& place, Color roof) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    c.fillRoundedRect(w * 0.3, h * 0.18, w * 0.4, h * 0.4, 6, cream);
    c.strokeRoundedRect(w * 0.3, h * 0.18, w * 0.4, h * 0.4, 6, cocoa, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.24, h * 0.22);
    cairo_line_to(cr, w * 0.5, 2);
    cairo_line_to(cr, w * 0.76, h * 0.22);
    cairo_close_path(cr);
    c.setColor(roof);
    cairo_fill_preserve(cr);
    c.setColor(cocoa);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    c.fillRoundedRect(w * 0.45, h * 0.36, w * 0.1, h * 0.22, 3, caramel);
    Canvas plate(static_cast<int>(w), static_cast<int>(h * 0.42));
    drawLabelPlate(plate, place, roof, h * 0.2);
    c.draw(plate, 0, h * 0.58);
}

void drawClouds(Canvas& c) {
    double w = c.width(), h = c.height();
    const double spots[][3] = {{0.15, 0.12, 1.0}, {0.7, 0.08, 0.8}, {0.45, 0.3, 0.6}, {0.9, 0.42, 0.9},
                               {0.1, 0.55, 0.7}, {0.6, 0.7, 1.0}, {0.3, 0.88, 0.8}};
    for (const auto& s : spots) {
        double x = w * s[0], y = h * s[1], k = s[2] * 40;
        for (int i = -2; i <= 2; ++i) c.fillCircle(x + i * k * 0.9, y + (i % 2 == 0 ? 0 : -k * 0.4), k, white.withAlpha(0.75));
    }
}

// A podium step: the place's medal in the top right corner, a round well on the left where the
// contestant's portrait sits (`well` its diameter), the room right of it for the name.
void drawRankPlate(Canvas& c, const std::string& rank, Color medal, double well) {
    double w = c.width(), h = c.height();
    c.fillRoundedRect(0, 6, w, h - 6, 26, cocoa.withAlpha(0.25));
    c.gradientRoundedRect(0, 0, w, h - 6, 26, white, medal.lighter(0.6));
    c.fillRoundedRect(5, h - 40, w - 10, 28, 14, medal.lighter(0.25));
    c.strokeRoundedRect(0, 0, w, h - 6, 26, medal.darker(0.25), 5);
    double cx = 24 + well / 2, cy = (h - 6) / 2 - 2;
    c.fillCircle(cx, cy, well / 2 + 6, medal.lighter(0.3));
    c.strokeCircle(cx, cy, well / 2 + 6, medal.darker(0.25), 4);
    c.fillCircle(w - 34, 30, 24, medal);
    c.strokeCircle(w - 34, 30, 24, cocoa, 3);
    c.text(rank, w - 60, 8, 52, 44, words(20, white));
}

// The day's page torn off the calendar: plain paper, whole and opaque, its top edge ragged where
// it left the pad, a faint rule where the day's number sits.
void drawTornPage(Canvas& c) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    auto outline = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 4 + dx, 10 + dy);
        for (int i = 0; i < 12; ++i) cairo_line_to(cr, 4 + dx + (i + 0.5) * (w - 8) / 12, (i % 2 ? 4 : 12) + dy);
        cairo_line_to(cr, w - 4 + dx, 10 + dy);
        cairo_line_to(cr, w - 4 + dx, h - 14 + dy);
        cairo_curve_to(cr, w - 4 + dx, h - 6 + dy, w - 12 + dx, h - 4 + dy, w - 20 + dx, h - 4 + dy);
        cairo_line_to(cr, 20 + dx, h - 4 + dy);
        cairo_curve_to(cr, 12 + dx, h - 4 + dy, 4 + dx, h - 6 + dy, 4 + dx, h - 14 + dy);
        cairo_close_path(cr);
    };
    outline(0, 3);
    c.setColor(cocoa.withAlpha(0.3));
    cairo_fill(cr);
    outline(0, 0);
    c.setColor(white);
    cairo_fill_preserve(cr);
    c.setColor(caramel);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    c.line(16, h - 16, w - 16, h - 16, coral.withAlpha(0.5), 3);
}

void drawToggleDisc(Canvas& c, bool on, double margin = 4) {
    double w = c.width(), h = c.height();
    double r = std::min(w, h) / 2 - margin;
    c.fillCircle(w / 2, h / 2 + 3, r, cocoa.withAlpha(0.25));
    c.fillCircle(w / 2, h / 2, r, on ? coral : white);
    c.strokeCircle(w / 2, h / 2, r, on ? cocoa : caramel, 3);
}

struct Plain {
    const char* name;
    const char* family;
    int width, height;
    Draw draw;
};

Draw labelPlate(const char* text, Color base, double size) {
    std::string t = text;
    return [t, base, size](Canvas& c, const PictureContext&) { drawLabelPlate(c, t, base, size); };
}
Draw plainWords(const char* text, Color colour, double size, Align align = Align::Centre) {
    std::string t = text;
    return [t, colour, size, align](Canvas& c, const PictureContext&) { drawPlainWords(c, t, colour, size, align); };
}
Draw titledPopup(const char* title) {
    std::string t = title;
    return [t](Canvas& c, const PictureContext&) { popup(c, t); };
}
// A popup wider than the window: the panel fills the window's width and the rest stays clear,
// so that contents laid out on the wider picture sit centred on the screen.
Draw windowWidePopup() {
    return [](Canvas& c, const PictureContext&) {
        Canvas inner(640, c.height());
        popup(inner, "");
        c.draw(inner, (c.width() - 640) / 2.0, 0);
    };
}
Draw page(Color fill, Color edge, Color ribbon) {
    return [fill, edge, ribbon](Canvas& c, const PictureContext&) { drawPage(c, fill, edge, ribbon); };
}
template <typename F>
Draw plain(F f) {
    return [f](Canvas& c, const PictureContext&) { f(c); };
}

std::vector<Plain> table() {
    return {
        // screen grounds
        {"bg_0.png", "backgrounds", 640, 1136, plain(drawWallpaper)},
        {"login_bg.png", "backgrounds", 640, 1136, plain(drawTitleGround)},
        // schedule planner
        {"bg_plan.png", "panels", 720, 920, plain(drawCalendarBoard)},
        {"bg_planup.png", "panels", 768, 540, windowWidePopup()},
        {"img_obj.png", "panels", 400, 88, labelPlate("Activities", honey, 40)},
        {"img_class.png", "panels", 400, 88, labelPlate("Lessons", sky, 40)},
        // the jobs' and the rest's panels each under a title of its own
        {"img_job.png", "panels", 400, 88, labelPlate("Jobs", honey, 40)},
        {"img_rest.png", "panels", 400, 88, labelPlate("Rest", leaf.lighter(0.2), 40)},
        {"button_classbg1.png", "buttons", 116, 180, plain([](Canvas& c) {
             // The price (coin and digits 18 points below the top) sits on a tag across the top
             // edge; the sticker, the name and what the item does fill the card below it.
             Canvas body(116, 160);
             drawTile(body, white, caramel, 18);
             c.draw(body, 0, 20);
             c.fillRoundedRect(4, 2, 108, 32, 14, honey.lighter(0.7));
             c.strokeRoundedRect(4, 2, 108, 32, 14, caramel, 3);
         })},
        {"blank.png", "panels", 768, 1136, plain([](Canvas&) {})},
        {"white.png", "panels", 768, 1136, plain([](Canvas& c) { c.clear(white); })},
        // home screen
        {"bg_main_date.png", "panels", 160, 152, plain(drawDateBoard)},
        {"bg_main_datemask.png", "panels", 128, 80, plain(drawTornPage)},
        {"bg_main_money.png", "panels", 300, 84, plain(drawMoneyBoard)},
        {"bg_gift.png", "panels", 600, 920, plain(drawGiftBoard)},
        {"gift_title.png", "panels", 220, 80, labelPlate("Daily Gift", coral, 34)},
        {"gift_money.png", "panels", 240, 88, plain(drawGiftAmountBoard)},
        {"gift_today.png", "panels", 140, 72, labelPlate("Today!", berry, 28)},
        {"gift_next.png", "panels", 140, 72, labelPlate("Next", ash.darker(0.1), 28)},
        {"gift_fin.png", "panels", 120, 64, plain([](Canvas& c) {
             c.fillRoundedRect(2, 2, 116, 60, 28, leaf.lighter(0.3));
             c.strokeRoundedRect(2, 2, 116, 60, 28, leaf.darker(0.3), 3);
             drawTick(c, 60, 32, 20, white, 8);
         })},
        {"springday.png", "panels", 520, 400,
         plain([](Canvas& c) { drawPoster(c, "Spring Festival!", "Dance, shooting and magic contests", rose, true); })},
        {"nationalday.png", "panels", 520, 400,
         plain([](Canvas& c) { drawPoster(c, "National Day!", "The whole town celebrates", coral, false); })},
        {"bg_rade1.png", "panels", 500, 440, plain([](Canvas& c) {
             popup(c);
             c.text("Enjoying Hearth?", 30, 90, 440, 70, words(38, coral));
             c.text("Rate us and get 8888 gold!", 30, 170, 440, 70, words(28));
             for (int i = 0; i < 5; ++i) drawStar(c, 110 + i * 70, 280, 24, honey, caramel);
         })},
        // month summary
        {"bg_wardrobe.png", "panels", 640, 960, page(cream, caramel, rose)},
        {"monthcou.png", "panels", 240, 72, labelPlate("This Month", coral, 30)},
        {"monthcou_bg.png", "panels", 600, 460, plain(drawSummaryRows)},
        {"monthcou_sb.png", "panels", 600, 220, plain(drawSpeech)},
        // her remark reads from the bubble's left, just past the heart
        {"monthcou_sbsay1.png", "panels", 440, 120,
         plainWords("Papa, we are short of gold...", berry, 30, Align::Left)},
        {"monthcou_sbsay2.png", "panels", 440, 120, plainWords("A good month, but I'm tired.", cocoa, 30, Align::Left)},
        {"monthcou_sbsay3.png", "panels", 440, 120,
         plainWords("What a great month, Papa!", leaf.darker(0.2), 30, Align::Left)},
        // event player (also packed in the event layout frames)
        {"bg_bubble.png", "panels", 620, 220, plain(drawBubble)},
        {"bg_tchoosen.png", "panels", 580, 480, titledPopup("")},
        {"img_bubble_arrow.png", "panels", 32, 32, plain([](Canvas& c) { drawArrow(c, 16, 16, 12, 2, honey, cocoa); })},
        {"img_nametag.png", "panels", 152, 40, plain(drawNameTag)},
        // the event's history pop-up: the lines read so far scroll inside it
        {"bg_history.png", "panels", 600, 800, titledPopup("")},
        // the first month's guide: a big arrow pointing down at the button to tap
        {"img_guide_hand.png", "panels", 64, 72, plain([](Canvas& c) { drawArrow(c, 32, 36, 30, 2, coral, cocoa); })},
        // endings
        {"endbox.png", "panels", 540, 360, plain([](Canvas& c) {
             popup(c, "The End");
             c.text("Thank you for raising her!", 30, 100, 480, 120, words(32));
         })},
        // town map and places
        {"bg_scenename.png", "panels", 300, 64, labelPlate("", caramel, 20)},
        {"bg_3_1.png", "panels", 640, 1136, plain(drawClouds)},
        {"bg_22_1.png", "panels", 640, 1136, plain(drawClouds)},
        {"bg_3_2.png", "buttons", 200, 150, plain([](Canvas& c) { drawPlace(c, "Forest Park", leaf); })},
        {"bg_3_3.png", "buttons", 200, 150, plain([](Canvas& c) { drawPlace(c, "Church", sky); })},
        {"bg_3_4.png", "buttons", 200, 150, plain([](Canvas& c) { drawPlace(c, "Inner City", lilac); })},
        {"bg_3_5.png", "buttons", 200, 150, plain([](Canvas& c) { drawPlace(c, "Business Street", honey); })},
        {"bg_3_6.png", "buttons", 200, 150, plain([](Canvas& c) { drawPlace(c, "Public Square", coral); })},
        {"bg_3_7.png", "buttons", 200, 150, plain([](Canvas& c) { drawPlace(c, "Skid Row", ash.darker(0.2)); })},
        {"bg_3_8.png", "buttons", 200, 150, plain([](Canvas& c) { drawPlace(c, "Enchanted Alley", berry); })},
        {"bg_22_2.png", "buttons", 200, 150, plain([](Canvas& c) { drawPlace(c, "Valley Pond", sky); })},
        {"bg_22_3.png", "buttons", 200, 150, plain([](Canvas& c) { drawPlace(c, "Grocery Store", apricot); })},
        {"bg_22_4.png", "buttons", 200, 150, plain([](Canvas& c) { drawPlace(c, "Jungle Bar", leaf.darker(0.2)); })},
        // festival ranking
        {"gamename.png", "panels", 300, 80, labelPlate("Festival Ranking", coral, 28)},
        {"first_1.png", "panels", 360, 160, plain([](Canvas& c) { drawRankPlate(c, "1st", honey, 112); })},
        {"second_1.png", "panels", 300, 152, plain([](Canvas& c) { drawRankPlate(c, "2nd", ash, 100); })},
        {"third_1.png", "panels", 300, 152, plain([](Canvas& c) { drawRankPlate(c, "3rd", caramel, 100); })},
        {"rank_words.png", "panels", 560, 96, plain([](Canvas& c) {
             double w = c.width(), h = c.height();
             c.fillRoundedRect(0, 6, w, h - 6, 40, cocoa.withAlpha(0.25));
             c.fillRoundedRect(0, 0, w, h - 6, 40, cream);
             c.strokeRoundedRect(0, 0, w, h - 6, 40, coral, 5);
             drawHeart(c, 34, (h - 6) / 2, 14, rose, cocoa);
             drawHeart(c, w - 34, (h - 6) / 2, 14, rose, cocoa);
         })},
        // store, mystical store, wardrobe, tasks
        {"bg_shop.png", "panels", 620, 800, plain([](Canvas& c) { drawShopPage(c, "Bakery", apricot); })},
        {"bg_shop2.png", "panels", 620, 800, plain([](Canvas& c) { drawShopPage(c, "General Store", honey); })},
        {"bg_shop3.png", "panels", 620, 800, plain([](Canvas& c) { drawShopPage(c, "Boutique", rose); })},
        // The gold panel covers the top band where a panel's title goes: the sign hangs at the foot.
        {"bg_gem2.png", "panels", 620, 800, plain([](Canvas& c) {
             drawShopPage(c, "", lilac);
             c.text("The Witch's Wares", 0, c.height() - 140, c.width(), 60, words(34, lilac.darker(0.35)));
         })},
        {"bg_shopmoney.png", "panels", 280, 80, plain(drawMoneyBoard)},
        {"button_itembg1.png", "buttons", 180, 180, plain([](Canvas& c) { drawTile(c, white, caramel, 26); })},
        {"bg_shopup.png", "panels", 580, 540, titledPopup("Buy")},
        {"bg_popup1.png", "panels", 500, 430, titledPopup("")},
        {"bg_popup2.png", "panels", 480, 300, titledPopup("")},
        {"bg_ward.png", "panels", 640, 1000, page(rose.lighter(0.6), rose.darker(0.15), rose)},
        {"bg_corritor.png", "panels", 640, 1000, page(sky.lighter(0.55), sky.darker(0.25), sky)},
        {"bg_gem.png", "panels", 640, 1000, page(lilac.lighter(0.55), lilac.darker(0.25), lilac)},
        {"button_wardrobebg1.png", "buttons", 520, 160, plain([](Canvas& c) { drawCell(c, rose.lighter(0.6)); })},
        {"task_bg.png", "panels", 520, 168, plain(drawTaskCell)},
        {"task_title.png", "panels", 400, 100, labelPlate("Tasks", leaf, 44)},
        // save and load
        {"savetitle.png", "panels", 280, 80, labelPlate("Save & Load", coral, 30)},
        {"defaultsaveload.png", "panels", 280, 64, labelPlate("Auto save", sky, 26)},
        {"freedomsaveload.png", "panels", 280, 64, labelPlate("Save slots", mint, 26)},
        // title screen pop-ups
        // the settings pop-up: the popup's look, tall enough for the volume and screen rows
        {"bg_setting.png", "panels", 500, 800, titledPopup("Settings")},
        {"bg_credits.png", "panels", 580, 660, plain([](Canvas& c) {
             popup(c, "Credits");
             c.text("Hearth\n\nStory, code, pictures and tunes\nby the Hearth team\n\nThank you for playing!",
                    40, 110, 500, 480, words(30));
         })},
        // new game
        {"bg_create.png", "panels", 600, 840, titledPopup("New Game")},
        {"img_name.png", "panels", 440, 124, plain([](Canvas& c) {
             c.fillRoundedRect(2, 4, 436, 116, 36, caramel);
             c.strokeRoundedRect(2, 4, 436, 116, 36, cocoa, 4);
             c.text("Name", 10, 2, 60, 40, words(18, white));
         })},
        {"blood_bg.png", "panels", 460, 280, plain([](Canvas& c) {
             c.fillRoundedRect(0, 0, 460, 280, 34, peach.lighter(0.45));
             c.strokeRoundedRect(0, 0, 460, 280, 34, caramel, 4);
             c.text("Blood type", 20, 6, 420, 40, words(26));
         })},
        {"birthday01.png", "panels", 480, 220, plain([](Canvas& c) {
             c.fillRoundedRect(0, 0, 480, 220, 30, sky.lighter(0.55));
             c.strokeRoundedRect(0, 0, 480, 220, 30, sky.darker(0.2), 4);
             c.text("Birth month", 20, 4, 440, 44, words(26));
         })},
        {"birthday02.png", "panels", 480, 380, plain([](Canvas& c) {
             c.fillRoundedRect(0, 0, 480, 380, 30, rose.lighter(0.6));
             c.strokeRoundedRect(0, 0, 480, 380, 30, rose.darker(0.2), 4);
             c.text("Birthday", 20, 2, 440, 30, words(24));
         })},
        {"img_createb.png", "panels", 520, 640, plain([](Canvas& c) {
             c.fillRoundedRect(0, 0, 520, 640, 34, honey.lighter(0.6));
             c.strokeRoundedRect(0, 0, 520, 640, 34, caramel, 4);
             c.text("What does she call you?", 20, 10, 480, 50, words(28));
             // The call field: the screen writes the call in white at its left, from x = 70.
             c.fillRoundedRect(50, 66, 420, 76, 30, caramel);
             c.strokeRoundedRect(50, 66, 420, 76, 30, cocoa, 4);
         })},
        // The birthday screen sets month discs 74 points apart: a wider margin keeps them apart.
        {"month_notouch.png", "buttons", 80, 80, plain([](Canvas& c) { drawToggleDisc(c, false, 8); })},
        {"month_touch.png", "buttons", 80, 80, plain([](Canvas& c) { drawToggleDisc(c, true, 8); })},
        {"day_notouch.png", "buttons", 60, 56, plain([](Canvas& c) { drawToggleDisc(c, false); })},
        {"day_touch.png", "buttons", 60, 56, plain([](Canvas& c) { drawToggleDisc(c, true); })},
        // status screen
        {"bg_statnew.png", "panels", 640, 960, drawStatusPanel},
        // tips strip
        {"bg_wave.png", "panels", 640, 156, plain(drawWaveFrame)},
        {"bg_wavetips.png", "panels", 640, 48, plain([](Canvas& c) { c.clear(cream); })},
    };
}

// Calendar tiles: the period colour, and the highlighted tile of a tapped day.
void fillTiles(Registry& r) {
    struct Period {
        char letter;
        Color colour;
    };
    for (const Period& p : {Period{'a', sky}, Period{'b', honey}, Period{'c', mint}}) {
        Color colour = p.colour;
        r.add(name("plantile%c1.png", p.letter), "icons", 76, 76, [colour](Canvas& c, const PictureContext&) {
            drawTile(c, colour.lighter(0.55), colour.darker(0.15), 14);
        }, "plantile%c1.png");
        r.add(name("plantile%c2.png", p.letter), "icons", 76, 76, [colour](Canvas& c, const PictureContext&) {
            drawTile(c, colour.lighter(0.1), coral, 14);
            c.strokeRoundedRect(5, 5, 66, 66, 10, white, 3);
        }, "plantile%c2.png");
    }
}

void fillPanels(Registry& r, const PictureContext&) {
    for (const Plain& p : table()) r.add(p.name, p.family, p.width, p.height, p.draw);
    fillTiles(r);
}

PICTURE_GROUP("panels", fillPanels);

}  // namespace
}  // namespace pic
