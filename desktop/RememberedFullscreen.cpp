// The remembered fullscreen switch.
// Depends on SdlWindow, KeyValueStore and Log.
#include "RememberedFullscreen.h"

#include "SdlWindow.h"
#include "eng/Log.h"

namespace desktop {

RememberedFullscreen::RememberedFullscreen(eng::SdlWindow& window, eng::KeyValueStore& store)
    : window_(window), store_(store) {}

bool RememberedFullscreen::isFullscreen() const { return window_.isFullscreen(); }

void RememberedFullscreen::setFullscreen(bool on) {
    window_.setFullscreen(on);
    // The player's wish is what is kept, even when the window system refused it this time.
    store_.setBool(kKey, on);
    if (!store_.flush())
        eng::logWarningf("the fullscreen choice could not be written (%s)", store_.lastFlushProblem().c_str());
}

void RememberedFullscreen::restore() {
    if (store_.getBool(kKey)) window_.setFullscreen(true);
}

}  // namespace desktop
