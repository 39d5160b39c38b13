// The ending pictures (see scene_endings.cpp): ending k (from 1) is drawn by index k - 1.
// Depends on Canvas and Registry (PictureContext).
#pragma once

#include "Canvas.h"
#include "Registry.h"

namespace pic {
namespace endings {

int endingCount();
// The whole picture (640 x 1136) without its caption; with `figureAlone`, only her figure on white.
void drawEnding(Canvas& c, const PictureContext& data, int index, bool figureAlone);
// Where the top of her head is in the picture, for framing thumbnails.
double figureTop();

}  // namespace endings
}  // namespace pic
