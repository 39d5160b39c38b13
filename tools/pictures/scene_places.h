// The places of the story as layered storybook scenery, shared by the backgrounds, the event
// pictures and the activity animations. Each painter fills the whole canvas at any size.
// Depends on Canvas and scene_common.
#pragma once

#include "Canvas.h"

namespace pic {
namespace scene {

enum class Place {
    Home, TownMap, Classroom, Castle, Festival, Square, Shops, ForestPark, BackStreet, Church, Tailor, Alley,
    Fortune, Library, Tavern, Bakery, Woodland, GuardPost, Alchemy, ForestMap, TreeBar, FoxShop, Pond, Farm,
    HillHome, Beach, Meadow, Stage, Bedroom, Lakeside, Mountain
};
enum class Sky { Day, Dusk, Night, Snow };

void paintPlace(Canvas& c, Place place, Sky when);
// The open sky alone (gradient, sun or moon, clouds or stars) for outdoor painters and frames.
void paintSky(Canvas& c, Sky when, double horizon);

}  // namespace scene
}  // namespace pic
