// The story characters as layered figures: per character and age group a frames list with the
// body and every expression, the daughter's open-eyed faces in each eye colour, her hair in each
// colour (front and back layers), a whole dressed figure per clothes number, head-dresses, wardrobe
// icons, and the portraits of the speech bubble and status screen.
// Sections: composition, registration; the pieces are in scene_figure_parts.cpp.
// Reads emotePosition.plist, Clothes.plist, Clothes_out.plist, Wardrobe.plist, HeadDress.plist and
// charactername.plist from the data folder. Depends on scene_common, Registry and Style.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Registry.h"
#include "Style.h"
#include "eng/Log.h"
#include "scene_common.h"
#include "scene_figure_parts.h"

namespace pic {
namespace {

using namespace palette;

using namespace figure;

// ------------------------------------------------------------------------------- composition

// Draws `paint` (figure coordinates) into a picture whose centre is the figure point (ax, ay).
DrawFunction anchored(double ax, double ay, std::function<void(Canvas&)> paint) {
    return [ax, ay, paint](Canvas& c, const PictureContext&) {
        cairo_save(c.cr());
        cairo_translate(c.cr(), c.width() / 2.0 - ax, c.height() / 2.0 - ay);
        paint(c);
        cairo_restore(c.cr());
    };
}

// Size of a picture centred on (ax, ay) that holds the box (x0, y0)-(x1, y1) of figure coordinates.
void sizeAround(double ax, double ay, double x0, double y0, double x1, double y1, int& w, int& h) {
    w = static_cast<int>(std::ceil(2 * std::max(ax - x0, x1 - ax))) + 8;
    h = static_cast<int>(std::ceil(2 * std::max(ay - y0, y1 - ay))) + 8;
    w += w % 2;
    h += h % 2;
}

// The hair anchors of the figure code, in pixels from the top left of the figure.
struct HairPiece {
    const char* pattern;
    double ax, ay;
    HairLayer layer;
};
std::vector<HairPiece> hairPieces(int age) {
    auto at = [](double gx, double gy) { return std::pair<double, double>(gx * 2, kFigureHeight - gy * 2); };
    switch (age) {
    case 1: { auto f = at(142, 315); return {{"hair_1S_A_%d.png", f.first, f.second, HairLayer::Both}}; }
    case 2: {
        auto b = at(85, 275), f = at(160, 280);
        return {{"hair_1M_B_%d.png", b.first, b.second, HairLayer::Back}, {"hair_1M_A_%d.png", f.first, f.second, HairLayer::Front}};
    }
    default: {
        auto b = at(133, 275), f = at(128, 338);
        return {{"hair_1L_B_%d.png", b.first, b.second, HairLayer::Back}, {"hair_1L_A_%d.png", f.first, f.second, HairLayer::Front}};
    }
    }
}
double headDressY(int age) { return kFigureHeight - 2.0 * (age == 1 ? 340 : age == 2 ? 380 : 390); }
constexpr double kHeadDressX = 248;

// The whole daughter as the game layers her, for icons and portraits.
void composeDaughter(Canvas& c, const Geometry& g, int age, int dress, const std::set<int>& headDresses, int expression) {
    Look look = lookOf(kDaughter, age);
    drawHair(c, g, look.style, look.hair, HairLayer::Back, 0);
    drawBody(c, g, look, dress == 0 ? defaultDress() : outfitOf(dress));
    drawHair(c, g, look.style, look.hair, HairLayer::Front, 0);
    Canvas face(kFaceWidth, kFaceHeight);
    drawFace(face, look, expression, look.eyes);
    c.draw(face, g.cx - kFaceWidth / 2.0, g.faceY - kFaceHeight / 2.0);
    if (headDresses.count(dress)) drawHeadDress(c, g, dress, outfitOf(dress).main);
}

void composeCharacter(Canvas& c, const Geometry& g, int character, int age, int expression) {
    Look look = lookOf(character, age);
    drawHair(c, g, look.style, look.hair, HairLayer::Back, 0);
    drawBody(c, g, look, characterOutfit(character));
    drawHair(c, g, look.style, look.hair, HairLayer::Front, 0);
    characterExtras(c, g, character, age);
    Canvas face(kFaceWidth, kFaceHeight);
    drawFace(face, look, expression, look.eyes);
    c.draw(face, g.cx - kFaceWidth / 2.0, g.faceY - kFaceHeight / 2.0);
}

// A bust cut from a whole figure into a round frame, with an optional name plate at the bottom.
void bust(Canvas& c, const Canvas& figure, const Geometry& g, Color backdrop, const std::string& nameWords, bool round) {
    double w = c.width(), h = c.height();
    double crop = g.r * 3.0, scale = std::min(w, h) * 0.92 / crop;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    if (round) {
        cairo_new_path(cr);
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 4, 0, 2 * M_PI);
    } else {
        c.roundedRectPath(4, 4, w - 8, h - 8, w * 0.16);
    }
    cairo_clip_preserve(cr);
    scene::verticalGradient(c, 0, 0, w, h, backdrop.lighter(0.45), backdrop);
    c.draw(figure, w / 2 - g.cx * scale, h * 0.5 - (g.headY + g.r * 0.35) * scale, scale);
    cairo_restore(cr);
    if (round) c.strokeCircle(w / 2, h / 2, std::min(w, h) / 2 - 4, cocoa, 5);
    else c.strokeRoundedRect(4, 4, w - 8, h - 8, w * 0.16, cocoa, 5);
    if (!nameWords.empty()) {
        c.fillRoundedRect(w * 0.12, h - 46, w * 0.76, 36, 18, cream);
        c.strokeRoundedRect(w * 0.12, h - 46, w * 0.76, 36, 18, caramel, 3);
        c.text(nameWords, w * 0.14, h - 46, w * 0.72, 36, wordStyle(20));
    }
}

// The eight other contestants, who have no figures of their own: each her own hair, eyes and dress.
// 1 Avril the baker's girl, 2 Sakura from the islands, 3 Laura the mayor's niece, 4 Leonor the guard
// captain's daughter, 5 Carol from the farm, 6 Alice the scholar's daughter, 7 Maki from the lake,
// 8 Yuanyuan Gao the merchant's daughter from the east.
Look rivalLook(int rival) {
    struct Traits {
        uint32_t skin, hair, eyes;
        HairStyle style;
        EyeShape shape;
        bool freckles;
    };
    static const Traits traits[] = {
        {0xffe2cc, 0xe0a850, 0x6a8a3a, HairStyle::TwinBuns, EyeShape::Round, true},
        {0xfbe3cf, 0x2a2228, 0x5a3a2a, HairStyle::Bob, EyeShape::Almond, false},
        {0xfff0e6, 0xf3d27a, 0x3f7fc4, HairStyle::Long, EyeShape::Round, false},
        {0xf2cfae, 0x8a3a2a, 0x4a6a3a, HairStyle::Ponytail, EyeShape::Narrow, false},
        {0xfbd9c0, 0xd05a2a, 0x6a4a2a, HairStyle::Medium, EyeShape::Round, true},
        {0xffe6d2, 0x6a4a30, 0x6a5a9a, HairStyle::Bob, EyeShape::Sleepy, false},
        {0xe8c09a, 0x3a3040, 0x2a6a8a, HairStyle::Short, EyeShape::Round, false},
        {0xfbe3cf, 0x1e1a22, 0x4a2a2a, HairStyle::TwinBuns, EyeShape::Almond, false},
    };
    const Traits& t = traits[(rival - 1 + 8) % 8];
    Look look = lookOf(7, 2);
    look.who = "contestant";
    look.skin = Color::hex(t.skin);
    look.hair = Color::hex(t.hair);
    look.eyes = Color::hex(t.eyes);
    look.style = t.style;
    look.face.eyes = t.shape;
    look.face.freckles = t.freckles;
    look.face.lashes = true;
    return look;
}

Outfit rivalOutfit(int rival) {
    static const uint32_t mains[] = {0xf2b45a, 0xf08aa8, 0x8fb0e0, 0x6a6f80, 0x7fbf6a, 0x9a7ac0, 0x3aa7a3, 0xd0403a};
    Outfit o;
    o.main = Color::hex(mains[(rival - 1 + 8) % 8]);
    o.trim = rival == 8 ? honey : cream;
    o.collar = 1 + rival % 3;
    o.apron = rival == 1;
    o.longSleeves = rival % 2 == 0;
    return o;
}

// ------------------------------------------------------------------------------- registration

bool hasColouredFace(int age, int emote) {
    if (age == 1) return emote == 1 || emote == 3 || emote == 5;
    return emote != 0 && emote != 4;
}

Color backdropOf(int character) {
    static const Color colours[] = {peach, rose, mint, sky, lilac, honey, apricot, coral, lilac};
    return colours[(character - 1 + 9) % 9];
}

void fillFigures(Registry& r, const PictureContext& data) {
    int eyes = scene::coloursOffered(data, "eye");
    int hairs = scene::coloursOffered(data, "hair");
    std::vector<std::string> names = scene::textsOf(data, "charactername.plist");
    auto nameOf = [names](int character) {
        return character >= 1 && character <= static_cast<int>(names.size()) ? names[character - 1] : std::string();
    };

    // Bodies and faces, one frames list per character and age group.
    for (int character = 2; character <= 9; ++character) {
        for (int age = 1; age <= 3; ++age) {
            Geometry g = geometryOf(data, character, age);
            std::vector<FrameRecipe> frames;
            frames.push_back({name("character_%d_%d.png", character, age), kFigureWidth, kFigureHeight,
                              [g, character, age](Canvas& c, const PictureContext&) {
                                  Look look = lookOf(character, age);
                                  if (character == kDaughter) {
                                      drawBody(c, g, look, defaultDress());
                                      return;
                                  }
                                  drawHair(c, g, look.style, look.hair, HairLayer::Back, 0);
                                  drawBody(c, g, look, characterOutfit(character));
                                  drawHair(c, g, look.style, look.hair, HairLayer::Front, 0);
                                  characterExtras(c, g, character, age);
                              }, ""});
            for (int e = 0; e < kExpressions; ++e) {
                frames.push_back({name("emote_%d_%d_%d.png", character, age, e), kFaceWidth, kFaceHeight,
                                  [character, age, e](Canvas& c, const PictureContext&) {
                                      Look look = lookOf(character, age);
                                      drawFace(c, look, e, look.eyes);
                                  }, ""});
            }
            // The sheet has its own name so that no file shadows the body frame's name.
            r.addFramesList(name("character_%d_%d.plist", character, age),
                            name("character_%d_%d_frames.png", character, age), "figures", frames);
        }
    }
    // The daughter's open-eyed faces in every eye colour.
    for (int age = 1; age <= 3; ++age)
        for (int e = 1; e < kExpressions; ++e) {
            if (!hasColouredFace(age, e)) continue;
            for (int k = 1; k <= eyes; ++k)
                r.add(name("emote_2_%d_%d_%d.png", age, e, k), "figures", kFaceWidth, kFaceHeight,
                      [age, e, k](Canvas& c, const PictureContext&) { drawFace(c, lookOf(kDaughter, age), e, eyeColour(k)); },
                      "emote_%i_%i_%i_%i.png");
        }
    // Hair in every colour, each layer centred where the figure places it.
    for (int age = 1; age <= 3; ++age) {
        Geometry g = geometryOf(data, kDaughter, age);
        HairStyle style = lookOf(kDaughter, age).style;
        for (const HairPiece& piece : hairPieces(age)) {
            // A bob has nothing behind the head, so its one layer is only as tall as the front.
            bool reachesDown = piece.layer == HairLayer::Back || (piece.layer == HairLayer::Both && style != HairStyle::Bob);
            double bottom = reachesDown ? g.shoulderY + g.r * 2.6 : g.headY + g.r * 1.9;
            int w = 0, h = 0;
            sizeAround(piece.ax, piece.ay, g.cx - g.r * 1.45, g.headY - g.r * 1.75, g.cx + g.r * 1.45, bottom, w, h);
            for (int k = 1; k <= hairs; ++k) {
                HairLayer layer = piece.layer;
                r.add(name(piece.pattern, k), "figures", w, h,
                      anchored(piece.ax, piece.ay, [g, style, k, layer](Canvas& c) { drawHair(c, g, style, hairColour(k), layer, k - 1); }),
                      piece.pattern);
            }
        }
    }
    // Clothes: the whole dressed figure for every number the lists name, in its age group.
    std::map<int, int> clothes = scene::clothesAgeGroups(data);
    if (clothes.empty()) {
        eng::log("pictures: no clothes lists in the data folder; drawing clothes 1 to 70");
        for (int d = 1; d <= 70; ++d) clothes[d] = d <= 26 ? 1 : d <= 50 ? 2 : 3;
    }
    std::set<int> headDresses;
    for (const std::string& text : scene::textsOf(data, "headdress/HeadDress.plist")) headDresses.insert(std::atoi(text.c_str()));
    for (const auto& entry : clothes) {
        int d = entry.first, age = entry.second;
        Geometry g = geometryOf(data, kDaughter, age);
        r.add(name("cloth/cloth_%d.png", d), "figures", kFigureWidth, kFigureHeight,
              [g, d, age](Canvas& c, const PictureContext&) { drawBody(c, g, lookOf(kDaughter, age), outfitOf(d)); }, "cloth/cloth_%i.png");
        r.add(name("cloth/clothicon_%d.png", d), "icons", 112, 112,
              [g, d, age, headDresses](Canvas& c, const PictureContext&) {
                  Canvas figure(kFigureWidth, kFigureHeight);
                  composeDaughter(figure, g, age, d, headDresses, 1);
                  double top = g.headY - g.r * 1.5, scale = 108.0 / (kFigureHeight - top);
                  c.fillCircle(56, 62, 46, outfitOf(d).main.lighter(0.6).withAlpha(0.8));
                  c.draw(figure, 56 - g.cx * scale, 2 - top * scale, scale);
              },
              "cloth/clothicon_%i.png");
    }
    // The default dress has no clothes picture (the body is drawn) but is listed in the wardrobe.
    {
        Geometry g = geometryOf(data, kDaughter, 1);
        r.add("cloth/clothicon_0.png", "icons", 112, 112, [g, headDresses](Canvas& c, const PictureContext&) {
            Canvas figure(kFigureWidth, kFigureHeight);
            composeDaughter(figure, g, 1, 0, headDresses, 1);
            double top = g.headY - g.r * 1.5, scale = 108.0 / (kFigureHeight - top);
            c.fillCircle(56, 62, 46, defaultDress().main.lighter(0.6).withAlpha(0.8));
            c.draw(figure, 56 - g.cx * scale, 2 - top * scale, scale);
        });
    }
    for (int d : headDresses) {
        auto found = clothes.find(d);
        if (found == clothes.end()) {
            eng::logf("pictures: headdress/HeadDress.plist names clothes %d, which no clothes list holds", d);
            continue;
        }
        int age = found->second;
        Geometry g = geometryOf(data, kDaughter, age);
        double ay = headDressY(age);
        int w = 0, h = 0;
        sizeAround(kHeadDressX, ay, g.cx - g.r * 1.9, g.headY - g.r * 2.4, g.cx + g.r * 1.9, g.headY + g.r * 1.2, w, h);
        Color colour = outfitOf(d).main;
        r.add(name("headdress/headdress_%d.png", d), "figures", w, h,
              anchored(kHeadDressX, ay, [g, d, colour](Canvas& c) { drawHeadDress(c, g, d, colour); }), "headdress/headdress_%i.png");
    }
    // Portraits of the speech bubble: the daughter and her friends by age group, the others once.
    auto portrait = [&r, &data, nameOf](const std::string& file, int character, int age, bool named) {
        Geometry g = geometryOf(data, character, age);
        std::string words = named ? nameOf(character) : std::string();
        r.add(file, "figures", 200, 200, [g, character, age, words](Canvas& c, const PictureContext&) {
            Canvas figure(kFigureWidth, kFigureHeight);
            if (character == kDaughter) composeDaughter(figure, g, age, 0, {}, 1);
            else composeCharacter(figure, g, character, age, 1);
            bust(c, figure, g, backdropOf(character), words, true);
        }, file.find('_', 3) == std::string::npos ? "xt_%s.png" : "xt_%s_%i.png");
    };
    portrait("xt_1.png", 1, 1, false);  // the bubble shows him as she first knows him
    for (int character : {2, 7, 8, 9})
        for (int age = 1; age <= 3; ++age) portrait(name("xt_%d_%d.png", character, age), character, age, character != kDaughter);
    for (int character : {3, 4, 5, 6}) portrait(name("xt_%d.png", character), character, 3, true);
    // The festival podium's small portraits: the daughter and the champions by age group, and
    // the eight other contestants of the story (in the festival's order of rivals).
    auto contestant = [&r, &data](const std::string& file, int character, int age, const char* pattern) {
        Geometry g = geometryOf(data, character, age);
        r.add(file, "figures", 200, 200, [g, character, age](Canvas& c, const PictureContext&) {
            Canvas figure(kFigureWidth, kFigureHeight);
            if (character == kDaughter) composeDaughter(figure, g, age, 0, {}, 1);
            else composeCharacter(figure, g, character, age, 1);
            bust(c, figure, g, backdropOf(character), "", true);
        }, pattern);
    };
    for (int character : {2, 7, 8, 9})
        for (int age = 1; age <= 3; ++age) contestant(name("contestant_%d_%d.png", character, age), character, age, "contestant_%i_%i.png");
    for (int rival = 1; rival <= 8; ++rival) {
        Geometry g = geometryOf(data, 7, 2);
        r.add(name("contestant_%d.png", rival), "figures", 200, 200, [g, rival](Canvas& c, const PictureContext&) {
            Look look = rivalLook(rival);
            Outfit outfit = rivalOutfit(rival);
            Canvas figure(kFigureWidth, kFigureHeight);
            drawHair(figure, g, look.style, look.hair, HairLayer::Back, 0);
            drawBody(figure, g, look, outfit);
            drawHair(figure, g, look.style, look.hair, HairLayer::Front, 0);
            Canvas face(kFaceWidth, kFaceHeight);
            drawFace(face, look, 1, look.eyes);
            figure.draw(face, g.cx - kFaceWidth / 2.0, g.faceY - kFaceHeight / 2.0);
            if (rival == 3) drawHeadDressKind(figure, g, HeadDress::Ribbon, outfit.main);
            if (rival == 6) {  // the scholar's daughter's round spectacles
                for (int side = -1; side <= 1; side += 2) figure.strokeCircle(g.cx + side * g.r * 0.36, g.faceY + g.r * 0.05, g.r * 0.25, cocoa, 5);
                figure.line(g.cx - g.r * 0.12, g.faceY, g.cx + g.r * 0.12, g.faceY, cocoa, 5);
            }
            bust(c, figure, g, outfit.main.lighter(0.3), "", true);
        }, "contestant_%i.png");
    }
    // The status screen's portrait of the daughter by age group.
    for (int age = 1; age <= 3; ++age) {
        Geometry g = geometryOf(data, kDaughter, age);
        r.add(name("stat_headpic%d.png", age), "figures", 160, 160, [g, age](Canvas& c, const PictureContext&) {
            Canvas figure(kFigureWidth, kFigureHeight);
            composeDaughter(figure, g, age, 0, {}, 4);
            bust(c, figure, g, peach, "", false);
        }, "stat_headpic%i.png");
    }
}

PICTURE_GROUP("scene figures", fillFigures);

}  // namespace
}  // namespace pic
