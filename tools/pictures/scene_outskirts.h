// The places at the edges of town as the story tells them: the tavern in the giant hollow oak of
// the deeper forest, the crooked lanes of Skid Row behind the tanneries, and the Fox's grocer's
// stall in the forest. Each painter fills the whole canvas at any size. Depends on Canvas and
// scene_places (Sky).
#pragma once

#include "Canvas.h"
#include "scene_places.h"

namespace pic {
namespace scene {

void paintJungleBar(Canvas& c, Sky when);
void paintSkidRow(Canvas& c, Sky when);
void paintGrocery(Canvas& c, Sky when);

}  // namespace scene
}  // namespace pic
