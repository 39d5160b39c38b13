// Fullscreen in the desktop window under SDL's offscreen video driver: F11 switches it and the
// choice is written at once, the next run opens the way the last one was left, the settings
// pop-up sees the same switch, and a run asked for a size stays windowed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "DesktopApp.h"
#include "RememberedFullscreen.h"
#include "TestGuard.h"
#include "eng/FullscreenSwitch.h"
#include "eng/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

struct FullscreenRun {
    explicit FullscreenRun(const fs::path& data, int width = 0) {
#if defined(__SANITIZE_ADDRESS__)
        // The system's GL driver leaks at shutdown; sanitized runs draw the window in software.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
        desktop::LaunchOptions options;
        options.dataDir = data.string();
        options.openScreen = "title";
        options.windowWidth = width;
        options.windowHeight = width ? 640 : 0;
        app = std::make_unique<desktop::DesktopApp>(options);
        app->setDefaultAssetFolders({(fs::path(HEARTH_BINARY_DIR) / "assets").string()});
        started = app->start();
    }
    ~FullscreenRun() {
        if (app) app->finish();
    }
    // F11 as the player presses it, and the frame that reads it.
    void pressF11() {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
        app->frame();
    }
    bool fullscreen() const {
        eng::FullscreenSwitch* window = eng::FullscreenSwitch::current();
        return window && window->isFullscreen();
    }
    std::unique_ptr<desktop::DesktopApp> app;
    bool started = false;
};

}  // namespace

TEST(RememberedFullscreen, F11IsKeptForTheNextRunUnlessASizeIsAsked) {
    testsupport::TestGuard guard;  // the program sets the process's state up as it runs
    const fs::path data = guard.folder() / "data";
    {
        FullscreenRun first(data);
        ASSERT_TRUE(first.started);
        EXPECT_FALSE(first.fullscreen());
        first.pressF11();
        EXPECT_TRUE(first.fullscreen());
        EXPECT_TRUE(eng::KeyValueStore::instance().getBool(desktop::RememberedFullscreen::kKey));
        EXPECT_EQ(eng::KeyValueStore::instance().pendingCount(), 0u);  // written at once
    }
    EXPECT_EQ(eng::FullscreenSwitch::current(), nullptr);  // gone with the window
    {
        FullscreenRun second(data);
        ASSERT_TRUE(second.started);
        EXPECT_TRUE(second.fullscreen());
        second.pressF11();
        EXPECT_FALSE(second.fullscreen());
        second.pressF11();
    }
    {
        FullscreenRun sized(data, 360);
        ASSERT_TRUE(sized.started);
        EXPECT_FALSE(sized.fullscreen());  // --size: a windowed run
    }
    {
        FullscreenRun again(data);
        ASSERT_TRUE(again.started);
        EXPECT_TRUE(again.fullscreen());
    }
}
