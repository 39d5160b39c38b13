// What the store's articles depict: the article number of "Food.plist" and "Appliance.plist" names
// its picture (food_N.png, thing_N.png), so each number the shipped lists hold is drawn as the thing
// its reward row names. Depends on Canvas.
#pragma once

#include <string>

#include "Canvas.h"

namespace pic {

enum class ArticleCatalogue { Food, Goods };

// Draws the subject of article `number` of a list on a 112 x 112 canvas; false for a number that
// has no drawing of its own (the caller then draws a generic one).
bool drawArticleSubject(Canvas& c, ArticleCatalogue list, const std::string& number);

}  // namespace pic
