// The window's fullscreen switch as the game sees it. The desktop window installs one (and the
// browser's page, through the same window code); headless runs have none, and the game then
// offers no fullscreen setting. The installer decides where the choice is remembered.
#pragma once

namespace eng {

class FullscreenSwitch {
public:
    virtual ~FullscreenSwitch() = default;
    virtual bool isFullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;

    // The switch in use, or null when the program has no window.
    static FullscreenSwitch* current();
    // Installs a switch (not owned); null removes it.
    static void install(FullscreenSwitch* fullscreen);
};

}  // namespace eng
