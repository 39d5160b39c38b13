// The activity and contest animations: "animation%d.plist" frames lists holding exactly the frames
// "qd%d_%d.png" that the execution and festival screens play. Periods of four-frame animations end
// on frame 3 (it went well) or 4 (it went badly); six-frame ones on 5 or 6; the rest loop.
// Depends on scene_common, scene_places, Registry and Style.
#include <cairo.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Registry.h"
#include "Style.h"
#include "scene_common.h"
#include "scene_places.h"

namespace pic {
namespace {

using namespace palette;
using scene::Mood;
using scene::Place;
using scene::Sky;

constexpr int kFrameWidth = 440;
constexpr int kFrameHeight = 330;

enum class Motion { Wave, Sway, Swing, Twirl, Sleep, Shoot };

struct Activity {
    int number;
    Place place;
    Sky sky;
    int item;       // what she holds (scene::heldItem kinds)
    Motion motion;
    int frames;     // how many frames the screens ask for
    int goodFrame;  // the frame that ends a period well, 0 for looping animations
};

// Frame counts follow the screens: four frames for 2-8, 11, 12, 15, 18 and 23, six for 1, 10, 13,
// 14, 16 and 17, eight for rest (9) and the shooting and magic contests, twelve for the dance contest.
const std::vector<Activity>& activities() {
    static const std::vector<Activity> list = {
        {1, Place::Classroom, Sky::Day, 1, Motion::Wave, 6, 5},     // schooling
        {2, Place::GuardPost, Sky::Day, 2, Motion::Swing, 4, 3},    // swordplay
        {3, Place::Alchemy, Sky::Night, 3, Motion::Wave, 4, 3},     // magic
        {4, Place::Castle, Sky::Day, 12, Motion::Sway, 4, 3},       // etiquette (in the Inner City)
        {5, Place::Stage, Sky::Day, 0, Motion::Twirl, 4, 3},        // dance
        {6, Place::Meadow, Sky::Day, 7, Motion::Wave, 4, 3},        // painting
        {7, Place::Church, Sky::Day, 6, Motion::Sway, 4, 3},        // theology
        {8, Place::Home, Sky::Day, 13, Motion::Swing, 4, 3},        // housework
        {9, Place::Bedroom, Sky::Night, 0, Motion::Sleep, 8, 0},    // rest
        {10, Place::Farm, Sky::Day, 14, Motion::Sway, 6, 5},        // farm work
        {11, Place::Bakery, Sky::Day, 5, Motion::Sway, 4, 3},       // bakery (activities 85, 86)
        {12, Place::Church, Sky::Dusk, 6, Motion::Wave, 4, 3},      // church helper (83, 84)
        {13, Place::Woodland, Sky::Day, 15, Motion::Swing, 6, 5},   // woodcutting
        {14, Place::Tailor, Sky::Day, 16, Motion::Wave, 6, 5},      // tailor shop
        {15, Place::Tavern, Sky::Dusk, 17, Motion::Sway, 4, 3},     // tavern
        {16, Place::Library, Sky::Day, 1, Motion::Sway, 6, 5},      // library
        {17, Place::GuardPost, Sky::Dusk, 18, Motion::Sway, 6, 5},  // city guard
        {18, Place::Alchemy, Sky::Night, 19, Motion::Wave, 4, 3},   // alchemist
        {19, Place::ForestPark, Sky::Day, 20, Motion::Shoot, 8, 0}, // shooting contest
        {20, Place::Stage, Sky::Night, 0, Motion::Twirl, 12, 0},    // dance contest
        {22, Place::Stage, Sky::Night, 3, Motion::Wave, 8, 0},      // magic contest
        {23, Place::Home, Sky::Dusk, 21, Motion::Sway, 4, 3},       // short of money
    };
    return list;
}

void target(Canvas& c, double x, double y, double r) {
    const Color rings[] = {white, coral, white, coral, honey};
    for (int i = 0; i < 5; ++i) c.fillCircle(x, y, r * (1 - i * 0.2), rings[i]);
    c.strokeCircle(x, y, r, cocoa, 3);
    c.line(x, y + r, x, y + r * 2.2, caramel.darker(0.2), 8);
}

// The card's scenery: a close view of the place (larger than the screen's own background of
// it, cut round the ground she stands on), so the card never repeats the background behind it
// in small. Painted once for all the frames of an animation.
constexpr double kCloseUp = 1.6;
std::shared_ptr<Canvas> closeUpOf(const Activity& a) {
    auto place = std::make_shared<Canvas>(static_cast<int>(kFrameWidth * kCloseUp), static_cast<int>(kFrameHeight * 2.4 * kCloseUp));
    scene::paintPlace(*place, a.place, a.sky);
    return place;
}

void drawFrame(Canvas& c, const Activity& a, int frame, const Canvas& place) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    bool outcome = a.goodFrame > 0 && frame >= a.goodFrame;
    bool good = outcome && frame == a.goodFrame;
    bool bad = outcome && !good;
    bool beat = frame % 2 == 0;  // the pose alternates on every frame

    // The place, cut into a rounded card.
    cairo_save(cr);
    c.roundedRectPath(4, 4, w - 8, h - 8, 30);
    cairo_clip(cr);
    // The farm's card looks down at the furrows, below the farmhouse the background shows.
    double down = a.place == Place::Farm ? 0.9 : 0.74;
    c.draw(place, -(place.width() - w) / 2, -(place.height() * down - h));
    cairo_restore(cr);
    c.strokeRoundedRect(4, 4, w - 8, h - 8, 30, cocoa, 6);

    scene::Person girl = scene::daughter(2, good ? Mood::Happy : bad ? Mood::Dizzy : Mood::Smile);
    double gx = w * 0.5, feet = h - 22, height = 250;
    switch (a.motion) {
    case Motion::Wave: girl.armRight = beat ? 2.2 : 1.4; girl.armLeft = 0.35; break;
    case Motion::Sway: girl.lean = beat ? 0.08 : -0.08; girl.armRight = 1.0; break;
    case Motion::Swing: girl.armRight = beat ? 2.6 : 0.9; girl.lean = beat ? -0.06 : 0.1; break;
    case Motion::Twirl:
        girl.armLeft = 1.6 + 0.4 * std::sin(frame * 1.3);
        girl.armRight = 1.6 + 0.4 * std::cos(frame * 1.3);
        girl.lean = 0.14 * std::sin(frame * 0.9);
        gx = w * (0.5 + 0.12 * std::sin(frame * 0.7));
        break;
    case Motion::Shoot: girl.armRight = 1.57; girl.armLeft = 1.4; gx = w * 0.3; break;
    case Motion::Sleep: break;
    }
    if (bad) girl.lean = 0.22;

    if (a.motion == Motion::Sleep) {
        // In bed, under a quilt, breathing slowly.
        c.fillRoundedRect(w * 0.14, h * 0.6, w * 0.72, h * 0.3, 24, white);
        c.strokeRoundedRect(w * 0.14, h * 0.6, w * 0.72, h * 0.3, 24, cocoa, 4);
        girl.mood = Mood::Sleepy;
        girl.lean = -M_PI / 2;
        scene::person(c, w * 0.82, h * 0.68, 270, girl);
        double rise = beat ? 0 : 6;
        c.fillRoundedRect(w * 0.34, h * 0.6 - rise, w * 0.54, h * 0.28 + rise, 26, rose);
        c.strokeRoundedRect(w * 0.34, h * 0.6 - rise, w * 0.54, h * 0.28 + rise, 26, cocoa, 4);
        for (int i = 0; i < 4; ++i) drawHeart(c, w * (0.42 + i * 0.12), h * 0.74, 10, white.withAlpha(0.7), white.withAlpha(0.7));
        TextStyle z = wordStyle(28 + (frame % 4) * 6, sky.darker(0.3));
        z.outline = white;
        z.outlineWidth = 2;
        c.text("Z", w * 0.1 + (frame % 4) * 22, h * 0.2 - (frame % 4) * 14, 60, 60, z);
        c.text("z", w * 0.02 + ((frame + 2) % 4) * 22, h * 0.3 - ((frame + 2) % 4) * 14, 50, 50, z);
        return;
    }
    if (a.number == 19) target(c, w * 0.82, h * 0.42, 46);
    if (a.number == 23) {
        // The coins she hoped for roll away.
        for (int i = 0; i < 3; ++i) drawCoin(c, w * (0.75 + i * 0.06) + frame * 6, h * (0.8 - (i % 2) * 0.05), 14);
    }
    scene::person(c, gx, feet, height, girl);
    if (a.item) {
        double hx, hy;
        scene::handPoint(gx, feet, height, girl, 1, hx, hy);
        scene::heldItem(c, a.item, hx, hy, 22);
    }
    if (a.number == 19 && frame > 1) {
        // The arrow flies further with every frame.
        double t = std::min(1.0, (frame - 1) / 5.0);
        double ax = w * 0.36 + t * (w * 0.82 - w * 0.36 - 40), ay = h * 0.42;
        c.line(ax, ay, ax + 40, ay, caramel.darker(0.2), 4);
        c.fillCircle(ax + 42, ay, 5, ash.darker(0.2));
        if (frame >= 6) scene::sparkles(c, 19, 5, w * 0.82, h * 0.42, 60, honey);
    }
    if (a.number == 22 || a.number == 3) scene::sparkles(c, static_cast<uint32_t>(frame + a.number * 13), 4 + frame % 3 * 2, gx + 60, h * 0.3, 90, lilac.lighter(0.2));
    if (a.number == 20 || a.number == 5) {
        drawNote(c, w * 0.15, h * (0.25 + 0.05 * (frame % 3)), 16, berry);
        drawNote(c, w * 0.85, h * (0.3 - 0.05 * (frame % 3)), 16, leaf);
    }
    if (a.number == 20 && frame % 4 == 0) c.fillEllipse(gx, feet - 120, 110, 150, honey.withAlpha(0.18));
    if (good) scene::sparkles(c, static_cast<uint32_t>(a.number * 7), 6, gx, h * 0.35, 120, honey);
    if (bad) {
        scene::sweatDrop(c, gx + 70, h * 0.25, 14);
        c.text("oops", w * 0.66, h * 0.08, 120, 50, wordStyle(30, coral));
    }
}

void fillAnimations(Registry& r, const PictureContext&) {
    for (const Activity& a : activities()) {
        std::vector<FrameRecipe> frames;
        auto place = std::make_shared<std::shared_ptr<Canvas>>();  // painted by the first frame drawn
        for (int f = 1; f <= a.frames; ++f)
            frames.push_back({name("qd%d_%d.png", a.number, f), kFrameWidth, kFrameHeight,
                              [a, f, place](Canvas& c, const PictureContext&) {
                                  if (!*place) *place = closeUpOf(a);
                                  drawFrame(c, a, f, **place);
                              },
                              ""});
        r.addFramesList(name("animation%d.plist", a.number), name("animation%d.png", a.number), "animations", frames);
    }
}

PICTURE_GROUP("scene animations", fillAnimations);

}  // namespace
}  // namespace pic
