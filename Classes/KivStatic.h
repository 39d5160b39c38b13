// Converts positions of the 320 x 480 layout grid to design points of the running window, whose
// height is 960..1136 points. Reads the window size from the engine's director at every call.
#pragma once

#include <string>

#include "eng/DigitLabel.h"
#include "eng/Geometry.h"
#include "eng/Ref.h"

class KivStatic {
public:
    // (2x, 2y * H / 960): stretches with the window height H.
    static eng::Vec2 spr(int x, int y);
    static eng::Vec2 spr_up(int x, int y);
    // (2x, 2y): positions inside a panel or picture, which do not stretch.
    static eng::Vec2 sprs(int x, int y);
    // The grid-to-design factor for font sizes and sizes in grid units.
    static int r();
    // H / 960, the vertical stretch factor.
    static float getOffSet();
    // A bitmap-digit label of `strip` with cells of cellW x cellH grid units (first glyph "0"),
    // anchored at `anchor` and placed at `at`, as the boards and panels show their numbers.
    static eng::RefPtr<eng::DigitLabel> digits(const std::string& text, const char* strip, float cellW, float cellH,
                                               eng::Vec2 anchor, eng::Vec2 at);
};
