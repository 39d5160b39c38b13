// Keys beyond the back and confirm keys, and the mouse wheel: what a reading screen listens to
// (Page Up / Page Down, a held Ctrl, the wheel). Listeners register with the Director while they
// are on screen; the one registered last hears first, and one that takes the input ends its way.
#pragma once

#include "eng/Geometry.h"

namespace eng {

enum class Key { None, PageUp, PageDown, Control };

class KeyListener {
public:
    virtual ~KeyListener() = default;
    // True when the key was taken (no listener registered earlier hears it then).
    virtual bool onKeyPressed(Key key) {
        (void)key;
        return false;
    }
    virtual bool onKeyReleased(Key key) {
        (void)key;
        return false;
    }
    // `lines` > 0 when the wheel turns up (away from the player), < 0 down; `point` is where the
    // pointer stands, in design points.
    virtual bool onScrollWheel(Vec2 point, float lines) {
        (void)point;
        (void)lines;
        return false;
    }
};

}  // namespace eng
