// The store's and the witch's articles, each drawn as the thing its reward row names ("Warm/Milk",
// "Teddy/Bear", "Moonstone"), so that no two articles share a picture. Depends on Canvas.
#pragma once

#include <string>

#include "Canvas.h"

namespace pic {

// Draws the article named `rewardName` ("/" allowed between its words) filling the square canvas.
// An unknown name gets a wrapped parcel and one log line.
void drawArticle(Canvas& c, const std::string& rewardName);
// Whether a drawing is known for the name (tests and lint).
bool hasArticleDrawing(const std::string& rewardName);

}  // namespace pic
