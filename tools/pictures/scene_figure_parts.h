// The pieces the figure pictures are built from (see scene_figure_parts.cpp): a character's look,
// the geometry of a figure at an age group, expressions, hair layers, outfits and head-dresses.
// Depends on Canvas, Style and Registry (PictureContext).
#pragma once

#include "Canvas.h"
#include "Registry.h"
#include "Style.h"

namespace pic {
namespace figure {

// The figure picture: 280 x 448 layout-grid units at 2 pixels each.
constexpr int kFigureWidth = 560;
constexpr int kFigureHeight = 896;
constexpr int kFaceWidth = 200;
constexpr int kFaceHeight = 180;
constexpr int kDaughter = 2;
constexpr int kExpressions = 7;  // 0 eyes closed, 1 smile, 2 surprise, 3 sad, 4 laugh, 5 unwell, 6 shy
constexpr double kLine = 4;      // outline width on figures

enum class HairStyle { Bob, Medium, Long, Short, Bun, TwinBuns, Ponytail };

enum class EyeShape { Round, Almond, Narrow, Sleepy };
enum class BrowShape { Soft, Arched, Thick, Angled };

// What makes one face unlike another, beside its colours.
struct FaceTraits {
    EyeShape eyes = EyeShape::Round;
    BrowShape brows = BrowShape::Soft;
    double eyeGap = 1.0;      // times the usual distance between the eyes
    double mouthWidth = 1.0;
    bool lashes = true;
    bool freckles = false;
    bool nose = false;        // a small nose line (grown-ups)
    double jaw = 0;           // 0 a round face; up to 1 a longer face with a firmer chin
    double scale = 1.0;       // the features' size on the overlay (an older face has smaller ones)
};

struct Look {
    const char* who;
    Color skin = Color::hex(0xffe2cc);
    Color hair;
    Color eyes;
    HairStyle style = HairStyle::Long;
    bool man = false;
    double eyeScale = 1.0;
    FaceTraits face = {};
};

struct Geometry {
    double cx, faceY;   // the face overlay's centre, pixels from the top left
    double headY, r;    // head centre and radius
    double shoulderY, waistY, hemY, feetY;
    double body = 0;     // the body's unit (widths of limbs and clothes); the head radius when 0
    bool grownUp = false;  // a young woman's figure: a defined waist, longer limbs
    double taper = 0;      // between the two (at 14): how far the bodice narrows to the waist, 0..1
};

enum class HairLayer { Front, Back, Both };

enum class Skirt { Bell, Aline, Gown, Trousers, Robe, Tutu };

enum class Pattern { None, Dots, Stripes, Checks, Stars, Hearts };

struct Outfit {
    Color main = palette::coral;
    Color trim = palette::cream;
    Color legs = Color::hex(0xffe2cc);
    Color shoes = palette::berry.darker(0.2);
    Skirt skirt = Skirt::Bell;
    Pattern pattern = Pattern::None;
    int collar = 1;        // 0 none, 1 round, 2 sailor, 3 bow
    bool longSleeves = false;
    bool apron = false;
    bool armour = false;
    Color cape = palette::clear;
    Color sleeves = palette::clear;  // sleeves of their own colour (a blouse under a bodice)
};

// An arm set by hand: `angle` radians out from hanging straight down towards its own side (past
// a right angle the hand is above the shoulder; below zero it crosses the body), `reach` times the
// arm's length, `bend` how far the elbow bows outward in body units. A `front` arm is drawn over
// the body (holding something before her).
struct Arm {
    bool posed = false;
    double angle = 0;
    double reach = 1.0;
    double bend = 0.12;
    bool front = false;
};
inline Arm arm(double angle, double reach = 1.0, bool front = false, double bend = 0.12) {
    return Arm{true, angle, reach, bend, front};
}
// A figure's stance; the default is the game's own (arms hanging a little out, feet flat).
struct Pose {
    Arm left, right;
    bool onPoints = false;  // standing on the tips of her toes
};

enum class HeadDress { Ribbon, WitchHat, Tiara, StarCap, Headband, PaperFlower, JewelTiara, WideHat, Rose, Veil, PlumedCap, FlowerVeil };

// Character 1 (the father) only appears as a portrait; 2 is the daughter.
Look lookOf(int character, int age);
// The face centre comes from emotePosition.plist, so body, hair and overlay agree with the game.
Geometry geometryOf(const PictureContext& data, int character, int age);
// One expression, centred in a kFaceWidth x kFaceHeight overlay; transparent but for the features.
void drawFace(Canvas& c, const Look& look, int expression, Color iris);
// Hair in figure coordinates; `accent` picks the small touch that tells the colours apart.
void drawHair(Canvas& c, const Geometry& g, HairStyle style, Color colour, HairLayer layer, int accent);
Outfit defaultDress();
Outfit outfitOf(int clothesNumber);  // the same combination on every run
Outfit characterOutfit(int character);
// A figure without face features or hair: legs, arms, clothes, neck and head.
void drawBody(Canvas& c, const Geometry& g, const Look& look, const Outfit& o, const Pose& pose = Pose());
// Shoulder, elbow and hand of arm `side` (-1 left, +1 right) in figure coordinates.
void armPoints(const Geometry& g, const Pose& pose, int side, double& sx, double& sy, double& ex, double& ey, double& hx,
               double& hy);
// Where the hand of arm `side` holds things.
void handPoint(const Geometry& g, const Pose& pose, int side, double& hx, double& hy);
// `age` is the daughter's age group for the father, whose beard greys with his hair.
void characterExtras(Canvas& c, const Geometry& g, int character, int age = 1);
Color fatherHair(int age);
// The head-dress of clothes `number`, sitting on the head of geometry g.
void drawHeadDress(Canvas& c, const Geometry& g, int number, Color outfitColour);
void drawHeadDressKind(Canvas& c, const Geometry& g, HeadDress kind, Color outfitColour);

}  // namespace figure
}  // namespace pic
