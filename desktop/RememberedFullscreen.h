// The window's fullscreen switch for the game's settings and for F11, remembered in the store's
// lasting values so that the next run (desktop or browser) opens the way the player left it.
// Depends on eng::FullscreenSwitch, eng::SdlWindow and eng::KeyValueStore.
#pragma once

#include "eng/FullscreenSwitch.h"
#include "eng/KeyValueStore.h"

namespace eng {
class SdlWindow;
}

namespace desktop {

class RememberedFullscreen : public eng::FullscreenSwitch {
public:
    static constexpr const char* kKey = "desktop_fullscreen";

    RememberedFullscreen(eng::SdlWindow& window, eng::KeyValueStore& store);

    bool isFullscreen() const override;
    // Switches the window and writes the choice at once.
    void setFullscreen(bool on) override;
    void toggle() { setFullscreen(!isFullscreen()); }
    // Fullscreen again when the player left the last run in it.
    void restore();

private:
    eng::SdlWindow& window_;
    eng::KeyValueStore& store_;
};

}  // namespace desktop
