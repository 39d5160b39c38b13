// What each schedule activity looks like on a sticker, a day icon and a period title: the mark
// is chosen from the activity's own name in the reward rows, so a picture and the activity it
// stands for can never disagree. Depends on Canvas and Registry (PictureContext).
#pragma once

#include <string>

#include "Canvas.h"
#include "Registry.h"

namespace pic {

enum class ActivityMark {
    Book, Sword, Wand, Teacup, Slipper, Palette, Candle,              // lessons
    Broom, Wheat, Bell, Bread, Axe, Needle, Mug, Books, Shield, Flask,  // jobs
    Bed, Tree, Sun, Coin                                               // rest, outing, vacation, unknown
};

// The mark of an activity name ("Farm Work II" -> Wheat); Coin, with one log line, for a name
// no mark is known for.
ActivityMark markOfName(const std::string& activityName);

// The reward row name of the schedule item `key` at its first level (Class.plist names the row),
// "" when the data does not say.
std::string activityNameOfItem(const PictureContext& data, int key);

// The words of a period title: the reward row's name, a one-level item without its " I".
std::string periodTitleOf(const PictureContext& data, int activity);

// Draws the mark centred at (cx, cy), about 2 * s across.
void drawActivityMark(Canvas& c, ActivityMark mark, double cx, double cy, double s);

}  // namespace pic
