// The figure builder of the story pictures: a character's stage figure (the same body, hair and
// face as the game's layered figures) dressed in a costume, set in a pose, with a hat and what she
// holds, drawn at any size into a scene. The ending pictures are built from it.
// Depends on scene_figure_parts, Canvas and Registry (PictureContext).
#pragma once

#include "Canvas.h"
#include "Registry.h"
#include "scene_figure_parts.h"

namespace pic {
namespace costume {

enum class Hat {
    None, Crown, Tiara, JewelTiara, WitchHat, Veil, FlowerVeil, Mortarboard, Helmet, PlumedHelmet, Wimple,
    Kerchief, Bandana, ChefHat, Beret, StrawHat, StarHat, TopHat, Hood, Wreath, CoinScarf, Goggles, WideHat,
    Mitre, PlumedCap, Circlet
};

enum class Prop {
    None, Sword, SwordUp, Spear, Book, OpenBook, BookStack, Staff, Wand, Bouquet, BreadPeel, Brush, Palette,
    Lute, Mugs, Lantern, Flask, Bow, Scroll, Fan, Scissors, Cards, Pointer, Jewel, Pie, Basket, Pitchfork,
    WalkingStaff, Mask, Candle, Goblet, Bundle, Sceptre, Shield, Loaf, Dagger, Dove, Map, Ladle
};

// Over the face: glasses, a thief's mask.
enum class FaceWear { None, Glasses, Mask };

struct Costume {
    int character = figure::kDaughter;
    int age = 3;
    figure::Outfit outfit;
    int hairStyle = -1;  // a figure::HairStyle, or -1 for the character's own
    figure::Pose pose;
    Hat hat = Hat::None;
    Color hatColour = palette::berry;
    Prop right = Prop::None;  // in the hand on the picture's right (side +1)
    Prop left = Prop::None;
    FaceWear faceWear = FaceWear::None;
    int expression = 1;       // the figure face numbers: 1 smile, 2 surprise, 4 laugh, 6 shy
    Color train = palette::clear;   // a long train on the floor behind her
    bool backpack = false;
    bool tape = false;        // a tailor's measuring tape round the neck
    bool belt = false;        // a sword belt with a sheath at the hip
};

// The character's own stage figure in its own clothes (the prince, Corwin, Linus, ...).
Costume asThemselves(int character);

// Draws the figure with its feet centred on (x, feetY), `height` pixels from the feet to the top
// of the head (hats and raised props reach above).
void drawFigure(Canvas& c, const PictureContext& data, const Costume& costume, double x, double feetY, double height);

}  // namespace costume
}  // namespace pic
