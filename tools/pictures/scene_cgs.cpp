// Event pictures: "cg/cg_%d.jpg" for every number of cg_event.plist, cg_holiday.plist and
// cg_end.plist (read from the data folder so that new entries get pictures), the album thumbnails
// "cg/cg_%ds.jpg", the prologue's pages and the one picture the event player loads as PNG.
// Each picture is a small storybook scene with a caption strip near the top, clear of the speech
// bubble. Depends on scene_common, scene_places, Registry and Style; reads endname.plist.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Registry.h"
#include "Style.h"
#include "eng/Log.h"
#include "scene_common.h"
#include "scene_endings.h"
#include "scene_motifs.h"
#include "scene_places.h"

namespace pic {
namespace {

using namespace palette;
using scene::Motif;
using scene::Mood;
using scene::Season;
using scene::Person;
using scene::Place;
using scene::Sky;

// Registers the event, holiday and ending pictures with their album thumbnails, and one letter
// picture as PNG. fillEventPictures takes three lists of numbers from the data folder, sceneOf
// turns each number and its position into a Scene, and addPicture registers the recipes whose
// closures call drawScene. The set of finished numbers is shared by all lists, so the first list
// to name a number decides its scene. A picture and its thumbnail share a slot for the finished
// canvas, which saves work when the picture is drawn first but is not required.
constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr int kThumb = 160;
// 1136 x 0.86 = 976.96, about 159 pixels above the bottom edge. Figures, wolf, motifs and the
// thumbnail's framing all measure from this line, so they move together.
constexpr double kGround = kHeight * 0.86;  // where the people's feet are
// This number is registered apart from the lists and without a look at the finished numbers. Its
// name ends in .png, so it differs from a listed 110, which would be a .jpg.
constexpr int kPngPicture = 110;  // the event player loads this one number as PNG

// Who shares the picture with the daughter. Wolf has its own drawing function, and Alone draws
// nobody. Each other value needs a case in companion, or it appears as a Person with default
// looks.
enum class Company { Alone, Father, Nanny, Prince, Knight, Bard, Friends, Wolf };

// The tables fill this by position, so a new field belongs after the existing ones and needs a
// default, or the rows shift their values. Fields from back onward may be left out of a row. An
// ending is drawn by its index, but its caption is still used.
struct Scene {
    Place place;
    Sky sky;
    std::string caption;
    Company company;
    int age;       // the daughter's age group 1..3
    Mood mood;
    int prop;      // what she holds: scene::heldItem kinds (0 nothing)
    Motif back = Motif::None;   // behind the people
    Motif front = Motif::None;  // in front of them
    Season season = Season::None;
    int ending = -1;  // an ending's own picture (scene_endings) by index; the fields above unused
};

// Builds the look of the second figure; its height and arm are set by drawScene. The age is that
// of the daughter and reaches only the father, so he can change as she grows while the others stay
// the same. Alone and Wolf would fall through to a default Person, and drawScene does not call
// this for them.
Person companion(Company who, int age) {
    Person p;
    switch (who) {
    case Company::Father: return scene::father(Mood::Smile, age);
    case Company::Nanny: p.hair = Color::hex(0xc9c2ba); p.dress = lilac.darker(0.2); p.grown = true; p.longHair = false; p.hat = false; break;
    case Company::Prince: p.man = true; p.hair = Color::hex(0xf0cf70); p.dress = Color::hex(0x4f6fb0); p.trim = honey; p.eyes = Color::hex(0x3f7fc4); break;
    case Company::Knight: p.man = true; p.beard = true; p.hair = Color::hex(0x4a3328); p.dress = ash; p.trim = Color::hex(0x6a6f80); break;
    case Company::Bard: p.man = true; p.hat = true; p.hair = Color::hex(0xb5562f); p.dress = leaf; p.trim = honey; break;
    case Company::Friends: p.hair = Color::hex(0xd8703a); p.dress = leaf.darker(0.1); p.eyes = Color::hex(0x4fa36b); break;
    default: break;
    }
    return p;
}

// Here x is the middle of the body, groundY the line under the paws and s the unit of size. The
// wolf faces left. As drawScene places it, x = 179 and s = 170, the head's left edge lies at about
// 9 pixels, so a larger s would push it out of the picture.
void wolf(Canvas& c, double x, double groundY, double s) {
    cairo_t* cr = c.cr();
    Color fur = Color::hex(0x8a8a9a);
    c.fillEllipse(x, groundY - s * 0.5, s * 0.7, s * 0.35, fur);
    for (int i = 0; i < 4; ++i) c.fillRoundedRect(x - s * 0.5 + i * s * 0.3, groundY - s * 0.3, s * 0.12, s * 0.3, 6, fur.darker(0.1));
    c.fillCircle(x - s * 0.7, groundY - s * 0.75, s * 0.3, fur);
    // Two mirrored ears, drawn after the head so that they show against it. Each gets its own path
    // and is filled before the next begins.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * 0.7 + side * s * 0.22, groundY - s * 0.9);
        cairo_line_to(cr, x - s * 0.7 + side * s * 0.16, groundY - s * 1.2);
        cairo_line_to(cr, x - s * 0.7 + side * s * 0.02, groundY - s * 0.98);
        cairo_close_path(cr);
        c.setColor(fur.darker(0.1));
        cairo_fill(cr);
    }
    c.fillCircle(x - s * 0.8, groundY - s * 0.78, s * 0.05, honey);
    c.fillCircle(x - s * 0.6, groundY - s * 0.78, s * 0.05, honey);
    c.fillEllipse(x - s * 0.7, groundY - s * 0.62, s * 0.12, s * 0.08, cocoa);
    cairo_new_path(cr);
    cairo_move_to(cr, x + s * 0.65, groundY - s * 0.6);
    cairo_curve_to(cr, x + s * 1.0, groundY - s * 0.7, x + s * 1.1, groundY - s * 1.0, x + s * 0.95, groundY - s * 1.1);
    scene::setLine(c, fur, s * 0.15);
    cairo_stroke(cr);
}

// Pixels from feet to top for each age group; any value other than 1 or 2 counts as the oldest.
// The thumbnail's framing uses the same heights, so a change here moves both.
double figureHeight(const Scene& s) { return s.age == 1 ? 360 : s.age == 2 ? 420 : 470; }

// The picture itself: the place, the people, an item in her hand and the caption.
void drawScene(Canvas& c, const Scene& s, const PictureContext& data) {
    // An ending is painted entirely by the endings code, and none of the steps below apply. With
    // figuresAlone the caption is left out too, so that only the figure remains.
    if (s.ending >= 0) {
        endings::drawEnding(c, data, s.ending, data.figuresAlone);
        if (!data.figuresAlone) scene::captionStrip(c, s.caption, 70);
        return;
    }
    scene::paintPlace(c, s.place, s.sky);
    double ground = kGround;
    // Derived from the scene instead of drawn at random, so a thumbnail drawn on its own asks for
    // the same decoration as its picture. "Fresh bread" has 11 characters and gives 11 x 977 =
    // 10747 plus 31 times the place's value. A caption of another length therefore also changes
    // the seed for motifs and season.
    const uint32_t seed = static_cast<uint32_t>(s.caption.size() * 977u + static_cast<uint32_t>(s.place) * 31u);
    scene::paintBackMotif(c, s.back, ground, seed);
    Person girl = scene::daughter(s.age, s.mood);
    // The pose must be complete before the girl is drawn, because handPoint later works out the
    // hand from the same figure.
    if (s.prop) girl.armRight = 1.1;
    // Alone she stands in the middle at 320. With company she moves to about 410, which leaves the
    // left side for the other figure at 192 or the wolf at 179.
    double gx = s.company == Company::Alone ? kWidth * 0.5 : kWidth * 0.64;
    double gh = figureHeight(s);
    if (s.company == Company::Wolf) {
        wolf(c, kWidth * 0.28, ground, 170);
        girl.armLeft = 1.2;
    } else if (s.company != Company::Alone) {
        Person other = companion(s.company, s.age);
        other.armRight = 0.7;
        // Friends are 0.98 of her own height, so about 353 beside a girl of 360. Every other
        // companion is 500, taller than she is even in the oldest group at 470.
        scene::person(c, kWidth * 0.3, ground, s.company == Company::Friends ? gh * 0.98 : 500, other);
        girl.armLeft = 0.7;
    }
    scene::person(c, gx, ground, gh, girl);
    if (s.prop) {
        double hx, hy;
        // Position, height and pose must match the call that drew her, or the item would float
        // away from the hand.
        scene::handPoint(gx, ground, gh, girl, 1, hx, hy);
        scene::heldItem(c, s.prop, hx, hy, 34);
    }
    // From here on everything lies over the people: the front motif, then the season, then the
    // sparkles, and last the caption, which nothing may cover.
    scene::paintFrontMotif(c, s.front, ground, seed);
    scene::paintSeason(c, s.season, seed);
    // Only the two cheerful moods get sparkles, centred on the top of her figure: for age group 1
    // that is 977 - 360, about 617.
    if (s.mood == Mood::Happy || s.mood == Mood::Smile) scene::sparkles(c, static_cast<uint32_t>(s.caption.size()), 5, gx, ground - gh, 140, white);
    scene::captionStrip(c, s.caption, 70);
}

// Twenty scenes that sceneOf deals out in turn to the event numbers without a scene of their own.
// The age written in each row only fills its position, as sceneOf replaces it.
const std::vector<Scene>& eventMotifs() {
    static const std::vector<Scene> motifs = {
        {Place::Home, Sky::Night, "Home at last", Company::Father, 1, Mood::Smile, 0},
        {Place::Classroom, Sky::Day, "The first day of school", Company::Alone, 1, Mood::Surprised, 1},
        {Place::ForestPark, Sky::Day, "Sword practice", Company::Knight, 1, Mood::Smile, 2},
        {Place::Alchemy, Sky::Night, "A spell that worked", Company::Alone, 1, Mood::Happy, 3},
        {Place::Home, Sky::Day, "Tea with Nanny Bess", Company::Nanny, 1, Mood::Smile, 0},
        {Place::Square, Sky::Day, "Dancing in the square", Company::Friends, 1, Mood::Happy, 0},
        {Place::Meadow, Sky::Day, "A painting of the hills", Company::Alone, 1, Mood::Smile, 7},
        {Place::Church, Sky::Day, "A wish at the chapel", Company::Father, 1, Mood::Smile, 4},
        {Place::Pond, Sky::Day, "Feeding the ducks", Company::Friends, 1, Mood::Happy, 5},
        {Place::Bakery, Sky::Day, "Fresh bread", Company::Alone, 1, Mood::Happy, 5},
        {Place::Woodland, Sky::Dusk, "Lost in the woods", Company::Alone, 1, Mood::Sad, 6},
        {Place::Shops, Sky::Day, "Market day", Company::Father, 1, Mood::Surprised, 0},
        {Place::Meadow, Sky::Night, "Counting stars", Company::Father, 1, Mood::Smile, 0},
        {Place::Castle, Sky::Day, "At the castle gate", Company::Prince, 1, Mood::Surprised, 0},
        {Place::Fortune, Sky::Night, "What the crystal showed", Company::Alone, 1, Mood::Surprised, 0},
        {Place::Library, Sky::Day, "Reading together", Company::Father, 1, Mood::Smile, 1},
        {Place::ForestPark, Sky::Day, "A new friend", Company::Prince, 1, Mood::Happy, 4},
        {Place::GuardPost, Sky::Day, "The knight's lesson", Company::Knight, 1, Mood::Smile, 2},
        {Place::Tavern, Sky::Dusk, "The bard's song", Company::Bard, 1, Mood::Happy, 10},
        {Place::Home, Sky::Snow, "A gift for Father", Company::Father, 1, Mood::Happy, 11},
    };
    return motifs;
}

// The holiday of year K (1..8) and season s (1 spring .. 4 winter) is picture 60 + 4 (K - 1) + s:
// position 4 (K - 1) + s - 1 here. Every trip is its own, the one its holiday event tells, and
// its weather is its season's.
const std::vector<Scene>& holidayTrips() {
    // Thirty-two rows, eight years of four seasons, so inserting or moving a row shifts every
    // later trip to another picture and season. Year 4 in spring is position 12, "The islands of
    // the lake", for picture 73. Unlike the event scenes, these keep the ages written here: 1 for
    // the first twelve, 2 for the next twelve and 3 for the last eight. The season is left out
    // because sceneOf derives it.
    static const std::vector<Scene> trips = {
        {Place::Meadow, Sky::Day, "Cherry blossom hill", Company::Father, 1, Mood::Happy, 4, Motif::Blossoms},
        {Place::Beach, Sky::Day, "The first sight of the sea", Company::Father, 1, Mood::Surprised, 0, Motif::Sandcastle},
        {Place::Farm, Sky::Day, "Apple picking", Company::Father, 1, Mood::Happy, 0, Motif::Fields},
        {Place::Mountain, Sky::Snow, "The hot springs in the hills", Company::Father, 1, Mood::Smile, 0, Motif::SunRays},
        {Place::Lakeside, Sky::Day, "Boating on the lake", Company::Father, 1, Mood::Smile, 0, Motif::Boat},
        {Place::Meadow, Sky::Night, "A night under the stars", Company::Father, 1, Mood::Smile, 0, Motif::Campfire},
        {Place::Festival, Sky::Day, "The harvest fair", Company::Father, 1, Mood::Happy, 5, Motif::Banners, Motif::Crowd},
        {Place::Meadow, Sky::Snow, "A snowman of our own", Company::Father, 1, Mood::Happy, 8, Motif::SnowFort},
        {Place::Meadow, Sky::Day, "Kites on the downs", Company::Alone, 1, Mood::Happy, 0, Motif::Kite},
        {Place::Beach, Sky::Dusk, "The fishing village", Company::Father, 1, Mood::Smile, 0, Motif::Boat},
        {Place::Mountain, Sky::Dusk, "Red leaves on the mountain", Company::Father, 1, Mood::Smile, 0, Motif::Road},
        {Place::Pond, Sky::Snow, "Skating on the mill pond", Company::Father, 1, Mood::Happy, 0, Motif::SnowFort},
        {Place::Lakeside, Sky::Dusk, "The islands of the lake", Company::Father, 2, Mood::Smile, 6, Motif::Tent},
        {Place::Stage, Sky::Night, "Theatre in the capital", Company::Father, 2, Mood::Surprised, 0, Motif::None, Motif::Spotlight},
        {Place::Farm, Sky::Dusk, "The grape harvest", Company::Friends, 2, Mood::Happy, 0, Motif::Fields, Motif::MusicNotes},
        {Place::Square, Sky::Snow, "The midwinter market", Company::Father, 2, Mood::Surprised, 6, Motif::Lanterns, Motif::Crowd},
        {Place::Meadow, Sky::Day, "Painting the wildflowers", Company::Alone, 2, Mood::Smile, 7, Motif::Easel},
        {Place::Beach, Sky::Day, "Swimming in the sea", Company::Friends, 2, Mood::Happy, 0, Motif::SunRays},
        {Place::Mountain, Sky::Day, "The summit path", Company::Father, 2, Mood::Smile, 0, Motif::Road},
        {Place::Lakeside, Sky::Snow, "The year the lake froze", Company::Father, 2, Mood::Surprised, 0, Motif::None, Motif::Crowd},
        {Place::Meadow, Sky::Dusk, "Riding on the downs", Company::Alone, 2, Mood::Happy, 0, Motif::Road},
        {Place::Mountain, Sky::Night, "Counting stars on the peak", Company::Father, 2, Mood::Smile, 0, Motif::Campfire},
        {Place::Stage, Sky::Night, "A night at the opera", Company::Alone, 2, Mood::Surprised, 0, Motif::MusicNotes, Motif::Spotlight},
        {Place::Mountain, Sky::Snow, "A cabin in the snow", Company::Father, 2, Mood::Smile, 6, Motif::Fireplace},
        {Place::Festival, Sky::Day, "The blossom festival", Company::Friends, 3, Mood::Happy, 4, Motif::Blossoms},
        {Place::Beach, Sky::Night, "Lanterns on the sea", Company::Father, 3, Mood::Smile, 6, Motif::Lanterns},
        {Place::Festival, Sky::Night, "The river lantern night", Company::Alone, 3, Mood::Smile, 6, Motif::Lanterns, Motif::Crowd},
        {Place::Square, Sky::Snow, "The capital's winter lights", Company::Father, 3, Mood::Happy, 0, Motif::Lanterns},
        {Place::HillHome, Sky::Day, "Back to the hill", Company::Nanny, 3, Mood::Smile, 4, Motif::Garden, Motif::Children},
        {Place::Beach, Sky::Dusk, "The last summer by the sea", Company::Father, 3, Mood::Smile, 0, Motif::SunRays},
        {Place::Mountain, Sky::Day, "The summit at last", Company::Father, 3, Mood::Happy, 0, Motif::FallingLeaves},
        {Place::Meadow, Sky::Snow, "The last snow together", Company::Father, 3, Mood::Smile, 11, Motif::SnowFort},
    };
    return trips;
}

// Works on its own copy, so the list of ending names keeps its slashes. Each slash becomes one
// space and the length stays the same.
std::string unsplit(std::string text) {
    for (char& ch : text)
        if (ch == '/') ch = ' ';
    return text;
}

// Kind is 0 for events, 1 for holidays and anything else for endings. Index is the position in
// that kind's list and count the list's length. The number itself matters only for events;
// holidays and endings go by position, so reordering their lists changes which scene a number
// gets.
Scene sceneOf(int number, int kind, int index, int count, const std::vector<std::string>& endings) {
    // Splits the list into thirds, one for each age group. With 60 entries, positions 0 to 19 give
    // 1, 20 to 39 give 2 and 40 to 59 give 3. The inner max prevents a division by zero, and the
    // min holds the result at 3 if the index reaches past the count.
    int age = 1 + std::min(2, index * 3 / std::max(1, count));
    if (kind == 0) {
        // These scenes belong to fixed numbers and stay theirs wherever the number stands in the
        // list. The first three always show her at the youngest age, while the others follow the
        // age worked out above.
        switch (number) {
        case 1: return {Place::HillHome, Sky::Snow, "The children's home on the hill", Company::Alone, 1, Mood::Sad, 0};
        case 2: return {Place::Home, Sky::Night, "A house by the square", Company::Father, 1, Mood::Smile, 0};
        case 3: return {Place::HillHome, Sky::Snow, "He held out his hand", Company::Father, 1, Mood::Surprised, 0};
        // The new year (event 114): the square at midnight, fireworks over the old castle.
        case 4: return {Place::Square, Sky::Night, "New year's fireworks", Company::Father, age, Mood::Surprised, 0,
                        Motif::Fireworks};
        case 56: return {Place::ForestPark, Sky::Dusk, "A wolf in the forest!", Company::Wolf, age, Mood::Surprised, 2};
        default: break;
        }
        // The remainder starts the scenes over when the list is longer than the table. In a list
        // of 60, positions 5, 25 and 45 all give "Dancing in the square", at ages 1, 2 and 3. The
        // row is copied, so setting the age leaves the shared table untouched.
        Scene s = eventMotifs()[static_cast<size_t>(index) % eventMotifs().size()];
        s.age = age;
        return s;
    }
    if (kind == 1) {
        Scene s = holidayTrips()[static_cast<size_t>(index) % holidayTrips().size()];
        // Position 0 gives value 1, spring, and position 3 gives 4, winter, then it starts over.
        // This relies on Season holding the four seasons in that order right after None, and on
        // the holiday list starting with a spring.
        s.season = static_cast<Season>(1 + index % 4);
        return s;
    }
    Scene s;
    // The same position chooses the ending's drawing and its name, so cg_end.plist and
    // endname.plist must follow the same order. A position beyond the names gets the general
    // caption.
    s.ending = index;
    s.caption = index < static_cast<int>(endings.size()) ? unsplit(endings[index]) : "A happy ending";
    return s;
}

// The scene is copied into the closures, so the caller's may be a temporary. Both closures point
// to one shared slot, which stays empty until the large picture has been drawn.
void addPicture(Registry& r, int number, const Scene& s, bool thumbnail) {
    // The thumbnail is written right after its picture; handing the drawn picture over saves
    // drawing every scene twice. Drawn alone (--only), the thumbnail draws its own.
    auto handOver = std::make_shared<std::unique_ptr<Canvas>>();
    r.add(name("cg/cg_%d.jpg", number), "cgs", kWidth, kHeight,
          [s, handOver, thumbnail](Canvas& c, const PictureContext& data) {
              drawScene(c, s, data);
              // Without a thumbnail nobody would collect the copy, so none is made.
              if (!thumbnail) return;
              *handOver = std::make_unique<Canvas>(kWidth, kHeight);
              (*handOver)->draw(c, 0, 0);
          },
          "cg/cg_%d.jpg");
    if (!thumbnail) return;
    r.add(name("cg/cg_%ds.jpg", number), "cgs", kThumb, kThumb,
          [s, handOver](Canvas& c, const PictureContext& data) {
              // Taking the canvas out empties the slot, and the large copy is freed at the end of
              // this closure instead of staying for the rest of the run. Should the thumbnail be
              // drawn again, it finds nothing and paints the scene itself.
              std::unique_ptr<Canvas> full = std::move(*handOver);
              if (!full) {
                  full = std::make_unique<Canvas>(kWidth, kHeight);
                  drawScene(*full, s, data);
              }
              // Framed like a photograph around the people: from above the tallest head to their knees.
              double scale = (kThumb - 12.0) / kWidth;
              // The scale is 148 / 640 = 0.23125, which fits the full width inside the frame. A
              // companion raises the height to 500, while alone or with the wolf her own height
              // counts.
              double tallest = std::max(figureHeight(s), s.company == Company::Alone || s.company == Company::Wolf ? 0.0 : 500.0);
              // Chooses the middle of a square 640 pixels high. For a young girl with her father
              // it is 977 - 275 = 702, so the square runs from 382 to 1022. For an ending it
              // starts about 51 pixels above the figure's top. The clamp keeps it between 0 and
              // 496, so it never reaches beyond the picture.
              double centre = s.ending >= 0 ? endings::figureTop() + kWidth * 0.42 : kGround - tallest * 0.55;
              double top = std::clamp(centre - kWidth / 2.0, 0.0, static_cast<double>(kHeight - kWidth));
              c.clear(cream);
              cairo_save(c.cr());
              c.roundedRectPath(6, 6, kThumb - 12, kThumb - 12, 10);
              cairo_clip(c.cr());
              // The picture is moved up so that the chosen row lands on the frame's inner edge: a
              // top of 382 gives 6 - 88.3 = -82.3. The clip removes what sticks out above and
              // below.
              c.draw(*full, 6, 6 - top * scale, scale);
              cairo_restore(c.cr());
              c.strokeRoundedRect(3, 3, kThumb - 6, kThumb - 6, 12, caramel, 6);
          },
          "cg/cg_%ds.jpg");
}

// Registers the album lists first, then the extra numbers, then the letter. The order counts
// because a number already taken is passed over.
void fillEventPictures(Registry& r, const PictureContext& data) {
    // Numbers handed to numbersOf as the fallback for each list: 60 events, 32 holidays to match
    // the table of trips, and 40 endings.
    std::vector<int> fallbackEvents, fallbackHolidays, fallbackEndings;
    for (int i = 1; i <= 60; ++i) fallbackEvents.push_back(i);
    for (int i = 61; i <= 92; ++i) fallbackHolidays.push_back(i);
    for (int i = 111; i <= 150; ++i) fallbackEndings.push_back(i);
    // The order of these three lists is the kind that sceneOf expects, so they must not change
    // places.
    const std::vector<std::vector<int>> lists = {scene::numbersOf(data, "cg_event.plist", fallbackEvents),
                                                 scene::numbersOf(data, "cg_holiday.plist", fallbackHolidays),
                                                 scene::numbersOf(data, "cg_end.plist", fallbackEndings)};
    std::vector<std::string> endings = scene::textsOf(data, "endname.plist");
    std::set<int> done;
    for (int kind = 0; kind < 3; ++kind) {
        const std::vector<int>& numbers = lists[kind];
        // The position counts numbers that are skipped as well, so a repeated number does not
        // shift the scene, season or ending of those after it.
        for (size_t i = 0; i < numbers.size(); ++i) {
            int n = numbers[i];
            if (!done.insert(n).second) continue;  // a number in two lists is drawn once, as the first
            addPicture(r, n, sceneOf(n, kind, static_cast<int>(i), static_cast<int>(numbers.size()), endings), true);
        }
    }
    // Pictures the screens name outside the album lists: the prologue's pages and the fight.
    for (int n : {1, 2, 3, 56})
        if (done.insert(n).second) addPicture(r, n, sceneOf(n, 0, n - 1, 60, endings), false);
    // The one event picture the player loads as PNG: a letter on the desk.
    r.add(name("cg/cg_%d.png", kPngPicture), "cgs", kWidth, kHeight,
          [](Canvas& c, const PictureContext&) {
              cairo_t* cr = c.cr();
              // The letter lies on the writing desk at home: the picture covers the whole screen.
              scene::paintPlace(c, Place::Home, Sky::Night);
              // The desk covers the room from 0.3 of the height down, so only the upper part of
              // the home stays visible.
              c.fillRoundedRect(0, kHeight * 0.3, kWidth, kHeight * 0.7, 0, caramel.darker(0.25));
              // Six board lines, 0.11 of the height apart, each falling about 11 pixels towards
              // the right.
              for (int i = 0; i < 6; ++i)
                  c.line(0, kHeight * (0.36 + i * 0.11), kWidth, kHeight * (0.37 + i * 0.11), caramel.darker(0.4), 3);
              c.fillRoundedRect(0, kHeight * 0.3, kWidth, 18, 0, caramel.darker(0.1));
              cairo_save(cr);
              // From here the letter's coordinates count from its own middle, and everything on it
              // turns together, about 3 degrees to the left. The restore after the heart ends both
              // the shift and the turn.
              cairo_translate(cr, kWidth / 2.0, kHeight * 0.45);
              cairo_rotate(cr, -0.05);
              // A shadow of the same size as the paper, 10 pixels to the right and 15 down, drawn
              // first so that the paper covers most of it.
              c.fillRoundedRect(-250, -330, 500, 660, 24, cocoa.withAlpha(0.25));
              c.fillRoundedRect(-260, -345, 500, 660, 24, paper);
              c.strokeRoundedRect(-260, -345, 500, 660, 24, caramel, 6);
              // Ruled lines from -180 to 268, which stay above the paper's lower edge at 315. They
              // come before the words so that the writing lies on top.
              for (int i = 0; i < 9; ++i) c.line(-210, -180 + i * 56, 190, -180 + i * 56, caramel.withAlpha(0.4), 3);
              TextStyle t = wordStyle(34);
              c.text("To my daughter,", -220, -300, 420, 80, t);
              TextStyle body = wordStyle(28);
              body.bold = false;
              c.text("Whatever you become, you will always have a home to come back to.", -210, -190, 400, 300, body);
              drawHeart(c, 120, 230, 40, rose, cocoa);
              cairo_restore(cr);
          },
          "cg/cg_%i.png");
}

// This is the only mention of fillEventPictures, so the event pictures depend on it to be
// registered.
PICTURE_GROUP("scene event pictures", fillEventPictures);

}  // namespace
}  // namespace pic
