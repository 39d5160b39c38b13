// The installed fullscreen switch.
#include "eng/FullscreenSwitch.h"

namespace eng {

namespace {
FullscreenSwitch* gInstalled = nullptr;  // not owned
}

FullscreenSwitch* FullscreenSwitch::current() { return gInstalled; }

void FullscreenSwitch::install(FullscreenSwitch* fullscreen) { gInstalled = fullscreen; }

}  // namespace eng
