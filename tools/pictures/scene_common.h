// Shared pieces of the scene pictures: numbers read from the shipped lists, scenery shapes (sky,
// hills, houses, trees, clouds, snow, caption strips) and the small storybook people that CGs and
// activity animations are built from. Depends on Canvas, Style and Registry (PictureContext).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Registry.h"
#include "Style.h"

namespace pic {
namespace scene {

// --- data from the shipped lists ---
// The numbers of an array of number texts ("cg_event.plist"); `fallback` when the list is unusable.
std::vector<int> numbersOf(const PictureContext& data, const std::string& list, const std::vector<int>& fallback);
// Clothes number -> age group (1..3), from "Clothes.plist" with "Clothes_out.plist" over it.
std::map<int, int> clothesAgeGroups(const PictureContext& data);
// How many hair ("hair") or eye ("eye") colours the wardrobe offers; 4 when it says nothing.
int coloursOffered(const PictureContext& data, const char* key);
// The texts of an array property list, empty when the list is unusable.
std::vector<std::string> textsOf(const PictureContext& data, const std::string& list);

// --- small helpers ---
uint32_t mix(uint32_t value);  // a well-spread hash for picking variations by number
Color blend(Color a, Color b, double t);
void setLine(Canvas& c, Color color, double width);  // round caps and joins
void fillAndStroke(Canvas& c, Color fill, Color edge, double width);  // the current path

// --- scenery ---
void verticalGradient(Canvas& c, double x, double y, double w, double h, Color top, Color bottom);
// A band of rolling hills from y = base (crest height `amplitude`) down to the canvas bottom.
void hills(Canvas& c, double base, double amplitude, double waves, double phase, Color fill);
void cloud(Canvas& c, double cx, double cy, double size, double alpha = 0.9);
void tree(Canvas& c, double x, double groundY, double size, Color leaves);
void pine(Canvas& c, double x, double groundY, double size, Color leaves);
void house(Canvas& c, double x, double groundY, double w, double h, Color wall, Color roof, bool lit = false);
void sun(Canvas& c, double cx, double cy, double r);
void moon(Canvas& c, double cx, double cy, double r);
void stars(Canvas& c, uint32_t seed, int count, double x, double y, double w, double h);
void snow(Canvas& c, uint32_t seed, int count);
void flowers(Canvas& c, uint32_t seed, int count, double y0, double y1);
// A wall, window and floor: the shared frame of every indoor picture. Returns the floor line.
double room(Canvas& c, Color wall, Color floor, bool window, Color outside);
void bunting(Canvas& c, double y, double sag);
void lantern(Canvas& c, double cx, double cy, double s, Color glow);
// A rounded strip of words across the picture, top at y.
void captionStrip(Canvas& c, const std::string& words, double y, double height = 76);

// --- storybook people ---
enum class Mood { Smile, Happy, Surprised, Sad, Sleepy, Dizzy };
struct Person {
    Color hair = hairColour(1);
    Color eyes = eyeColour(1);
    Color dress = palette::coral;
    Color trim = palette::cream;
    Color skin = Color::hex(0xffe2cc);
    Mood mood = Mood::Smile;
    double armLeft = 0.25;   // radians out from hanging straight down
    double armRight = 0.25;
    double lean = 0;         // radians, the whole figure tilts about the feet
    bool longHair = true;
    bool grown = false;      // longer legs and skirt
    bool man = false;        // the father and other men: short hair, coat and trousers
    bool beard = false;
    bool hat = false;
};
// A person standing with feet at (x, feetY), `height` tall. The hands end where handPoint says.
void person(Canvas& c, double x, double feetY, double height, const Person& p);
// Where a person's left (-1) or right (+1) hand is, for props held in it.
void handPoint(double x, double feetY, double height, const Person& p, int side, double& hx, double& hy);
// A small round face with features of a mood, for portraits inside pictures.
void faceFeatures(Canvas& c, double cx, double cy, double r, Mood mood, Color eyes);
void sparkles(Canvas& c, uint32_t seed, int count, double cx, double cy, double spread, Color colour);
void sweatDrop(Canvas& c, double x, double y, double s);

// Things held in a hand at (x, y), size s: 1 book, 2 sword, 3 wand, 4 flowers, 5 bread, 6 lantern,
// 7 brush, 8 snowman, 9 crown, 10 lute, 11 heart, 12 cup, 13 broom, 14 watering can, 15 axe,
// 16 spool, 17 mug, 18 spear, 19 flask, 20 bow, 21 empty purse. Other kinds draw nothing.
void heldItem(Canvas& c, int kind, double x, double y, double s);

// The daughter as the story pictures show her, by age group 1..3.
Person daughter(int ageGroup, Mood mood = Mood::Smile);
Person father(Mood mood = Mood::Smile, int ageGroup = 1);  // greyer as she grows

}  // namespace scene
}  // namespace pic
