// The indoor places a player sees most (home, her room, bakery, tavern, tailor's) and the Enchanted Alley,
// furnished so that each is recognised at a glance. Depends on Canvas and scene_places (Sky).
#pragma once

#include "Canvas.h"
#include "scene_places.h"

namespace pic {
namespace scene {

void paintHome(Canvas& c, Sky when);
void paintBedroom(Canvas& c, Sky when);
void paintBakery(Canvas& c);
void paintTavern(Canvas& c);
void paintTailor(Canvas& c);
void paintEnchantedAlley(Canvas& c);

}  // namespace scene
}  // namespace pic
