// The desktop host methods, called the way the game's bridge calls them: the rewarded-video
// overlay and its end notification, exit, the share link, saving album pictures, the queries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/HostMethods.h"
#include "eng/KeyValueStore.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/MainThreadQueue.h"
#include "eng/MessageBox.h"
#include "eng/NotificationCenter.h"
#include "eng/Scene.h"
#include "eng/SceneDriver.h"
#include "eng/TouchDispatcher.h"

#ifdef HEARTH_HAVE_GAME
#include "Settings.h"
#endif

using desktop::DesktopHost;
using eng::HostMethods;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Looks the method up by class, name and signature each time, so a renamed method or changed
// signature fails here by name. The ASSERT returns only from this helper: the calling test is
// marked failed but carries on with its next line.
void call(const char* method, const char* signature, eng::HostArgs args = {}) {
    eng::HostMethod m = HostMethods::instance().findStatic(DesktopHost::kHostClass, method, signature);
    ASSERT_TRUE(m) << method;
    m.call(args);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope. Only the pointer to the name is kept, so the
    // name must outlive the object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string first, because the pointer from getenv may no
        // longer be valid once setenv or unsetenv has run.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    // An empty old_ means the variable did not exist before, so it is removed again; one that
    // existed with an empty value is put back as empty.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A full-window touch target at menu priority: what the overlay must keep touches from.
class TouchRecorder : public eng::Layer, public eng::TouchHandler {
public:
    // Registering on enter and removing on exit keeps the dispatcher from holding this layer as a
    // handler once it has left the scene.
    void onEnter() override {
        eng::Layer::onEnter();
        eng::Director::instance().touchDispatcher().addHandler(this, this, eng::TouchDispatcher::kDefaultMenuPriority, true);
    }
    void onExit() override {
        eng::Director::instance().touchDispatcher().removeHandler(this);
        eng::Layer::onExit();
    }
    // Claims each touch offered to it and counts it, so a count that stays put after a tap means
    // something in front took the touch.
    bool onTouchBegan(eng::Touch&) override { ++touches; return true; }
    int touches = 0;
};

class DesktopHostTest : public ::testing::Test {
protected:
    // Leftover queue entries and native registrations go first; the install must come last so that
    // the host's own methods are the ones found by call().
    void SetUp() override {
        eng::MainThreadQueue::instance().clear();
        HostMethods::instance().clearNatives();
        DesktopHost::install();
        temp = guard_.folder();
    }
    // The clipboard hook and message box presenter set by tests capture the test's local variables
    // by reference, so they must be dropped once the body has returned.
    void TearDown() override {
        DesktopHost::uninstall();
        DesktopHost::setClipboardHook(nullptr);
        eng::setMessageBoxPresenter(nullptr);
        eng::MainThreadQueue::instance().clear();
    }
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path temp;
};

TEST_F(DesktopHostTest, TheVideoCoversTheSceneForThreeSecondsThenPostsItsEnd) {
    auto scene = eng::Scene::create();
    auto screen = eng::make<TouchRecorder>();
    scene->addChild(screen);
    eng::Director::instance().runWithScene(scene);
    eng::SceneDriver driver;
    int ends = 0;
    eng::NotificationCenter::instance().addObserver(this, DesktopHost::kVideoEndNotification,
                                                    [&](const std::string&) { ++ends; });
    // A tap before the video proves the recorder does receive touches; without it, the unchanged
    // count further down would prove nothing.
    driver.tap({320, 480});
    EXPECT_EQ(screen->touches, 1);

    eng::LogCapture capture;
    call("c2d_showTVAd", "()V");
    call("c2d_showTVAd", "()V");  // one video at a time
    EXPECT_EQ(capture.lines(), (Lines{"desktop host: playing a 3-second video", "desktop host: a video is already playing"}));
    ASSERT_NE(driver.findByText(DesktopHost::kVideoText), nullptr);
    // The refused second call must not have added another overlay, so exactly one text with the
    // ellipsis may exist.
    EXPECT_EQ(driver.findAllTextContaining("…").size(), 1u);
    EXPECT_NE(driver.findByText("3"), nullptr);

    driver.tap({320, 480});
    driver.tap({10, 10});
    EXPECT_EQ(screen->touches, 1);  // the overlay swallowed both
    // The two taps took 2/60 s, so about 1.53 s have passed here and 1.47 s remain; the countdown
    // shows that rounded up, as 2.
    driver.stepSeconds(1.5);
    EXPECT_NE(driver.findByText("2"), nullptr);
    // Brings the total to 2.9 s: 2 + 90 + 82 = 174 frames at 60 a second. The video still has 0.1
    // s to run, so the label is 1 and no end has been posted; six more frames make the full three
    // seconds.
    driver.stepSeconds(2.9 - 1.5 - 2.0 / 60);  // the two taps stepped a frame each
    EXPECT_NE(driver.findByText("1"), nullptr);
    EXPECT_EQ(ends, 0);
    driver.stepSeconds(0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(driver.findByText(DesktopHost::kVideoText), nullptr);
    EXPECT_TRUE(capture.contains("desktop host: video watched to the end"));

    driver.tap({320, 480});
    EXPECT_EQ(screen->touches, 2);
    // Well past the end, the count must stay at one: the end is posted once per video.
    driver.stepSeconds(5);
    EXPECT_EQ(ends, 1);
}

TEST_F(DesktopHostTest, TheEndArrivesEvenAfterTheDirectorWasReset) {
    eng::Director::instance().reset();  // drops the queue's timer
    eng::Director::instance().runWithScene(eng::Scene::create());
    int ends = 0;
    eng::NotificationCenter::instance().addObserver(this, DesktopHost::kVideoEndNotification,
                                                    [&](const std::string&) { ++ends; });
    eng::LogCapture capture;
    call("c2d_showTVAd", "()V");
    // Three frames more than the video's three seconds, so the end is due whichever frame boundary
    // it falls on.
    eng::SceneDriver().stepSeconds(3.05);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(capture.lines(), (Lines{"desktop host: playing a 3-second video", "desktop host: video watched to the end"}));
}

TEST_F(DesktopHostTest, ExitFlushesTheStoreThenAsksToQuit) {
    const std::string file = (temp / "store.sqlite").string();
    auto& store = eng::KeyValueStore::instance();
    store.open(file);
    store.setInt("gold", 4321);
    // Makes sure there is an unwritten change; otherwise the zero after the exit call would hold
    // even if nothing had been flushed.
    ASSERT_GT(store.pendingCount(), 0u);
    eng::LogCapture capture;
    call("c2d_exit", "()V");
    EXPECT_EQ(capture.lines(), Lines{"desktop host: saving and quitting"});
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_TRUE(eng::Director::instance().quitRequested());
    // A second store object reads the file itself, so the value must have reached the disk and
    // cannot come from the first store's memory.
    eng::KeyValueStore reread;
    reread.open(file);
    EXPECT_EQ(reread.getInt("gold"), 4321);
    reread.close();
    store.close();
}

TEST_F(DesktopHostTest, TheShareLinkGoesToTheClipboardWhenThereIsOne) {
    ScopedEnv link("HEARTH_SHARE_LINK", "https://example.org/share-me");
#ifdef HEARTH_HAVE_GAME
    // The variable is set before the reload so that the game's settings pick the test link up.
    Settings::instance().reload();
#endif
    ASSERT_EQ(DesktopHost::shareLink(), "https://example.org/share-me");
    eng::LogCapture capture;
    call("c2d_shareLink", "()V");
    Lines clipboard;
    // The three calls cover no hook, a hook that succeeds and a hook that reports failure. Only a
    // true result adds "copied to the clipboard" to the logged line; the link is logged in all
    // three.
    DesktopHost::setClipboardHook([&](const std::string& text) { clipboard.push_back(text); return true; });
    call("c2d_shareLink", "()V");
    DesktopHost::setClipboardHook([](const std::string&) { return false; });
    call("c2d_shareLink", "()V");
    EXPECT_EQ(clipboard, Lines{"https://example.org/share-me"});
    EXPECT_EQ(capture.lines(), (Lines{
                                   "desktop host: share link https://example.org/share-me",
                                   "desktop host: share link https://example.org/share-me copied to the clipboard",
                                   "desktop host: share link https://example.org/share-me",
                               }));
#ifdef HEARTH_HAVE_GAME
    // The ScopedEnv above is still alive here and would restore the variable only after the
    // reload, so it is cleared by hand to keep the test link out of the reloaded settings.
    unsetenv("HEARTH_SHARE_LINK");
    Settings::instance().reload();
#endif
}

TEST_F(DesktopHostTest, AlbumPicturesAreCopiedIntoThePicturesFolder) {
    fs::create_directories(temp / "assets/cg");
    // The explicit length carries the string past its zero byte; built from the literal alone it
    // would stop after 22 bytes, and a copy that treats the picture as text would go unnoticed.
    const std::string bytes = std::string("\xff\xd8\xff\xe0 album picture 12 \0 end", 26);
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // host reads them.
    std::ofstream(temp / "assets/cg/cg_12.jpg", std::ios::binary) << bytes;
    eng::Assets::instance().setSearchPaths({(temp / "assets").string()});
    const fs::path pictures = temp / "my pictures/nested";  // made when missing
    ScopedEnv xdg("XDG_PICTURES_DIR", pictures.c_str());
    Lines boxes;
    eng::setMessageBoxPresenter([&](const std::string& m, const std::string& t) { boxes.push_back(t + ": " + m); });

    const std::string target = (pictures / "hearth-cg_12.jpg").string();
    ASSERT_EQ(DesktopHost::savedPicturePath(12), target);
    eng::LogCapture capture;
    call("c2d_savePhotoablum", "(I)V", {int32_t{12}});
    std::ifstream in(target, std::ios::binary);
    std::string copied((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(copied, bytes);
    // With the first copy gone, the file found after the share call must have been written by that
    // call.
    fs::remove(target);
    call("c2d_sharepic", "(I)V", {int32_t{12}});
    EXPECT_TRUE(fs::exists(target));
    call("c2d_savePhotoablum", "(I)V", {int32_t{99}});
    {
        // The inner scope hides both variables for one call; at its end the outer XDG_PICTURES_DIR
        // value comes back.
        ScopedEnv noHome("HOME", nullptr);
        ScopedEnv noXdg("XDG_PICTURES_DIR", nullptr);
        call("c2d_sharepic", "(I)V", {int32_t{12}});
    }

    EXPECT_EQ(capture.lines(), (Lines{"desktop host: picture saved to " + target,
                                      "desktop host: picture saved to " + target,
                                      "desktop host: picture cg/cg_99.jpg not found",
                                      "desktop host: no Pictures folder (set XDG_PICTURES_DIR or HOME)"}));
    // Four calls give four log lines but only two boxes: the missing picture and the missing
    // folder are logged without a message to the player.
    EXPECT_EQ(boxes, (Lines{"Hearth: Picture saved to " + target, "Hearth: Picture ready to share: " + target}));
}

TEST_F(DesktopHostTest, ThePicturesFolderFollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // A leading $HOME in the XDG value is expanded, an empty value counts as unset and falls back
    // to Pictures under the home folder, and with neither variable the answer is an empty path,
    // the case that makes saving give up.
    const Case cases[] = {
        {"/data/pics", "/home/ann", "/data/pics"},
        {"$HOME/Bilder", "/home/ann", "/home/ann/Bilder"},
        {nullptr, "/home/ann", "/home/ann/Pictures"},
        {"", "/home/ann", "/home/ann/Pictures"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_PICTURES_DIR", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DesktopHost::picturesFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(DesktopHostTest, TheQueriesAnswerWhatTheDesktopCanDo) {
    auto& methods = HostMethods::instance();
    EXPECT_TRUE(methods.findStatic(DesktopHost::kHostClass, "c2d_canShowTVAd", "()Z").callBool());
    eng::HostMethod moreGames = methods.findStatic(DesktopHost::kHostClass, "c2d_canShowMoreGame", "()Z");
    // Checked before the call, so that the false below is the method's own answer and not the
    // result of a failed lookup.
    ASSERT_TRUE(moreGames);
    EXPECT_FALSE(moreGames.callBool());
    EXPECT_FALSE(methods.findStatic(DesktopHost::kHostClass, "c2d_showMoreGames", "()V"));
    // TearDown uninstalls once more after this, so uninstalling twice has to be harmless.
    DesktopHost::uninstall();
    EXPECT_FALSE(methods.hasNativeClass(DesktopHost::kHostClass));
}

}  // namespace
