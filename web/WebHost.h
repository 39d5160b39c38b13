// What the phone's host app does, done the browser's way: the share link through the Web Share
// API (else copied to the clipboard), album pictures downloaded (or shared as files where the
// browser can), "exit" back to the title; rewarded videos and more games have no browser form
// and answer false, so the game hides their buttons. Depends on emscripten and the game.
#pragma once

namespace web {

class WebHost {
public:
    // Fills the engine's native host table under the host class; call after the desktop host's
    // install so that the browser's answers replace the desktop's.
    static void install();
    static void uninstall();
};

}  // namespace web
