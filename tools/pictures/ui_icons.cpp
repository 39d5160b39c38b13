// Interface icons and tiles: attribute rise/fall icons, schedule stickers and day icons, period and
// contest titles, shop articles, wardrobe colour icons, calendar marks, hearts, blood types, locks.
// Numbered pictures follow the shipped data (Class.plist, Food.plist, Appliance.plist, mstore.plist,
// Wardrobe.plist) when it is given. Depends on Registry and Style.
// Index: attributes | schedule items (stickers, day icons, titles) | shop articles | calendar marks
// and badges | fillIcons (the names, in the order above).
#include <cairo.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ActivityMarks.h"
#include "ArticlePictures.h"
#include "Registry.h"
#include "Style.h"
#include "eng/Log.h"

namespace pic {
namespace {

using namespace palette;

// --- attributes, in the game's icon order (position from 1) ---
struct Attribute {
    // One row per attribute icon: word is printed on the badge and colour fills its disc. The
    // struct holds plain pointers to string literals, so copying a row into a drawing lambda is
    // cheap and needs no ownership.
    const char* key;
    const char* word;
    Color colour;
};
// Order is the numbering: the entry at index n is drawn as att(n+1), so "brains" at index 1
// becomes att2_1.png and att2_2.png. Inserting or moving a row renumbers the icons after it, and
// the loop bound of 15 in fillIcons must match the number of rows.
const Attribute kAttributes[] = {
    {"physical_power", "Stamina", coral}, {"brains", "Brains", sky},       {"force", "Strength", apricot},
    {"magic", "Magic", lilac},            {"glamour", "Charm", rose},      {"temperament", "Grace", mint},
    {"morality", "Morals", leaf},         {"proper_pride", "Pride", honey}, {"feel", "Feeling", berry},
    {"thoughtfulness", "Kindness", peach}, {"sin", "Mischief", cocoa.lighter(0.3)}, {"popularity", "Fame", honey},
    {"magic_value", "Mana", lilac.darker(0.15)}, {"tired", "Fatigue", ash.darker(0.2)}, {"goldChange", "Gold", honey},
};

// Sizes derive from the height, so the disc keeps its proportions if the tile widens. At 180 by 80
// the disc has radius 28.8 around (40, 40) and ends near x = 69; the word starts at 76 and has 92
// pixels, which keeps it clear of both the disc and the capsule's right edge.
void drawAttributeIcon(Canvas& c, const Attribute& a, bool rise) {
    double h = c.height();
    c.fillRoundedRect(2, 4, c.width() - 4, h - 8, (h - 8) / 2, white.withAlpha(0.85));
    c.strokeRoundedRect(2, 4, c.width() - 4, h - 8, (h - 8) / 2, a.colour.darker(0.2), 3);
    c.fillCircle(h / 2, h / 2, h * 0.36, a.colour);
    c.strokeCircle(h / 2, h / 2, h * 0.36, cocoa, 3);
    drawArrow(c, h / 2, h / 2, h * 0.22, rise ? -2 : 2, rise ? mint.lighter(0.3) : rose.lighter(0.3), cocoa);
    TextStyle t = wordStyle(h * 0.36);
    t.align = Align::Left;
    c.text(a.word, h * 0.95, 0, c.width() - h - 8, h, t);
}

// --- schedule items: stickers share their group's first key (lessons) or even key (jobs) ---
int pictureNumberOf(int key) {
    // Integer division drops a lesson key to the first of its group of four: key 7 gives 6 / 4 * 4
    // + 1 = 5, and key 28 gives 25.
    if (key >= 1 && key <= 28) return (key - 1) / 4 * 4 + 1;
    // Pairs start on even keys, so 33 becomes 32 while 32 stays. Keys outside both ranges, such as
    // 29 and 48 to 50, have a picture of their own. Applying the function to its own result
    // changes nothing, so callers may pass either a raw key or a picture number.
    if (key >= 30 && key <= 47) return key / 2 * 2;
    return key;
}

const std::vector<int>& stickerNumbers() {
    // These are exactly the values pictureNumberOf yields for keys 1 to 50, so a change to the
    // grouping there needs the same change here. The list is static and returned by reference,
    // which lets fillIcons take begin() from one call and end() from another and still have
    // iterators into the same vector.
    static const std::vector<int> numbers = {1, 5, 9, 13, 17, 21, 25, 29, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 49, 50};
    return numbers;
}

Color categoryColour(int key) {
    // The tests run in ascending order, so each one only needs an upper bound. Key 29 already
    // counts as honey although it shares no picture with a neighbour, and everything from 48 up is
    // mint.
    if (key <= 28) return sky;
    if (key <= 47) return honey;
    return mint;
}

// The mark of an item key, from the name of the activity the data gives it.
ActivityMark markOfItem(const PictureContext& data, int key) {
    // The lookup goes through the picture number, so keys that share a sticker also share a mark.
    std::string activityName = activityNameOfItem(data, pictureNumberOf(key));
    if (activityName.empty()) {
        // The coin keeps the icon drawable when the data has no name. The function runs while
        // pictures are being registered, and fillIcons calls it for the sticker, its grey twin and
        // the day icon, so one unnamed item is logged three times.
        eng::log("pictures: the data names no activity for schedule item " + std::to_string(key));
        return ActivityMark::Coin;
    }
    return markOfName(activityName);
}

void drawSticker(Canvas& c, int key, ActivityMark mark, bool grey) {
    // Only the width is read, so the canvas is taken to be square.
    double s = c.width();
    Color base = grey ? ash : categoryColour(key);
    c.fillCircle(s / 2, s / 2 + 2, s / 2 - 3, cocoa.withAlpha(0.3));
    c.fillCircle(s / 2, s / 2, s / 2 - 4, base.lighter(0.35));
    c.strokeCircle(s / 2, s / 2, s / 2 - 4, grey ? ash.darker(0.3) : cocoa, 3);
    drawActivityMark(c, mark, s / 2, s / 2, s * 0.27);
    if (grey) {
        // The veil goes over the mark to fade it, and the lock comes after the veil so that it
        // stays at full strength. The veil's radius is one pixel less than the ring's, which
        // leaves most of the ring unfaded.
        c.fillCircle(s / 2, s / 2, s / 2 - 5, white.withAlpha(0.45));
        drawLock(c, s * 0.72, s * 0.68, s * 0.16, ash, cocoa);
    }
}

void drawTitleRibbon(Canvas& c, const std::string& words, Color base) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    // Ribbon tails behind the band.
    for (int side = -1; side <= 1; side += 2) {
        // side is -1 for the left tail and 1 for the right, and subtracting side * w moves inwards
        // from either edge. At a width of 480 the tails run from 4 to 71.2 and from 476 to 408.8,
        // while the band covers 48 to 432, so their inner ends are hidden beneath it.
        double x = side < 0 ? 4 : w - 4;
        cairo_new_path(cr);
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, x - side * w * 0.14, h * 0.3);
        cairo_line_to(cr, x - side * w * 0.14, h * 0.9);
        cairo_line_to(cr, x, h * 0.9);
        // This fifth point pulls the outer edge inwards, cutting the swallowtail notch.
        cairo_line_to(cr, x - side * w * 0.05, h * 0.6);
        cairo_close_path(cr);
        c.setColor(base.darker(0.2));
        // The path is preserved so that the stroke below can outline the same shape; a plain
        // cairo_fill would clear it and leave nothing to stroke.
        cairo_fill_preserve(cr);
        c.setColor(cocoa);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    c.gradientRoundedRect(w * 0.1, 4, w * 0.8, h * 0.72, h * 0.2, base.lighter(0.25), base);
    c.strokeRoundedRect(w * 0.1, 4, w * 0.8, h * 0.72, h * 0.2, cocoa, 4);
    TextStyle t = wordStyle(h * 0.4, white);
    t.outline = cocoa;
    t.outlineWidth = 3;
    c.text(words, w * 0.14, 4, w * 0.72, h * 0.72, t);
}

// Keys of a dictionary as numbers (non-numeric keys skipped).
std::vector<std::string> keysOf(const eng::Dictionary& d) {
    // The keys stay text, in the dictionary's own order and without filtering, because they go
    // straight into the %s of the article file names.
    std::vector<std::string> keys;
    for (const auto& e : d) keys.push_back(e.first);
    return keys;
}

void drawCalendarMark(Canvas& c, int kind) {
    // s is half the width, so (s, s) is the centre and coordinates run from 0 to 2 * s. The kinds
    // follow the order of the marks array in fillIcons, and any number other than 0, 1 or 2 draws
    // the tree.
    double s = c.width() / 2.0;
    switch (kind) {
    case 0:  // birthday: cake with a candle
        c.fillRoundedRect(s * 0.4, s * 0.95, s * 1.2, s * 0.7, 5, paper);
        c.fillRoundedRect(s * 0.4, s * 0.95, s * 1.2, s * 0.22, 5, rose);
        c.strokeRoundedRect(s * 0.4, s * 0.95, s * 1.2, s * 0.7, 5, cocoa, 2);
        c.line(s, s * 0.55, s, s * 0.95, sky, 4);
        c.fillEllipse(s, s * 0.42, s * 0.1, s * 0.16, honey);
        break;
    case 1:  // spring: blossom
        for (int i = 0; i < 5; ++i) {
            // The first petal points straight up, since y grows downwards, and the others follow
            // at steps of 72 degrees. The centre is painted after the loop to cover the place
            // where the petals meet.
            double a = -M_PI / 2 + i * 2 * M_PI / 5;
            c.fillCircle(s + std::cos(a) * s * 0.45, s + std::sin(a) * s * 0.45, s * 0.35, rose.lighter(0.2));
        }
        c.fillCircle(s, s, s * 0.25, honey);
        break;
    case 2:  // national day: flag
        c.line(s * 0.5, s * 0.3, s * 0.5, s * 1.7, cocoa, 4);
        c.fillRoundedRect(s * 0.55, s * 0.35, s * 1.0, s * 0.65, 3, coral);
        drawStar(c, s * 1.05, s * 0.67, s * 0.2, honey, honey, 5);
        break;
    default:  // christmas: little tree
        for (int i = 0; i < 3; ++i) {
            cairo_t* cr = c.cr();
            // Each tier starts above the base of the previous one, so no gap shows. In units of s
            // the tiers span 0.3 to 0.8, 0.65 to 1.15 and 1.0 to 1.5, widening as they go down,
            // and the trunk begins at 1.5 where the last one ends.
            double top = s * (0.3 + i * 0.35), half = s * (0.35 + i * 0.18);
            cairo_new_path(cr);
            cairo_move_to(cr, s, top);
            cairo_line_to(cr, s + half, top + s * 0.5);
            cairo_line_to(cr, s - half, top + s * 0.5);
            cairo_close_path(cr);
            c.setColor(leaf);
            cairo_fill(cr);
        }
        c.fillRoundedRect(s * 0.88, s * 1.5, s * 0.24, s * 0.3, 2, caramel);
        drawStar(c, s, s * 0.3, s * 0.18, honey, cocoa, 5);
        break;
    }
}

void drawBloodBadge(Canvas& c, const std::string& type, Color colour) {
    double s = c.width();
    c.fillCircle(s / 2, s / 2, s / 2 - 3, colour);
    c.strokeCircle(s / 2, s / 2, s / 2 - 3, cocoa, 3);
    TextStyle t = wordStyle(s * 0.45, white);
    t.outline = cocoa;
    t.outlineWidth = 2;
    c.text(type, 4, 4, s - 8, s - 8, t);
}

// All reading of the data lists happens here, during registration; the drawing lambdas ignore the
// context they are handed and use only captured values. They capture by copy because the loop
// variables and local strings are gone once this function returns.
void fillIcons(Registry& r, const PictureContext& data) {
    // Attribute icons 1 to 15, rise and fall.
    for (int i = 1; i <= 15; ++i) {
        // File numbers start at 1 and the array at 0. In the names below, the suffix _1 is the
        // rise and _2 the fall.
        const Attribute& a = kAttributes[i - 1];
        r.add(name("att%d_1.png", i), "icons", 180, 80,
              [a](Canvas& c, const PictureContext&) { drawAttributeIcon(c, a, true); }, "att%d_1.png");
        r.add(name("att%d_2.png", i), "icons", 180, 80,
              [a](Canvas& c, const PictureContext&) { drawAttributeIcon(c, a, false); }, "att%d_2.png");
    }
    // Item stickers (tiles) and the small calendar icons of planned days.
    for (int n : stickerNumbers()) {
        r.add(name("aclass/aclass_%d.png", n), "icons", 88, 88,
              [n, mark = markOfItem(data, n)](Canvas& c, const PictureContext&) { drawSticker(c, n, mark, false); },
              "aclass/aclass_%i.png");
        r.add(name("aclass/aclass_%d_2.png", n), "icons", 88, 88,
              [n, mark = markOfItem(data, n)](Canvas& c, const PictureContext&) { drawSticker(c, n, mark, true); },
              "aclass/aclass_%i_2.png");
    }
    // A planned day shows the icon of the tapped key, which may be any level's key.
    std::set<int> dayIconKeys(stickerNumbers().begin(), stickerNumbers().end());
    eng::Dictionary classes = data.readDictionary("Class.plist");
    std::map<int, int> keyOfActivity;  // activity ID -> item key
    for (const auto& e : classes) {
        int key = eng::Value(e.first).asInt();
        int activity = e.second.asInt();
        // Entries without a positive key and a positive activity are passed over, so they get no
        // title.
        if (key <= 0 || activity <= 0) continue;
        // Several keys may lead to the same activity; the first one met in the dictionary's order
        // is kept. If keys 5 and 6 both map to activity 3 and 5 comes first, the title of activity
        // 3 takes its colour from key 5.
        if (!keyOfActivity.count(activity)) keyOfActivity[activity] = key;
    }
    for (int key : dayIconKeys)
        r.add(name("sh_%d.png", key), "icons", 64, 64, [key, mark = markOfItem(data, key)](Canvas& c, const PictureContext&) {
            double s = c.width();
            c.fillCircle(s / 2, s / 2, s / 2 - 2, categoryColour(key).lighter(0.3));
            c.strokeCircle(s / 2, s / 2, s / 2 - 2, cocoa, 2.5);
            drawActivityMark(c, mark, s / 2, s / 2, s * 0.27);
        }, "sh_%d.png");
    // Period titles: every activity that Class.plist names, and 100 for a period short of gold.
    std::set<int> activities = {100};
    // A set keeps 100 single even if the list names it too, so its title is registered once.
    for (const auto& e : keyOfActivity) activities.insert(e.first);
    for (int a : activities) {
        std::string words = a == 100 ? "Short of gold" : periodTitleOf(data, a);
        // The count test keeps operator[] from inserting a key of 0, which would turn the title
        // sky blue. The substitute key 48 stands for the mint group.
        Color base = a == 100 ? ash.darker(0.1) : categoryColour(keyOfActivity.count(a) ? keyOfActivity[a] : 48);
        r.add(name("class%ds.png", a), "panels", 480, 120,
              [words, base](Canvas& c, const PictureContext&) { drawTitleRibbon(c, words, base); }, "class%ds.png");
        r.setLabel(name("class%ds.png", a), words);
    }
    const char* contests[] = {"Dance Contest", "Shooting Contest", "Magic Contest"};
    for (int k = 1; k <= 3; ++k) {
        std::string words = contests[k - 1];
        // The index is appended to 99, so k = 2 gives class992s.png, the Shooting Contest.
        r.add(name("class99%ds.png", k), "panels", 480, 120,
              [words](Canvas& c, const PictureContext&) { drawTitleRibbon(c, words, coral); }, "class99%is.png");
    }

    // Shop articles, named by the articles the shipped lists hold.
    struct ArticleList {
        const char* list;
        // Empty when the articles sit at the top level of the list; otherwise the name of the
        // nested dictionary that holds them. It must never be null, because its first character is
        // read to tell the two cases apart.
        const char* section;
        // Takes the article's key as text through %s: key 12 of Food.plist becomes food_12.png.
        const char* pattern;
    };
    const ArticleList lists[] = {{"Food.plist", "", "food_%s.png"},
                                 {"Appliance.plist", "", "thing_%s.png"},
                                 {"mstore.plist", "things", "Mthing_%s.png"}};
    for (const ArticleList& l : lists) {
        eng::Dictionary whole = data.readDictionary(l.list);
        eng::Dictionary d = *l.section ? whole.get(l.section).asDictionary() : whole;
        for (const std::string& key : keysOf(d)) {
            // The article is drawn as the thing its reward row names.
            auto row = data.rewardNames().find(d.get(key).asInt());
            // Two steps lead to the drawing: the key gives a row number, and the row number gives
            // the article's name. An unknown row leaves the name empty instead of dereferencing
            // end().
            std::string article = row == data.rewardNames().end() ? std::string() : row->second;
            // Both problems are only logged. The picture is still registered below, so the file
            // name exists for every key in the list.
            if (article.empty()) eng::log("pictures: " + std::string(l.list) + " names no reward row for " + key);
            else if (!hasArticleDrawing(article)) eng::log("pictures: no drawing for the article \"" + article + "\"");
            r.add(name(l.pattern, key.c_str()), "icons", 112, 112,
                  [article](Canvas& c, const PictureContext&) { drawArticle(c, article); }, l.pattern);
            r.setLabel(name(l.pattern, key.c_str()), article);
        }
    }

    // Wardrobe colour icons: one per entry of the eye and hair lists (the house colours as default).
    eng::Dictionary wardrobe = data.readDictionary("Wardrobe.plist");
    // Only the lengths of the lists matter here; the colours come from eyeColour and hairColour by
    // position. Each list falls back to the house colours separately, so an empty hair list does
    // not affect the eyes.
    size_t eyes = wardrobe.get("eye").asArray().size(), hair = wardrobe.get("hair").asArray().size();
    if (eyes == 0) eyes = static_cast<size_t>(coloursOffered());
    if (hair == 0) hair = static_cast<size_t>(coloursOffered());
    for (size_t i = 1; i <= eyes; ++i) {
        int n = static_cast<int>(i);
        r.add(name("emoteicon_%d.png", n), "icons", 120, 120, [n](Canvas& c, const PictureContext&) {
            double s = c.width();
            c.fillCircle(s / 2, s / 2, s / 2 - 3, paper);
            c.strokeCircle(s / 2, s / 2, s / 2 - 3, caramel, 3);
            // Painted from back to front: white, iris in the numbered colour, pupil, then a glint
            // up and to the left of the centre.
            c.fillEllipse(s / 2, s / 2, s * 0.3, s * 0.22, white);
            c.fillCircle(s / 2, s / 2, s * 0.17, eyeColour(n));
            c.fillCircle(s / 2, s / 2, s * 0.08, cocoa);
            c.fillCircle(s / 2 - s * 0.06, s / 2 - s * 0.06, s * 0.04, white);
            cairo_t* cr = c.cr();
            cairo_new_path(cr);
            cairo_move_to(cr, s * 0.2, s * 0.5);
            // The upper lid is an open curve that is only stroked. At 120 pixels it runs from (24,
            // 60) to (96, 60) with its control points at y = 26.4, which puts its highest point at
            // about y = 34.8.
            cairo_curve_to(cr, s * 0.35, s * 0.22, s * 0.65, s * 0.22, s * 0.8, s * 0.5);
            c.setColor(cocoa);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }, "emoteicon_%d.png");
    }
    for (size_t i = 1; i <= hair; ++i) {
        int n = static_cast<int>(i);
        r.add(name("hairicon_%d.png", n), "icons", 120, 120, [n](Canvas& c, const PictureContext&) {
            double s = c.width();
            c.fillCircle(s / 2, s / 2, s / 2 - 3, paper);
            c.strokeCircle(s / 2, s / 2, s / 2 - 3, caramel, 3);
            c.fillEllipse(s / 2, s * 0.46, s * 0.3, s * 0.3, hairColour(n));
            // The face goes over the hair and leaves a fringe showing above it; the two side locks
            // follow so that they overlap the cheeks.
            c.fillEllipse(s / 2, s * 0.58, s * 0.2, s * 0.18, peach.lighter(0.4));
            c.fillEllipse(s * 0.3, s * 0.65, s * 0.08, s * 0.18, hairColour(n));
            c.fillEllipse(s * 0.7, s * 0.65, s * 0.08, s * 0.18, hairColour(n));
            c.fillEllipse(s * 0.42, s * 0.34, s * 0.08, s * 0.04, white.withAlpha(0.5));
        }, "hairicon_%d.png");
    }

    // Calendar marks and small badges.
    const char* marks[] = {"birthicon.png", "springicon.png", "nationicon.png", "christmasicon.png"};
    // The same index picks the file name and the drawing, so the marks array and the cases in
    // drawCalendarMark must stay in step.
    for (int k = 0; k < 4; ++k)
        r.add(marks[k], "icons", 56, 56, [k](Canvas& c, const PictureContext&) { drawCalendarMark(c, k); });
    struct Blood {
        const char* name;
        const char* type;
        Color colour;
    };
    for (const Blood& b : {Blood{"img_blood_a.png", "A", rose}, Blood{"img_blood_b.png", "B", sky},
                           Blood{"img_blood_ab.png", "AB", honey}, Blood{"img_blood_o.png", "O", mint}})
        r.add(b.name, "icons", 80, 80, [b](Canvas& c, const PictureContext&) { drawBloodBadge(c, b.type, b.colour); });
    r.add("stat_heart.png", "icons", 24, 24,
          [](Canvas& c, const PictureContext&) { drawHeart(c, 12, 13, 9.5, berry, cocoa); });
    r.add("stat_heart2.png", "icons", 24, 24, [](Canvas& c, const PictureContext&) {
        // A complete white heart comes first. The clip then limits the second, berry heart to the
        // left 12 of the 24 pixels, giving a half-filled heart with an unbroken outline.
        drawHeart(c, 12, 13, 9.5, white, cocoa);
        cairo_save(c.cr());
        cairo_rectangle(c.cr(), 0, 0, 12, 24);
        cairo_clip(c.cr());
        drawHeart(c, 12, 13, 9.5, berry, cocoa);
        // A cairo clip can only shrink, so the save and restore pair is what gives later drawing
        // the whole canvas again.
        cairo_restore(c.cr());
    });
    r.add("img_classprice.png", "icons", 24, 24,
          [](Canvas& c, const PictureContext&) { drawCoin(c, 12, 11.5, 10); });
    r.add("img_used.png", "icons", 80, 48, [](Canvas& c, const PictureContext&) {
        c.fillRoundedRect(2, 2, 76, 44, 12, leaf);
        c.strokeRoundedRect(2, 2, 76, 44, 12, white, 3);
        TextStyle t = wordStyle(22, white);
        c.text("Worn", 4, 2, 72, 44, t);
    });
    r.add("img_alarm.png", "icons", 160, 160, [](Canvas& c, const PictureContext&) {
        c.fillCircle(80, 82, 70, honey);
        c.strokeCircle(80, 82, 70, cocoa, 5);
        // The corner radius of 10 is half the bar's width, which rounds its ends fully. Bar and
        // dot together form an exclamation mark.
        c.fillRoundedRect(70, 30, 20, 70, 10, cocoa);
        c.fillCircle(80, 124, 11, cocoa);
    });
    r.add("img_sound.png", "icons", 120, 120, [](Canvas& c, const PictureContext&) {
        c.fillCircle(60, 60, 56, sky.lighter(0.3));
        c.strokeCircle(60, 60, 56, cocoa, 4);
        drawNote(c, 52, 56, 32, cocoa);
    });
    for (char letter : {'a', 'b', 'c'}) {
        // The offset from 'a' is carried over to 'A', so 'b' gives "B". The arithmetic is done in
        // int, hence the cast back to char.
        std::string up(1, static_cast<char>(letter - 'a' + 'A'));
        Color colour = letter == 'a' ? coral : letter == 'b' ? sky : mint;
        r.add(name("img_bc%c.png", letter), "icons", 52, 52, [up, colour](Canvas& c, const PictureContext&) {
            c.fillCircle(26, 26, 23, colour);
            c.strokeCircle(26, 26, 23, cocoa, 3);
            TextStyle t = wordStyle(28, white);
            t.outline = cocoa;
            t.outlineWidth = 2;
            c.text(up, 2, 2, 48, 48, t);
        }, "img_bc%c.png");
    }
    r.add("album_lock.png", "icons", 160, 120, [](Canvas& c, const PictureContext&) {
        c.fillRoundedRect(2, 2, 156, 116, 14, ash.lighter(0.3));
        c.strokeRoundedRect(2, 2, 156, 116, 14, caramel, 4);
        // High in the tile: a locked ending writes its name under it, from 40 points up.
        drawLock(c, 80, 36, 22, honey, cocoa);
    });
    // Status bars fill the gap between a row's number and the next column (24 grid units) at 999.
    r.add("img_stat.png", "icons", 48, 12,
          [](Canvas& c, const PictureContext&) { c.gradientRoundedRect(0, 0, 48, 12, 6, sky.lighter(0.3), sky.darker(0.1)); });
    r.add("img_stat_pl.png", "icons", 48, 12,
          [](Canvas& c, const PictureContext&) { c.gradientRoundedRect(0, 0, 48, 12, 6, rose.lighter(0.3), berry); });
    for (int j = 1; j <= 6; ++j)
        r.add(name("bg_statcha%d.png", j), "icons", 144, 80, [](Canvas& c, const PictureContext&) {
            c.fillRoundedRect(2, 2, 140, 76, 16, ash.lighter(0.2));
            c.strokeRoundedRect(2, 2, 140, 76, 16, caramel, 3);
            c.fillCircle(36, 34, 14, ash.darker(0.25));
            c.fillEllipse(36, 66, 22, 14, ash.darker(0.25));
            TextStyle t = wordStyle(26, white);
            t.outline = ash.darker(0.4);
            t.outlineWidth = 2;
            c.text("???", 62, 2, 76, 76, t);
        }, "bg_statcha%i.png");
}

PICTURE_GROUP("icons", fillIcons);

}  // namespace
}  // namespace pic
