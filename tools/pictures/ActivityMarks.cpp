// Activity marks: names to marks, and one small drawing per mark in the house style.
// Depends on ActivityMarks.h, Style and eng/Log.h.
#include "ActivityMarks.h"

#include <cairo.h>

#include <cmath>

#include "Style.h"
#include "eng/Log.h"

namespace pic {

using namespace palette;

// Turns an activity's name into a picture in two steps: the name picks a mark here by the words it
// contains, and drawActivityMark paints that mark from simple shapes scaled to one size. The two
// lookups after this function supply the texts, going from an item key or an activity number
// through the context's reward names. None of these functions keeps state between calls, and an
// unknown name or number leads to a coin, an empty string or a plain title instead of an error.
ActivityMark markOfName(const std::string& activityName) {
    struct Cue {
        const char* word;
        ActivityMark mark;
    };
    // Job words before lesson words: "Church Helper" is a job, "Theology" the church lesson.
    static const Cue cues[] = {
        {"Housework", ActivityMark::Broom}, {"Farm", ActivityMark::Wheat},     {"Church", ActivityMark::Bell},
        {"Bakery", ActivityMark::Bread},    {"Wood", ActivityMark::Axe},       {"Tailor", ActivityMark::Needle},
        {"Tavern", ActivityMark::Mug},      {"Library", ActivityMark::Books},  {"Guard", ActivityMark::Shield},
        {"Alchem", ActivityMark::Flask},    {"School", ActivityMark::Book},    {"Sword", ActivityMark::Sword},
        {"Magic", ActivityMark::Wand},      {"Etiquette", ActivityMark::Teacup}, {"Dance", ActivityMark::Slipper},
        {"Paint", ActivityMark::Palette},   {"Theology", ActivityMark::Candle}, {"Rest", ActivityMark::Bed},
        {"Outing", ActivityMark::Tree},     {"Vacation", ActivityMark::Sun},
    };
    // The table is searched from top to bottom and the first hit wins, so the order of the cues
    // decides for a name holding two of them: one with both "Church" and "Theology" gets the bell.
    for (const Cue& cue : cues) {
        // A case-sensitive search anywhere in the name, so "Alchem" covers both "Alchemy" and
        // "Alchemist", while "Forest" does not match "Rest".
        if (activityName.find(cue.word) != std::string::npos) return cue.mark;
    }
    // An empty name also ends here, since no cue word is found in it; that is what
    // activityNameOfItem returns for an activity without a name.
    eng::log("pictures: no mark for the activity \"" + activityName + "\"; it gets a coin");
    return ActivityMark::Coin;
}

// Two lookups in a row: the item's key, written as decimal text, finds an activity number in
// Class.plist, and that number finds the name. The result is empty when the number has no name.
// The iterator test relies on rewardNames() giving the same map on every call, as iterators of two
// copies must not be compared.
std::string activityNameOfItem(const PictureContext& data, int key) {
    eng::Value activity = data.readDictionary("Class.plist").get(std::to_string(key));
    auto it = data.rewardNames().find(activity.asInt());
    return it == data.rewardNames().end() ? std::string() : it->second;
}

// Drops the level from a name ending in " I" unless the names also hold the same base with " II".
// "Housework I" becomes "Housework" when there is no "Housework II"; otherwise it stays whole. A
// number without a name gives "Activity".
std::string periodTitleOf(const PictureContext& data, int activity) {
    auto it = data.rewardNames().find(activity);
    if (it == data.rewardNames().end()) return "Activity";
    std::string words = it->second;
    // "Housework I" has no second level: its title is the plain name.
    const std::string first = " I";
    // The size test comes first because the subtraction is unsigned and would wrap for a shorter
    // name; it also keeps a name that is nothing but " I" from becoming empty. "Housework II" does
    // not pass, since its last two characters are "II" and not a space and "I".
    if (words.size() > first.size() && words.compare(words.size() - first.size(), first.size(), first) == 0) {
        std::string base = words.substr(0, words.size() - first.size());
        bool hasSecond = false;
        // The whole name must equal the base plus " II", so a longer name that merely begins that
        // way does not count as a second level.
        for (const auto& entry : data.rewardNames()) hasSecond = hasSecond || entry.second == base + " II";
        if (!hasSecond) words = base;
    }
    return words;
}

namespace {

}  // namespace

// Shapes are placed as fractions of s around the centre (cx, cy), with y growing downwards, so s
// is roughly half the mark's width. Later shapes cover earlier ones, which makes the order of
// calls within a case part of the drawing. Some strokes reach slightly past s, such as the
// teacup's handle at about 1.06 s, so leave a little room around a mark.
void drawActivityMark(Canvas& c, ActivityMark mark, double cx, double cy, double s) {
    // Keeps thin lines visible on small marks: s = 10 would give 0.8 but gets 1.5, while s = 30
    // gives 2.4. The floor stops mattering above s = 18.75.
    const double edge = std::max(1.5, s * 0.08);
    switch (mark) {
    case ActivityMark::Book:  // an open schoolbook
        // The corner radius is a fixed 3, not a share of s, so corners look rounder on a small
        // mark.
        c.fillRoundedRect(cx - s, cy - s * 0.7, s, s * 1.4, 3, coral);
        c.fillRoundedRect(cx, cy - s * 0.7, s, s * 1.4, 3, coral.darker(0.1));
        c.fillRoundedRect(cx - s * 0.85, cy - s * 0.55, s * 0.8, s * 1.1, 2, cream);
        c.fillRoundedRect(cx + s * 0.05, cy - s * 0.55, s * 0.8, s * 1.1, 2, cream);
        for (int i = 0; i < 3; ++i) {
            c.line(cx - s * 0.7, cy - s * 0.3 + i * s * 0.3, cx - s * 0.2, cy - s * 0.3 + i * s * 0.3, ash, edge * 0.6);
            c.line(cx + s * 0.2, cy - s * 0.3 + i * s * 0.3, cx + s * 0.7, cy - s * 0.3 + i * s * 0.3, ash, edge * 0.6);
        }
        break;
    case ActivityMark::Sword:  // a practice sword with its guard
        c.line(cx - s * 0.6, cy + s * 0.6, cx + s * 0.8, cy - s * 0.8, ash.lighter(0.5), s * 0.25);
        c.line(cx - s * 0.6, cy + s * 0.6, cx + s * 0.8, cy - s * 0.8, cocoa.withAlpha(0.4), edge * 0.5);
        // The guard crosses the blade at a right angle, its middle lying on the blade's line at
        // (-0.35 s, 0.35 s); move both together.
        c.line(cx - s * 0.65, cy + s * 0.05, cx - s * 0.05, cy + s * 0.65, honey.darker(0.1), s * 0.2);
        c.line(cx - s * 0.55, cy + s * 0.55, cx - s * 0.9, cy + s * 0.9, caramel, s * 0.2);
        break;
    case ActivityMark::Wand:  // a wand with a star and sparkles
        c.line(cx - s * 0.8, cy + s * 0.8, cx + s * 0.2, cy - s * 0.2, cocoa, s * 0.18);
        // Drawn after the stick so that the star hides its tip.
        drawStar(c, cx + s * 0.35, cy - s * 0.35, s * 0.55, honey, cocoa, 5);
        c.fillCircle(cx - s * 0.5, cy - s * 0.6, s * 0.1, lilac);
        c.fillCircle(cx + s * 0.8, cy + s * 0.3, s * 0.12, lilac);
        break;
    case ActivityMark::Teacup:  // a teacup on its saucer
        c.fillEllipse(cx, cy + s * 0.6, s, s * 0.22, white);
        c.fillRoundedRect(cx - s * 0.6, cy - s * 0.3, s * 1.2, s * 0.9, s * 0.4, rose);
        c.strokeCircle(cx + s * 0.75, cy, s * 0.25, rose.darker(0.2), s * 0.12);
        c.line(cx - s * 0.2, cy - s * 0.55, cx - s * 0.1, cy - s * 0.85, ash, edge);
        c.line(cx + s * 0.15, cy - s * 0.55, cx + s * 0.25, cy - s * 0.85, ash, edge);
        break;
    case ActivityMark::Slipper:  // a dancing slipper with its ribbons
        c.fillEllipse(cx, cy + s * 0.3, s, s * 0.4, rose);
        c.fillEllipse(cx - s * 0.2, cy + s * 0.15, s * 0.5, s * 0.25, rose.darker(0.2));
        c.line(cx - s * 0.2, cy, cx - s * 0.6, cy - s * 0.8, berry, edge * 1.2);
        c.line(cx - s * 0.1, cy, cx + s * 0.3, cy - s * 0.85, berry, edge * 1.2);
        break;
    case ActivityMark::Palette:  // a painter's palette and brush
        c.fillEllipse(cx, cy, s, s * 0.75, paper.darker(0.05));
        // The thumb hole is a painted spot, not an opening, so the background does not show
        // through.
        c.fillCircle(cx + s * 0.35, cy + s * 0.3, s * 0.18, cream.darker(0.2));
        c.fillCircle(cx - s * 0.45, cy - s * 0.2, s * 0.15, coral);
        c.fillCircle(cx - s * 0.05, cy - s * 0.45, s * 0.15, sky);
        c.fillCircle(cx + s * 0.4, cy - s * 0.25, s * 0.15, leaf);
        c.fillCircle(cx - s * 0.4, cy + s * 0.3, s * 0.15, honey);
        c.line(cx - s * 0.1, cy + s * 0.9, cx + s * 0.9, cy - s * 0.6, caramel, s * 0.12);
        break;
    case ActivityMark::Candle:  // a candle before a small holy book
        c.fillRoundedRect(cx - s * 0.9, cy, s * 1.1, s * 0.8, 3, lilac.darker(0.2));
        drawChapelCross(c, cx - s * 0.35, cy + s * 0.42, s * 0.28, honey, edge * 1.2);
        c.fillRoundedRect(cx + s * 0.35, cy - s * 0.4, s * 0.4, s * 1.2, 3, cream);
        c.fillEllipse(cx + s * 0.55, cy - s * 0.65, s * 0.14, s * 0.25, honey);
        c.fillEllipse(cx + s * 0.55, cy - s * 0.6, s * 0.07, s * 0.12, coral);
        break;
    case ActivityMark::Broom:  // a house broom
        c.line(cx + s * 0.7, cy - s * 0.9, cx - s * 0.1, cy + s * 0.2, caramel, s * 0.16);
        drawPolygon(c, {{cx - s * 0.05, cy + s * 0.05}, {cx - s * 0.3, cy + s * 0.3}, {cx - s * 0.9, cy + s * 0.9},
                    {cx - s * 0.2, cy + s * 0.95}, {cx + s * 0.2, cy + s * 0.3}},
                honey, cocoa, edge);
        break;
    case ActivityMark::Wheat:  // a sheaf of wheat
        for (int i = -1; i <= 1; ++i) {
            // With s = 20 the stalks stand at -7, 0 and 7 from the centre and lean out to -9, 0
            // and 9 at the top; the grains use the same leaning x.
            double x = cx + i * s * 0.35;
            c.line(x, cy + s * 0.9, x + i * s * 0.1, cy - s * 0.2, caramel.darker(0.1), edge);
            for (int g = 0; g < 4; ++g) c.fillEllipse(x + i * s * 0.1, cy - s * 0.25 - g * s * 0.18, s * 0.12, s * 0.1, honey);
        }
        c.line(cx - s * 0.45, cy + s * 0.35, cx + s * 0.45, cy + s * 0.35, coral, edge * 1.4);
        break;
    case ActivityMark::Bell:  // the church bell
        drawPolygon(c, {{cx - s * 0.35, cy - s * 0.55}, {cx + s * 0.35, cy - s * 0.55}, {cx + s * 0.5, cy + s * 0.3},
                    {cx + s * 0.8, cy + s * 0.55}, {cx - s * 0.8, cy + s * 0.55}, {cx - s * 0.5, cy + s * 0.3}},
                honey, cocoa, edge);
        // The clapper's top, at 0.56 s, sits just under the bell's mouth at 0.55 s.
        c.fillCircle(cx, cy + s * 0.72, s * 0.16, caramel);
        c.line(cx, cy - s * 0.55, cx, cy - s * 0.85, cocoa, edge * 1.2);
        break;
    case ActivityMark::Bread:  // a loaf with its cuts
        c.fillEllipse(cx, cy + s * 0.15, s * 0.95, s * 0.55, apricot);
        c.fillEllipse(cx, cy + s * 0.05, s * 0.8, s * 0.4, caramel.lighter(0.3));
        for (int i = -1; i <= 1; ++i) c.line(cx + i * s * 0.35 - s * 0.12, cy - s * 0.1, cx + i * s * 0.35 + s * 0.12, cy + s * 0.25, caramel.darker(0.1), edge);
        break;
    case ActivityMark::Axe:  // an axe over a log
        c.fillEllipse(cx, cy + s * 0.65, s * 0.9, s * 0.25, caramel);
        c.fillEllipse(cx + s * 0.8, cy + s * 0.65, s * 0.12, s * 0.22, paper);
        c.line(cx - s * 0.6, cy + s * 0.4, cx + s * 0.4, cy - s * 0.6, caramel.darker(0.2), s * 0.14);
        drawPolygon(c, {{cx + s * 0.15, cy - s * 0.75}, {cx + s * 0.75, cy - s * 0.9}, {cx + s * 0.65, cy - s * 0.2}, {cx + s * 0.35, cy - s * 0.35}},
                ash.lighter(0.4), cocoa, edge);
        break;
    case ActivityMark::Needle:  // a spool of thread and a needle
        c.fillRoundedRect(cx - s * 0.75, cy - s * 0.6, s * 0.9, s * 0.2, 2, caramel);
        c.fillRoundedRect(cx - s * 0.75, cy + s * 0.4, s * 0.9, s * 0.2, 2, caramel);
        c.fillRoundedRect(cx - s * 0.6, cy - s * 0.4, s * 0.6, s * 0.8, 2, berry);
        c.line(cx + s * 0.35, cy + s * 0.8, cx + s * 0.8, cy - s * 0.8, ash.darker(0.2), edge * 1.3);
        // The eye lies on the needle's line: at -0.62 s the slanted stroke has reached about 0.75
        // s.
        c.strokeCircle(cx + s * 0.75, cy - s * 0.62, s * 0.08, ash.darker(0.3), edge * 0.8);
        break;
    case ActivityMark::Mug:  // a foaming tavern mug
        c.fillRoundedRect(cx - s * 0.6, cy - s * 0.4, s * 1.0, s * 1.2, 6, honey.darker(0.1));
        c.strokeCircle(cx + s * 0.55, cy + s * 0.2, s * 0.28, caramel.darker(0.1), s * 0.14);
        // The foam goes on last to cover the mug's rim, and spills 0.04 s past each side.
        for (int i = 0; i < 3; ++i) c.fillCircle(cx - s * 0.4 + i * s * 0.3, cy - s * 0.45, s * 0.24, white);
        break;
    case ActivityMark::Books:  // a stack of library books
        // Each book's top edge is the bottom edge of the one above, at 0.35 s, -0.05 s and -0.45
        // s, so changing one height opens a gap or an overlap.
        c.fillRoundedRect(cx - s * 0.9, cy + s * 0.35, s * 1.8, s * 0.4, 3, sky.darker(0.1));
        c.fillRoundedRect(cx - s * 0.75, cy - s * 0.05, s * 1.5, s * 0.4, 3, leaf);
        c.fillRoundedRect(cx - s * 0.85, cy - s * 0.45, s * 1.6, s * 0.4, 3, coral);
        c.fillRoundedRect(cx - s * 0.2, cy - s * 0.9, s * 0.9, s * 0.45, 3, lilac);
        break;
    case ActivityMark::Shield:  // the guard's shield
        drawPolygon(c, {{cx - s * 0.75, cy - s * 0.75}, {cx + s * 0.75, cy - s * 0.75}, {cx + s * 0.7, cy + s * 0.1},
                    {cx, cy + s * 0.9}, {cx - s * 0.7, cy + s * 0.1}},
                sky.darker(0.15), cocoa, edge);
        drawStar(c, cx, cy - s * 0.05, s * 0.38, honey, cocoa, 5);
        break;
    case ActivityMark::Flask:  // a bubbling flask
        drawPolygon(c, {{cx - s * 0.2, cy - s * 0.8}, {cx + s * 0.2, cy - s * 0.8}, {cx + s * 0.2, cy - s * 0.2},
                    {cx + s * 0.75, cy + s * 0.75}, {cx - s * 0.75, cy + s * 0.75}, {cx - s * 0.2, cy - s * 0.2}},
                mint, cocoa, edge);
        c.fillCircle(cx - s * 0.15, cy + s * 0.35, s * 0.12, white);
        c.fillCircle(cx + s * 0.2, cy + s * 0.15, s * 0.08, white);
        c.fillCircle(cx + s * 0.05, cy - s * 0.95, s * 0.1, lilac);
        break;
    // The braces are needed: without them the jump to a later case would skip the initialisation
    // of zed, which C++ does not allow.
    case ActivityMark::Bed: {  // a pillow under a blanket, and the Zs of a nap
        c.fillRoundedRect(cx - s * 0.95, cy + s * 0.1, s * 1.9, s * 0.7, s * 0.2, sky.lighter(0.2));
        c.fillRoundedRect(cx - s * 0.85, cy - s * 0.15, s * 0.8, s * 0.45, s * 0.2, white);
        // The outline follows the pillow, so the blanket's top edge stays visible across it.
        c.strokeRoundedRect(cx - s * 0.95, cy + s * 0.1, s * 1.9, s * 0.7, s * 0.2, cocoa, edge);
        auto zed = [&](double x, double y, double z) {
            c.line(x, y, x + z, y, cocoa, edge);
            c.line(x + z, y, x, y + z, cocoa, edge);
            c.line(x, y + z, x + z, y + z, cocoa, edge);
        };
        zed(cx + s * 0.15, cy - s * 0.55, s * 0.3);
        zed(cx + s * 0.55, cy - s * 0.9, s * 0.22);
        break;
    }
    case ActivityMark::Tree: {  // a tree on the way into town
        c.fillRoundedRect(cx - s * 0.12, cy, s * 0.24, s * 0.9, 2, caramel);
        // The crown covers the trunk down to 0.45 s, leaving the lower half of the trunk in view.
        c.fillCircle(cx, cy - s * 0.25, s * 0.7, leaf);
        c.fillCircle(cx - s * 0.3, cy - s * 0.4, s * 0.12, coral);
        c.fillCircle(cx + s * 0.3, cy - s * 0.1, s * 0.12, coral);
        break;
    }
    case ActivityMark::Sun:  // a holiday sun
        for (int i = 0; i < 8; ++i) {
            // Eight steps of 45 degrees make the full turn. The rays start at the centre, and the
            // disc drawn afterwards hides their inner 0.6 s.
            double a = i * M_PI / 4;
            c.line(cx, cy, cx + std::cos(a) * s, cy + std::sin(a) * s, honey.darker(0.1), s * 0.15);
        }
        c.fillCircle(cx, cy, s * 0.6, honey);
        break;
    // The mark markOfName falls back to. The switch has no default, so a new enumerator without a
    // case draws nothing, though compilers can warn about it.
    case ActivityMark::Coin:
        drawCoin(c, cx, cy, s * 0.9);
        break;
    }
}

}  // namespace pic
