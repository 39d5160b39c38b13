// Full-screen scene pictures: the numbered backgrounds "bg_%d.jpg" (place screens get 768 pixels of
// width, the part the place screen cuts), the prologue's middle page and rolling text pictures,
// the help pages, the loading screen pieces, the maker's splash logo and the title logo.
// Depends on scene_common, scene_places, Registry and Style.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "Registry.h"
#include "Style.h"
#include "scene_common.h"
#include "scene_places.h"

namespace pic {
namespace {

using namespace palette;
using scene::Place;
using scene::Sky;

// Registers the full-screen backgrounds, prologue text strips, help pages, loading pieces and
// logos as recipes, each with a name, a family, a pixel size and a closure that paints it later.
// fillBackgrounds turns the backgrounds table and the page loops into those recipes, and the draw
// functions run when a recipe is written out. Sizes must be known at registration, so the rolling
// texts are measured there first on a small canvas. The closures hold only small values such as a
// place, a sky or a page number, and share no changing state, so a single picture can be drawn
// without the others.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 1136;
// Two pixels per grid unit: 384 x 2 = 768 across, and 568 x 2 = 1136 down, which is kScreenHeight.
constexpr int kPlaceWidth = 768;  // the place screen shows 384 x 568 grid units of its picture

// One row of the backgrounds table. The number goes straight into the file name, so it must be
// unique; placeScreen decides only the width, 768 pixels instead of 640, while the painting call
// stays the same.
struct Background {
    int number;
    Place place;
    Sky sky;
    bool placeScreen;  // also shown by the place screen, which needs the wider picture
};

// Every background number the screens and story name: the home, town and forest maps, lessons,
// the festival, each place of the town and the deeper forest, the period pictures of the jobs,
// and the story's own scenes (the children's home, the square on New Year's Eve, her room).
const std::vector<Background>& backgrounds() {
    // Built on the first call and kept for the whole run. Rows may stand in any order and numbers
    // may have gaps, since each row is registered on its own. A place may return under another
    // sky, as Festival does for 6 by day and 51 by night.
    static const std::vector<Background> list = {
        {2, Place::Home, Sky::Day, false},          {3, Place::TownMap, Sky::Day, false},
        {4, Place::Classroom, Sky::Day, false},     {5, Place::Castle, Sky::Day, true},
        {6, Place::Festival, Sky::Day, false},      {7, Place::Square, Sky::Day, true},
        {8, Place::Shops, Sky::Day, true},          {9, Place::ForestPark, Sky::Day, true},
        {10, Place::BackStreet, Sky::Dusk, true},   {12, Place::Church, Sky::Day, true},
        {13, Place::Tailor, Sky::Day, false},       {14, Place::Alley, Sky::Night, true},
        {15, Place::Fortune, Sky::Night, true},     {16, Place::Library, Sky::Day, false},
        {17, Place::Bakery, Sky::Day, false},       {18, Place::Tavern, Sky::Dusk, false},
        {19, Place::Woodland, Sky::Day, false},     {20, Place::GuardPost, Sky::Day, false},
        {21, Place::Alchemy, Sky::Night, false},    {22, Place::ForestMap, Sky::Day, false},
        {23, Place::TreeBar, Sky::Dusk, true},      {24, Place::FoxShop, Sky::Day, true},
        {25, Place::Pond, Sky::Day, true},          {27, Place::Farm, Sky::Day, false},
        {50, Place::HillHome, Sky::Snow, false},    {51, Place::Festival, Sky::Night, false},
        {52, Place::Bedroom, Sky::Dusk, false},
        // The holidays' destinations, away from Willowmere.
        {40, Place::Beach, Sky::Day, false},        {41, Place::Mountain, Sky::Day, false},
        {42, Place::Meadow, Sky::Day, false},       {43, Place::Lakeside, Sky::Day, false},
        {44, Place::Meadow, Sky::Snow, false},      {45, Place::Mountain, Sky::Snow, false},
        {46, Place::Stage, Sky::Night, false},
    };
    return list;
}

// --- words on pictures ---

TextStyle rollingWords() {
    // The one style both measures the rolling text in fillBackgrounds and draws it. A change of
    // size here therefore changes the picture's height along with its words.
    TextStyle t = wordStyle(34, white);
    t.outline = cocoa;
    t.outlineWidth = 3;
    return t;
}

// Pages 1 and 2 have their own cases and every other number gets the closing page, so a fourth
// page needs its own case as well as a longer loop in fillBackgrounds. The result points to a
// string literal and can be fetched again whenever a picture is drawn.
const char* prologueText(int page) {
    switch (page) {
    case 1:
        return "In the last week of the year, snow covered the little town of Willowmere.\n\n"
               "An old soldier climbed the hill to the children's home, carrying nothing but a warm coat and a promise.\n\n"
               "By the window sat a quiet girl who never asked for anything.";
    case 2:
        return "He held out his hand, and after a long moment a small, cold hand took it.\n\n"
               "Together they walked down the hill, past the crooked bell tower and the frozen lake, "
               "to a house by the square with a stove that drew well.";
    default:
        return "From tonight you are her father.\n\n"
               "For six years you will plan her days: lessons and work, rest and play.\n\n"
               "What she becomes is up to the two of you.\n\nMake it a warm home.";
    }
}

// The heading and body text of one help page, both string literals that outlive every closure
// using them.
struct HelpPage {
    const char* title;
    const char* words;
};
// Page n is entry n - 1. A new page also needs an entry in the places array of drawHelpPage, a
// higher limit in the loop of fillBackgrounds and a new total in the footer text.
const HelpPage kHelp[] = {
    {"Welcome home",
     "You are raising your daughter for six years.\n\nEvery month you plan her days. What she learns and how she "
     "spends her time shape the young woman she becomes."},
    {"Planning the month",
     "Tap Plan and fill the month's three periods.\n\nLessons raise her skills and cost gold. Jobs earn gold but tire "
     "her. Rest and outings lower her fatigue."},
    {"Taking care of her",
     "Watch her fatigue: if she works too hard she falls ill.\n\nBuy food and gifts in the store, and choose her "
     "clothes, hair and eyes in the wardrobe."},
    {"Going out",
     "Free time lets her visit the town: the square, the church, the shops, the forest park and more.\n\nEvery place "
     "may hold a surprise, or a new friend."},
    {"Festivals and endings",
     "Twice a year the town holds a festival with contests.\n\nTasks bring rewards. After six years her skills decide "
     "her future. Save often!"},
};

// The page counts from 1 and must lie within 1 to 5, because page - 1 indexes both kHelp and
// places without a check.
void drawHelpPage(Canvas& c, int page) {
    double w = c.width(), h = c.height();
    scene::verticalGradient(c, 0, 0, w, h, peach.lighter(0.4), apricot.lighter(0.3));
    // Six columns by three rows, with the middle row moved 60 to the right. Heart 7 is column 1 of
    // row 1: x = 120 + 40 + 60 = 220 and y = 420 + 60 = 480. The last column meets or passes the
    // right edge, so the pattern seems to run on.
    for (int i = 0; i < 18; ++i) drawHeart(c, (i % 6) * 120 + 40 + (i / 6 % 2) * 60, (i / 6) * 420 + 60, 14, white.withAlpha(0.4), white.withAlpha(0.4));
    // Everything stands inside the middle 940 points, which a short (960) window still shows whole.
    Canvas panel(560, 940);
    drawPanel(panel, cream, caramel, kHelp[page - 1].title, coral);
    // These offsets centre the panel: (640 - 560) / 2 = 40 and (1136 - 940) / 2 = 98.
    c.draw(panel, 40, 98);
    // A little picture for the page, from the same storybook scenery.
    Canvas view(440, 300);
    const Place places[] = {Place::Home, Place::Classroom, Place::Bakery, Place::Square, Place::Festival};
    scene::paintPlace(view, places[page - 1], Sky::Day);
    // Integer division lets her grow through the pages: age group 1 on pages 1 and 2, group 2 on
    // pages 3 and 4, group 3 on page 5.
    scene::person(view, 220, 290, 200, scene::daughter(1 + (page - 1) / 2, scene::Mood::Smile));
    cairo_t* cr = c.cr();
    // The clip rounds the corners of the small view. It has to be undone before the border is
    // stroked, or the outer half of the border would be cut away.
    cairo_save(cr);
    c.roundedRectPath(100, 190, 440, 300, 30);
    cairo_clip(cr);
    c.draw(view, 100, 190);
    cairo_restore(cr);
    c.strokeRoundedRect(100, 190, 440, 300, 30, caramel, 6);
    TextStyle t = wordStyle(30);
    t.bold = false;
    t.align = Align::Left;
    // The words start below the view, which ends at 190 + 300 = 490, and their box ends at 915,
    // above the footer at 950.
    c.text(kHelp[page - 1].words, 90, 515, 460, 400, t);
    TextStyle foot = wordStyle(22, caramel.darker(0.2));
    c.text("Tap the page to turn it   " + std::to_string(page) + " / 5", 60, 950, 520, 60, foot);
}

// Both figures stand on the same line, 0.86 of the height, and the snow comes last so that it
// falls in front of them. The dress and arm are changed after daughter() has set up the figure and
// before it is drawn.
void drawPrologueMiddle(Canvas& c) {
    scene::paintPlace(c, Place::Meadow, Sky::Snow);
    double h = c.height();
    scene::person(c, 250, h * 0.86, 430, scene::father());
    scene::Person girl = scene::daughter(1, scene::Mood::Smile);
    girl.dress = berry;
    girl.armRight = 0.9;
    scene::person(c, 400, h * 0.86, 300, girl);
    scene::snow(c, 23, 70);
}

void drawLoadingBackground(Canvas& c) {
    double w = c.width(), h = c.height();
    scene::verticalGradient(c, 0, 0, w, h, cream, peach.lighter(0.2));
    for (int i = 0; i < 40; ++i) {
        // One mixed number per heart gives its place and size without a random generator: the
        // remainder by 1000 sets x, the bits from 10 up set y and those from 20 up add 0 to 13 to
        // the size of 8. A remainder of 250 on a 640 wide picture puts the heart at x = 160.
        uint32_t v = scene::mix(300 + i);
        drawHeart(c, (v % 1000) / 1000.0 * w, ((v >> 10) % 1000) / 1000.0 * h, 8 + (v >> 20) % 14, rose.withAlpha(0.25), rose.withAlpha(0.0));
    }
    scene::house(c, w * 0.32, h * 0.56, w * 0.36, h * 0.14, paper, coral, true);
    drawHeart(c, w * 0.5, h * 0.35, 26, rose, cocoa);
    scene::hills(c, h * 0.62, 40, 0.7, 0.5, mint.lighter(0.3));
}

// All positions are fractions of the canvas, so the cat follows the size given at registration.
// The order matters: shadow, body, tail, then the head over the tail's end, then the face.
void drawSleepingCat(Canvas& c) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    Color fur = apricot, edge = cocoa;
    c.fillEllipse(w / 2, h * 0.92, w * 0.42, h * 0.06, cocoa.withAlpha(0.2));
    c.fillEllipse(w * 0.52, h * 0.64, w * 0.36, h * 0.26, fur);
    // The tail curls round the front.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.86, h * 0.7);
    cairo_curve_to(cr, w * 0.9, h * 0.95, w * 0.3, h * 0.95, w * 0.22, h * 0.82);
    scene::setLine(c, fur.darker(0.1), h * 0.09);
    cairo_stroke(cr);
    c.fillCircle(w * 0.27, h * 0.6, h * 0.2, fur);
    // Side -1 and +1 mirror the ear about the middle of the head. Its offsets use the height, as
    // the head's radius does, so the two keep together if the proportions change. At 200 x 150 the
    // head's middle is x = 54, and the right ear runs from 78 over its tip at 75 to 57.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.27 + side * h * 0.16, h * 0.5);
        cairo_line_to(cr, w * 0.27 + side * h * 0.14, h * 0.3);
        cairo_line_to(cr, w * 0.27 + side * h * 0.02, h * 0.43);
        cairo_close_path(cr);
        scene::fillAndStroke(c, fur, edge, 3);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // Cairo's y axis points down, so this span of angles is the lower part of a circle, which
        // reads as a closed eye. The fresh path before it keeps cairo from joining the arc to an
        // earlier point.
        cairo_arc(cr, w * 0.27 + side * h * 0.08, h * 0.6, h * 0.04, M_PI * 0.1, M_PI * 0.9);
        scene::setLine(c, edge, 3);
        cairo_stroke(cr);
    }
    c.fillEllipse(w * 0.27, h * 0.68, h * 0.02, h * 0.014, berry);
    for (int i = 0; i < 3; ++i) c.line(w * (0.45 + i * 0.1), h * 0.45, w * (0.47 + i * 0.1), h * 0.6, fur.darker(0.2), 4);
    TextStyle z = wordStyle(h * 0.16, sky.darker(0.2));
    c.text("z", w * 0.5, h * 0.05, w * 0.15, h * 0.2, z);
    z.size = h * 0.22;
    c.text("Z", w * 0.64, 0, w * 0.2, h * 0.25, z);
}

void drawLoadingWords(Canvas& c) {
    TextStyle t = wordStyle(c.height() * 0.55, cocoa);
    t.outline = white;
    t.outlineWidth = 3;
    c.text("Loading...", 0, 0, c.width(), c.height(), t);
}

// Draws around (cx, cy) in units of s: the halo reaches 1.05 s and the walls end 0.7 s below the
// middle. The outline thickens with s but never drops below 3, so 130 gives 9.1 and anything under
// about 43 gives 3. The chimney follows the house and so stands in front of the roof.
void houseEmblem(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    c.fillCircle(cx, cy, s * 1.05, honey.withAlpha(0.25));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.8, cy - s * 0.05);
    cairo_line_to(cr, cx, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.8, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.62, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.62, cy + s * 0.7);
    cairo_line_to(cr, cx - s * 0.62, cy + s * 0.7);
    cairo_line_to(cr, cx - s * 0.62, cy - s * 0.05);
    cairo_close_path(cr);
    scene::fillAndStroke(c, coral, cocoa, std::max(3.0, s * 0.07));
    drawHeart(c, cx, cy + s * 0.2, s * 0.3, cream, cocoa);
    // The chimney's little flame.
    c.fillRoundedRect(cx + s * 0.32, cy - s * 0.72, s * 0.18, s * 0.35, 4, caramel);
    c.fillEllipse(cx + s * 0.41, cy - s * 0.86, s * 0.09, s * 0.14, honey);
}

// The halo ends at about 477 + 136 = 613 and the name's box begins at about 625, so a larger
// emblem would run into the words.
void drawMakerLogo(Canvas& c) {
    double w = c.width(), h = c.height();
    c.clear(cream);
    houseEmblem(c, w / 2, h * 0.42, 130);
    TextStyle t = wordStyle(72, cocoa);
    c.text("Hearth", 0, h * 0.55, w, 100, t);
    TextStyle small = wordStyle(28, caramel.darker(0.2));
    small.bold = false;
    c.text("made at the fireside", 0, h * 0.55 + 100, w, 50, small);
}

// Paints no backdrop of its own, unlike drawMakerLogo. The emblem takes the left part and the
// words start at 0.3 of the width.
void drawTitleLogo(Canvas& c) {
    double w = c.width(), h = c.height();
    houseEmblem(c, w * 0.19, h * 0.45, h * 0.32);
    TextStyle t = wordStyle(h * 0.42, coral);
    t.outline = white;
    t.outlineWidth = 8;
    c.text("Hearth", w * 0.3, h * 0.05, w * 0.68, h * 0.6, t);
    TextStyle sub = wordStyle(h * 0.12, cocoa);
    sub.outline = white;
    sub.outlineWidth = 4;
    c.text("six years with my daughter", w * 0.3, h * 0.62, w * 0.68, h * 0.25, sub);
    for (int i = 0; i < 3; ++i) drawStar(c, w * (0.36 + i * 0.28), h * 0.1 + (i % 2) * 12, 12, honey, cocoa, 5);
}

void fillBackgrounds(Registry& r, const PictureContext&) {
    for (const Background& b : backgrounds()) {
        // Only these two values go into the closure, which runs long after this loop has ended.
        Place place = b.place;
        Sky sky = b.sky;
        r.add(name("bg_%d.jpg", b.number), "backgrounds", b.placeScreen ? kPlaceWidth : kScreenWidth, kScreenHeight,
              [place, sky](Canvas& c, const PictureContext&) { scene::paintPlace(c, place, sky); }, "bg_%d.jpg");
    }
    r.add("begin2.jpg", "backgrounds", kScreenWidth, kScreenHeight, [](Canvas& c, const PictureContext&) { drawPrologueMiddle(c); });
    // The text pictures are as tall as their words, so that each roll starts and ends on them.
    for (int page = 1; page <= 3; ++page) {
        Canvas probe(560, 8);
        // Measures with the same text, width and style as the closure below, then adds 20 pixels
        // above and 20 below. A measured 611.3 becomes 612 + 40 = 652, and the closure draws into
        // the 612 in between.
        int height = static_cast<int>(std::ceil(probe.text(prologueText(page), 10, 0, 540, 0, rollingWords()))) + 40;
        r.add(name("beginword%d.png", page), "backgrounds", 560, height,
              [page, height](Canvas& c, const PictureContext&) { c.text(prologueText(page), 10, 20, 540, height - 40, rollingWords()); },
              "beginword%i.png");
    }
    for (int page = 1; page <= 5; ++page)
        r.add(name("help_%d.jpg", page), "backgrounds", kScreenWidth, kScreenHeight,
              [page](Canvas& c, const PictureContext&) { drawHelpPage(c, page); }, "help_%i.jpg");
    r.add("loading_bg.png", "backgrounds", kScreenWidth, kScreenHeight, [](Canvas& c, const PictureContext&) { drawLoadingBackground(c); });
    r.add("loading_cat1.png", "icons", 200, 150, [](Canvas& c, const PictureContext&) { drawSleepingCat(c); });
    r.add("loading_text.png", "icons", 300, 70, [](Canvas& c, const PictureContext&) { drawLoadingWords(c); });
    r.add("logozorvan.png", "backgrounds", kScreenWidth, kScreenHeight, [](Canvas& c, const PictureContext&) { drawMakerLogo(c); });
    r.add("login_logo.png", "panels", 560, 280, [](Canvas& c, const PictureContext&) { drawTitleLogo(c); });
}

// Nothing else here mentions fillBackgrounds, so without this line its pictures would drop out of
// the tool.
PICTURE_GROUP("scene backgrounds", fillBackgrounds);

}  // namespace
}  // namespace pic
