// The store's food and goods, one drawing per article number of the shipped catalogues (Warm Milk,
// Honey Bread ... Dice), in the house palette. Depends on ui_articles.h, Canvas and Style.
#include "ui_articles.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>

#include "Style.h"

namespace pic {
namespace {

using namespace palette;

// Draws one store article, picked by catalogue and number, from simple shapes in fixed coordinates
// laid out around x = 56. drawArticleSubject is the way in: it checks the number, shrinks the
// drawing space and hands over to the food or goods switch, where each case draws one article from
// back to front. The book, bowl, sword and polygon helpers use the same coordinates, so they
// depend on the transform set up there. Highlights, marks and fillings come last because later
// shapes cover earlier ones.
const Color kChocolate = Color::hex(0x7a4a2a);
const Color kSilver = Color::hex(0xd7dde4);

// Fills a closed shape without an outline, joining the points in the order given, and the last
// back to the first. An empty list draws nothing.
void polygon(Canvas& c, std::initializer_list<std::pair<double, double>> points, Color fill) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    bool first = true;
    for (const auto& p : points) {
        if (first) cairo_move_to(cr, p.first, p.second);
        else cairo_line_to(cr, p.first, p.second);
        first = false;
    }
    cairo_close_path(cr);
    c.setColor(fill);
    cairo_fill(cr);
}

// A closed book standing upright, its spine on the left; `mark` draws on the cover.
template <class Mark>
void book(Canvas& c, Color cover, Mark mark) {
    c.fillRoundedRect(30, 22, 56, 72, 6, cover);
    c.fillRoundedRect(30, 22, 12, 72, 4, cover.darker(0.2));
    c.fillRoundedRect(82, 26, 6, 64, 2, paper);
    c.strokeRoundedRect(30, 22, 56, 72, 6, cocoa, 3);
    // The mark is drawn last so that it lies on the cover. Its x of 64 is midway between the edge
    // of the spine at 42 and the edge of the cover at 86, so a mark centred on it looks centred
    // beside the spine.
    mark(64.0, 56.0);
}

// Draws a filled bowl; the caller adds what floats in it afterwards. The first ellipse forms the
// rim, the body then covers its lower half, and the smaller ellipse restores the surface of the
// contents.
void bowl(Canvas& c, Color inside, Color outside) {
    c.fillEllipse(56, 62, 40, 12, inside);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // Going from pi down to 0 passes through pi / 2, which points downward on the canvas, so this
    // traces the lower half of the circle. cairo_arc with the same angles would trace the upper
    // half.
    cairo_arc_negative(cr, 56, 62, 40, M_PI, 0);
    cairo_close_path(cr);
    c.setColor(outside);
    cairo_fill(cr);
    c.fillEllipse(56, 62, 34, 8, inside);
    c.fillRoundedRect(40, 98, 32, 8, 4, outside.darker(0.15));
}

// Draws a sword slanting up to the right. The tip is a second, thinner stroke at 60% of the blade
// width, so a blade of 10 ends in a tip of 6. The guard crosses almost at right angles where the
// blade meets the grip.
void sword(Canvas& c, Color blade, Color guard, double bladeWidth) {
    c.line(34, 80, 84, 28, blade, bladeWidth);
    c.line(84, 28, 90, 22, blade.darker(0.1), bladeWidth * 0.6);
    c.line(26, 70, 44, 88, guard, 7);
    c.line(34, 80, 22, 92, caramel.darker(0.2), 8);
    c.fillCircle(20, 94, 5, guard);
}

// Draws the food with number n in the fixed coordinates. An unknown number draws nothing, so a new
// case also needs the upper limit in drawArticleSubject raised, or it can't be reached.
void drawFoodSubject(Canvas& c, int n) {
    switch (n) {
    case 1:  // warm milk
        c.fillRoundedRect(38, 34, 36, 60, 8, white);
        c.fillRoundedRect(44, 22, 24, 14, 4, sky);
        c.fillRoundedRect(38, 58, 36, 14, 0, sky.lighter(0.4));
        c.strokeRoundedRect(38, 34, 36, 60, 8, cocoa, 3);
        for (int i = 0; i < 2; ++i) c.line(80 + i * 8, 30, 84 + i * 8, 16, ash, 3);
        break;
    case 2:  // honey bread
        c.fillEllipse(56, 64, 40, 26, apricot);
        c.fillEllipse(56, 58, 34, 18, apricot.lighter(0.25));
        for (int i = -1; i <= 1; ++i) c.line(56 + i * 16 - 6, 50, 56 + i * 16 + 6, 66, caramel, 4);
        c.fillEllipse(74, 44, 8, 5, honey);
        break;
    case 3:  // apple pie
        c.fillEllipse(56, 66, 44, 20, caramel);
        c.fillEllipse(56, 60, 38, 15, apricot.lighter(0.2));
        for (int i = -2; i <= 2; ++i) c.line(56 + i * 12, 48, 56 + i * 12, 72, caramel.darker(0.1), 3);
        c.fillCircle(56, 38, 9, coral);
        c.fillEllipse(62, 29, 5, 3, leaf);
        break;
    case 4:  // birthday cake
        c.fillRoundedRect(24, 52, 64, 42, 6, paper);
        c.fillRoundedRect(24, 52, 64, 14, 6, rose);
        c.strokeRoundedRect(24, 52, 64, 42, 6, cocoa, 3);
        for (int i = 0; i < 3; ++i) {
            c.line(40 + i * 16, 30, 40 + i * 16, 52, sky, 4);
            c.fillEllipse(40 + i * 16, 24, 4, 6, honey);
        }
        break;
    case 5:  // herb tea
        c.fillEllipse(56, 92, 38, 8, paper.darker(0.05));
        c.fillRoundedRect(30, 46, 44, 42, 10, white);
        c.strokeRoundedRect(30, 46, 44, 42, 10, cocoa, 3);
        c.strokeCircle(80, 64, 10, cocoa, 4);
        c.fillEllipse(52, 50, 18, 4, mint.darker(0.2));
        c.fillEllipse(46, 24, 8, 4, leaf);
        c.fillEllipse(60, 32, 8, 4, leaf);
        break;
    case 6:  // fish soup
        bowl(c, apricot.lighter(0.35), sky);
        c.fillEllipse(56, 60, 14, 5, coral.lighter(0.3));
        // The tail starts at x = 68, inside the body's right end at 70, and has the same colour,
        // so both read as one fish.
        polygon(c, {{68, 60}, {76, 54}, {76, 66}}, coral.lighter(0.3));
        break;
    case 7:  // roast chicken
        c.fillEllipse(50, 58, 30, 24, caramel);
        c.fillEllipse(46, 52, 22, 14, apricot);
        c.line(72, 74, 88, 90, white, 8);
        c.fillCircle(90, 88, 6, white);
        c.fillCircle(86, 94, 6, white);
        break;
    case 8:  // chocolate
        c.fillRoundedRect(26, 30, 60, 56, 6, kChocolate);
        // Two upright lines and one level line divide the bar into six pieces. The wrapper follows
        // and hides the lower part of the bar.
        for (int i = 1; i < 3; ++i) c.line(26 + i * 20, 30, 26 + i * 20, 86, kChocolate.darker(0.3), 2);
        c.line(26, 58, 86, 58, kChocolate.darker(0.3), 2);
        c.fillRoundedRect(22, 66, 68, 30, 4, berry);
        c.strokeRoundedRect(22, 66, 68, 30, 4, cocoa, 3);
        break;
    case 9:  // royal jelly
        c.fillRoundedRect(32, 40, 48, 54, 10, honey);
        c.fillRoundedRect(38, 48, 12, 36, 6, honey.lighter(0.5));
        c.fillRoundedRect(28, 28, 56, 16, 5, lilac);
        c.strokeRoundedRect(32, 40, 48, 54, 10, cocoa, 3);
        drawStar(c, 62, 66, 9, white, honey.darker(0.3), 5);
        break;
    case 10:  // sage cookies
        for (int i = 0; i < 3; ++i) {
            // The middle cookie sits 20 higher. With a radius of 20 and centres 20 apart sideways
            // they overlap, and each one lies on the one before it.
            double x = 36 + i * 20, y = i == 1 ? 46 : 66;
            c.fillCircle(x, y, 20, caramel.lighter(0.25));
            c.strokeCircle(x, y, 20, caramel.darker(0.1), 3);
            c.fillCircle(x - 6, y - 4, 3, kChocolate);
            c.fillCircle(x + 5, y + 5, 3, kChocolate);
            c.fillEllipse(x + 4, y - 8, 4, 2, leaf);
        }
        break;
    case 11:  // fairy candy
        c.fillCircle(56, 56, 20, rose);
        c.strokeCircle(56, 56, 12, white, 3);
        // The wrapper ends touch the candy at 36 and 76, its centre of 56 minus and plus the
        // radius of 20.
        polygon(c, {{36, 56}, {16, 42}, {16, 70}}, lilac);
        polygon(c, {{76, 56}, {96, 42}, {96, 70}}, lilac);
        drawStar(c, 82, 28, 8, honey, honey.darker(0.3), 5);
        break;
    case 12:  // spice curry
        c.fillEllipse(56, 66, 46, 20, caramel.lighter(0.45));
        c.fillEllipse(56, 65, 41, 16, white);
        c.fillEllipse(42, 62, 20, 12, cream.darker(0.04));
        c.fillEllipse(68, 66, 22, 12, apricot.darker(0.1));
        c.fillCircle(66, 62, 3, leaf);
        c.fillCircle(74, 68, 3, coral);
        break;
    default:
        break;
    }
}

// Works as the food switch does, for the numbers 1 to 18. Three of the articles are books that
// differ in cover colour and in the mark passed to book.
void drawGoodsSubject(Canvas& c, int n) {
    switch (n) {
    case 1:  // storybook
        book(c, coral, [&](double x, double y) { drawStar(c, x, y, 12, honey, cocoa, 5); });
        break;
    case 2:  // math primer
        book(c, sky, [&](double x, double y) { c.text("1+2", x - 20, y - 14, 40, 28, wordStyle(20, white)); });
        break;
    case 3:  // wooden sword
        sword(c, caramel.lighter(0.3), caramel.darker(0.2), 10);
        break;
    case 4:  // magic wand
        c.line(28, 90, 70, 44, cocoa, 7);
        // The white tip is painted over the lower end of the dark stick, so it must come second.
        c.line(28, 90, 38, 80, white, 7);
        drawStar(c, 76, 36, 18, honey, cocoa, 5);
        for (int i = 0; i < 3; ++i) c.fillCircle(92 - i * 10, 66 + i * 8, 3, lilac);
        break;
    case 5:  // hand mirror
        c.line(56, 72, 56, 100, caramel, 10);
        c.fillEllipse(56, 46, 28, 32, rose.darker(0.1));
        c.fillEllipse(56, 46, 21, 25, sky.lighter(0.55));
        c.line(46, 34, 52, 28, white, 3);
        break;
    case 6:  // etiquette book
        book(c, mint.darker(0.1), [&](double x, double y) {
            c.fillEllipse(x - 9, y, 9, 6, rose);
            c.fillEllipse(x + 9, y, 9, 6, rose);
            c.fillCircle(x, y, 5, berry);
        });
        break;
    case 7:  // prayer beads
        for (int i = 0; i < 14; ++i) {
            // Spreads 14 beads evenly around an oval. The even count keeps the two colours
            // alternating where the ring closes: bead 13 is lilac beside the honey of bead 0. The
            // pendant begins at y = 74, the oval's lowest point (48 + 26).
            double a = i * 2 * M_PI / 14;
            c.fillCircle(56 + std::cos(a) * 30, 48 + std::sin(a) * 26, 6, i % 2 ? lilac : honey);
        }
        c.line(56, 74, 56, 102, honey.darker(0.2), 5);
        c.line(46, 86, 66, 86, honey.darker(0.2), 5);
        break;
    case 8: {  // paint set
        c.fillEllipse(56, 58, 44, 34, paper);
        c.fillCircle(72, 70, 8, white);
        const Color dots[] = {coral, honey, leaf, sky, lilac};
        for (int i = 0; i < 5; ++i) c.fillCircle(30 + i * 12, 44 + (i % 2) * 10, 6, dots[i]);
        c.line(76, 92, 98, 30, caramel, 5);
        break;
    }
    case 9: {  // teddy bear
        Color fur = caramel;
        c.fillCircle(56, 42, 20, fur);
        c.fillCircle(38, 26, 8, fur);
        c.fillCircle(74, 26, 8, fur);
        c.fillEllipse(56, 80, 26, 22, fur);
        c.fillEllipse(56, 48, 9, 6, cream);
        c.fillCircle(56, 46, 3, cocoa);
        c.fillCircle(49, 38, 2.5, cocoa);
        c.fillCircle(63, 38, 2.5, cocoa);
        c.fillEllipse(56, 62, 12, 5, rose);
        break;
    }
    case 10:  // dumbbells
        c.line(30, 56, 82, 56, ash.darker(0.3), 8);
        for (double x : {26.0, 86.0}) {
            c.fillRoundedRect(x - 9, 34, 18, 44, 5, cocoa.lighter(0.3));
            c.fillRoundedRect(x - 14, 40, 28, 32, 5, cocoa.lighter(0.15));
        }
        break;
    case 11:  // perfume
        c.fillCircle(56, 68, 26, rose.lighter(0.3));
        c.fillCircle(48, 60, 7, white.withAlpha(0.8));
        c.strokeCircle(56, 68, 26, cocoa, 3);
        c.fillRoundedRect(48, 30, 16, 14, 3, honey);
        c.line(64, 36, 82, 30, cocoa, 3);
        c.fillCircle(86, 28, 7, berry);
        break;
    case 12:  // encyclopedia
        c.fillRoundedRect(22, 78, 68, 16, 4, sky);
        c.fillRoundedRect(26, 62, 62, 16, 4, leaf);
        c.fillRoundedRect(20, 46, 70, 16, 4, coral);
        c.fillRoundedRect(28, 30, 58, 16, 4, honey);
        for (int y : {30, 46, 62, 78}) c.strokeRoundedRect(y == 46 ? 20 : 26, y, 62, 16, 4, cocoa, 2);
        break;
    case 13:  // silver rapier
        sword(c, kSilver, honey.darker(0.15), 6);
        c.strokeCircle(36, 78, 10, honey.darker(0.15), 4);
        break;
    case 14:  // crystal orb
        c.fillEllipse(56, 92, 30, 10, caramel);
        c.fillCircle(56, 52, 32, lilac.lighter(0.35));
        c.fillCircle(46, 42, 9, white.withAlpha(0.85));
        drawStar(c, 64, 60, 7, white, lilac, 4);
        break;
    case 15: {  // little harp
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 98);
        cairo_line_to(cr, 30, 22);
        cairo_curve_to(cr, 60, 22, 70, 60, 90, 52);
        c.setColor(honey.darker(0.15));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        c.line(30, 98, 90, 52, honey.darker(0.15), 7);
        for (int i = 1; i <= 4; ++i) {
            double x = 30 + i * 12;
            // The strings shorten to the right to follow the frame: the first runs from y = 32 to
            // 89 and the fourth from 50 to 62. The lower ends rise 9 per string, close to the
            // slope of the straight bar.
            c.line(x, 26 + i * 6, x, 98 - i * 9, cream.darker(0.2), 2);
        }
        break;
    }
    case 16:  // jewel box
        c.fillRoundedRect(22, 54, 68, 38, 6, berry);
        c.fillRoundedRect(18, 40, 76, 18, 6, berry.lighter(0.2));
        c.strokeRoundedRect(22, 54, 68, 38, 6, cocoa, 3);
        c.fillRoundedRect(50, 62, 12, 12, 2, honey);
        // The gem's lower point, at y = 40, rests on the top edge of the lid.
        polygon(c, {{56, 14}, {70, 26}, {56, 40}, {42, 26}}, sky.lighter(0.2));
        break;
    case 17:  // holy book
        book(c, white.darker(0.05), [&](double x, double y) {
            c.line(x, y - 18, x, y + 18, honey.darker(0.2), 6);
            c.line(x - 12, y - 6, x + 12, y - 6, honey.darker(0.2), 6);
        });
        break;
    case 18:  // dice
        for (int d = 0; d < 2; ++d) {
            // The dice are placed apart, the first ending at x = 56 and the second starting at 60.
            // One shows a single centred pip, the other three along the diagonal at 10, 19 and 28,
            // symmetric within the side of 38.
            double x = d ? 60 : 18, y = d ? 50 : 30;
            c.fillRoundedRect(x, y, 38, 38, 8, white);
            c.strokeRoundedRect(x, y, 38, 38, 8, cocoa, 3);
            if (d == 0) {
                c.fillCircle(x + 19, y + 19, 5, coral);
            } else {
                for (int k = 0; k < 3; ++k) c.fillCircle(x + 10 + k * 9, y + 10 + k * 9, 4, cocoa);
            }
        }
        break;
    default:
        break;
    }
}

}  // namespace

// Draws the article and returns true, or returns false with the canvas untouched if the text is
// not a number of that catalogue.
bool drawArticleSubject(Canvas& c, ArticleCatalogue list, const std::string& number) {
    char* end = nullptr;
    long n = std::strtol(number.c_str(), &end, 10);
    // The first test catches text without digits, including an empty string, and the second
    // catches anything left after them, so "12a" fails. "07" is read as 7. A value too large for
    // long is clamped by strtol and then fails the range check.
    if (end == number.c_str() || *end != '\0') return false;
    // These limits must match the highest case in the two switches. They also make the later cast
    // to int lossless.
    const long last = list == ArticleCatalogue::Food ? 12 : 18;
    if (n < 1 || n > last) return false;
    // Drawn a little smaller, in the upper part: the article's name covers the picture's lower edge.
    constexpr double kScale = 0.82;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The shift comes before the scale so that it is measured in canvas units. It splits the freed
    // width evenly: on a canvas 112 wide it is 10.08, and x = 56 lands on 10.08 + 45.92 = 56
    // again. There is no vertical shift, so the drawing shrinks toward the top, and y = 100
    // becomes 82.
    cairo_translate(cr, c.width() / 2.0 * (1 - kScale), 0);
    cairo_scale(cr, kScale, kScale);
    if (list == ArticleCatalogue::Food) drawFoodSubject(c, static_cast<int>(n));
    else drawGoodsSubject(c, static_cast<int>(n));
    // Gives the caller back its own scale and origin, so whatever is drawn next is not shrunk.
    cairo_restore(cr);
    return true;
}

}  // namespace pic
