// What the phone's host app does, done on the desktop: fills the engine's native host table
// (eng::HostMethods) under the host class name with a rewarded-video overlay, a clean exit, the
// share link, and saving album pictures into the Pictures folder. Depends on the engine layer,
// and on the game's Settings for the share link when the game is built in.
#pragma once

#include <functional>
#include <string>

namespace desktop {

class DesktopHost {
public:
    static constexpr const char* kHostClass = "com/zorvan/Zorvan";
    static constexpr const char* kVideoEndNotification = "showTVAdsEnd";
    static constexpr double kVideoSeconds = 3.0;
    static constexpr int kOverlayZOrder = 100000;           // above every screen and pop-up
    static constexpr int kOverlayTouchPriority = -100000;   // offered touches before any menu or mask
    static constexpr const char* kOverlayName = "desktop.videoOverlay";
    static constexpr const char* kVideoText = "Your video is playing…";

    // Puts text on the system clipboard; false when it could not.
    using ClipboardHook = std::function<bool(const std::string& text)>;

    // Call once at start-up, after the asset paths and the store are set up: fills the table,
    // makes each Director step run the main-thread queue, and starts a Java VM when
    // HEARTH_HOST_CLASSPATH names a class path (the VM answers when it has the host class).
    static void install();
    // Removes the desktop's entries from the table again.
    static void uninstall();

    static void setClipboardHook(ClipboardHook hook);

    // $XDG_PICTURES_DIR, else ~/Pictures; empty when neither can be known.
    static std::string picturesFolder();
    // The link the share call hands out: the game's settings, else $HEARTH_SHARE_LINK.
    static std::string shareLink();
    // "hearth-cg_<number>.jpg" in the Pictures folder.
    static std::string savedPicturePath(int number);
};

}  // namespace desktop
