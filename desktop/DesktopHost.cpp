// DesktopHost: the desktop's host methods and the rewarded-video overlay they show.
#include "DesktopHost.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "eng/Assets.h"
#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/HostMethods.h"
#include "eng/JniHost.h"
#include "eng/KeyValueStore.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/MainThreadQueue.h"
#include "eng/MessageBox.h"
#include "eng/Scene.h"
#include "eng/TextLabel.h"
#include "eng/TouchDispatcher.h"

#ifdef HEARTH_HAVE_GAME
#include "Settings.h"
#endif

namespace desktop {

namespace fs = std::filesystem;
using eng::HostArgs;
using eng::HostValue;

namespace {

// Answers the game's host calls on the desktop: install() walks the list from desktopMethods()
// into the engine's table, and the small functions there hand each call on to a helper such as
// showVideo() or savePicture(). A video call puts an overlay on the running scene, which counts
// down in update() and reports back by a notification on the main-thread queue, so that queue has
// to be attached to the director. The clipboard hook is shared state that outlives single calls;
// it is empty until setClipboardHook() fills it.
DesktopHost::ClipboardHook& clipboardHook() {
    static DesktopHost::ClipboardHook hook;
    return hook;
}

// A dark veil over the whole window that swallows every touch while the "video" counts down,
// then posts the end notification through the main-thread queue and goes.
class VideoOverlay : public eng::Layer, public eng::TouchHandler {
public:
    VideoOverlay() {
        // showVideo() finds a playing overlay by this name, so both must use the same constant.
        setName(DesktopHost::kOverlayName);
        eng::Size win = eng::Director::instance().winSize();
        setContentSize(win);
        addChild(eng::ColorLayer::create(eng::Color4{0, 0, 0, 210}, win));
        auto title = eng::TextLabel::create(DesktopHost::kVideoText, "Helvetica-Bold", 34);
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(win.width / 2, win.height / 2 + 50);
        addChild(title);
        countdown_ = eng::TextLabel::create(secondsText(DesktopHost::kVideoSeconds), "Helvetica-Bold", 72);
        countdown_->setAnchorPoint({0.5f, 0.5f});
        countdown_->setPosition(win.width / 2, win.height / 2 - 50);
        addChild(countdown_);
    }

    void onEnter() override {
        eng::Layer::onEnter();
        // Registered on entering and removed on leaving, so that the dispatcher keeps no pointer
        // to an overlay that is out of the scene.
        eng::Director::instance().touchDispatcher().addHandler(this, this, DesktopHost::kOverlayTouchPriority, true);
        scheduleUpdate();
    }
    void onExit() override {
        eng::Director::instance().touchDispatcher().removeHandler(this);
        unscheduleUpdate();
        eng::Layer::onExit();
    }

    bool onTouchBegan(eng::Touch&) override { return true; }

    // Counts in step time, not wall time. With steps of 0.5 s the label shows 3 at 2.5 s left, 2
    // at 2.0 s, and the sixth step ends the video.
    void update(float dt) override {
        elapsed_ += dt;
        double left = DesktopHost::kVideoSeconds - elapsed_;
        if (left > 1e-6) {
            countdown_->setString(secondsText(left));
            return;
        }
        eng::log("desktop host: video watched to the end");
        // Post first and remove last: the scene may hold the last reference, so removal can
        // destroy this overlay and no member may be used after it.
        eng::MainThreadQueue::instance().postNotification(DesktopHost::kVideoEndNotification);
        removeFromParent();
    }

private:
    // Rounds up, so the label shows 1 until the end. The small tolerance absorbs rounding in the
    // summed steps: 2.0000001 seconds left reads 2, not 3.
    static std::string secondsText(double left) { return std::to_string(static_cast<int>(std::ceil(left - 1e-6))); }

    eng::RefPtr<eng::TextLabel> countdown_;
    double elapsed_ = 0;  // seconds shown so far
};

void showVideo() {
    eng::MainThreadQueue::instance().attachToDirector();  // again, in case the director was reset
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) {
        eng::log("desktop host: no scene to play the video over");
        return;
    }
    // Searching the direct children is enough, as overlays are added straight to the scene. A
    // second one would run its own countdown and post a second end notification.
    for (const auto& child : scene->children()) {
        if (child->name() == DesktopHost::kOverlayName) {
            eng::log("desktop host: a video is already playing");
            return;
        }
    }
    scene->addChild(eng::make<VideoOverlay>(), DesktopHost::kOverlayZOrder);
    eng::logf("desktop host: playing a %.0f-second video", DesktopHost::kVideoSeconds);
}

// The store is flushed before the quit is requested, so the save does not depend on what happens
// while the loop winds down.
void exitGame() {
    eng::log("desktop host: saving and quitting");
    eng::KeyValueStore::instance().flush();
    eng::Director::instance().requestQuit();
}

void shareLinkCall() {
    std::string link = DesktopHost::shareLink();
    if (link.empty()) {
        eng::log("desktop host: no share link is set");
        return;
    }
    // The hook is tested before it is called because calling an empty std::function throws. A
    // missing hook and a failed copy both end in the plain log line.
    if (clipboardHook() && clipboardHook()(link)) {
        eng::log("desktop host: share link " + link + " copied to the clipboard");
    } else {
        eng::log("desktop host: share link " + link);
    }
}

// Copies cg/cg_12.jpg to hearth-cg_12.jpg for number 12. `purpose` is the start of the message
// shown to the player; each failure is logged and returns before that message.
void savePicture(int number, const char* purpose) {
    std::string name = "cg/cg_" + std::to_string(number) + ".jpg";
    std::string source = eng::Assets::instance().fullPath(name);
    if (source.empty()) {
        eng::logWarning("desktop host: picture " + name + " not found");
        return;
    }
    std::string target = DesktopHost::savedPicturePath(number);
    if (target.empty()) {
        eng::logWarning("desktop host: no Pictures folder (set XDG_PICTURES_DIR or HOME)");
        return;
    }
    // The error_code overloads report failure without throwing. A folder that exists already is no
    // error, and saving the same picture again replaces the earlier copy.
    std::error_code ec;
    fs::create_directories(fs::path(target).parent_path(), ec);
    if (!ec) fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        eng::logWarning("desktop host: could not save " + target + ": " + ec.message());
        return;
    }
    eng::log("desktop host: picture saved to " + target);
    eng::showMessageBox(std::string(purpose) + target, "Hearth");
}

// Signatures use the JNI form: "(I)V" takes an int and returns nothing, "()Z" returns a boolean. A
// function that reads a[0] as int32_t relies on its signature having that I.
struct Method {
    const char* name;
    const char* signature;
    eng::HostFunction function;
};

// Built afresh on each call; install() and uninstall() both walk it, so what is added and what is
// removed stay the same.
std::vector<Method> desktopMethods() {
    return {
        {"c2d_canShowTVAd", "()Z", [](const HostArgs&) { return HostValue(true); }},
        {"c2d_showTVAd", "()V", [](const HostArgs&) { showVideo(); return HostValue(); }},
        {"c2d_exit", "()V", [](const HostArgs&) { exitGame(); return HostValue(); }},
        {"c2d_shareLink", "()V", [](const HostArgs&) { shareLinkCall(); return HostValue(); }},
        {"c2d_canShowMoreGame", "()Z", [](const HostArgs&) { return HostValue(false); }},
        {"c2d_sharepic", "(I)V",
         [](const HostArgs& a) {
             savePicture(std::get<int32_t>(a[0]), "Picture ready to share: ");
             return HostValue();
         }},
        {"c2d_savePhotoablum", "(I)V",
         [](const HostArgs& a) {
             savePicture(std::get<int32_t>(a[0]), "Picture saved to ");
             return HostValue();
         }},
    };
}

}  // namespace

void DesktopHost::install() {
    for (auto& m : desktopMethods()) eng::HostMethods::instance().addNative(kHostClass, m.name, m.signature, m.function);
    eng::MainThreadQueue::instance().attachToDirector();
    // An unset or empty variable skips the VM, and the class is looked up only once the VM has
    // started.
    if (const char* classPath = std::getenv("HEARTH_HOST_CLASSPATH"); classPath && *classPath) {
        if (eng::JniHost::instance().startVm(classPath) && !eng::JniHost::instance().hasClass(kHostClass))
            eng::logf("desktop host: %s is not on %s; the desktop's own methods answer", kHostClass, classPath);
    }
}

void DesktopHost::uninstall() {
    // Takes out the table entries only; the queue stays attached and a started VM keeps running.
    for (auto& m : desktopMethods()) eng::HostMethods::instance().removeNative(kHostClass, m.name, m.signature);
}

void DesktopHost::setClipboardHook(ClipboardHook hook) { clipboardHook() = std::move(hook); }

std::string DesktopHost::picturesFolder() {
    const char* home = std::getenv("HOME");
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) {
        // With HOME=/home/u, "$HOME/Images" loses its first five characters and becomes
        // "/home/u/Images".
        std::string folder = xdg;
        // The form of user-dirs.dirs, when the variable was copied from there.
        if (folder.rfind("$HOME", 0) == 0 && home) folder = home + folder.substr(5);
        return folder;
    }
    if (home && *home) return (fs::path(home) / "Pictures").string();
    return {};
}

std::string DesktopHost::shareLink() {
#ifdef HEARTH_HAVE_GAME
    // With the game built in, the settings alone decide and the environment variable is not read.
    return Settings::instance().shareLink();
#else
    const char* link = std::getenv("HEARTH_SHARE_LINK");
    // getenv() gives null for an unset variable, and a std::string must not be built from null.
    return link ? link : "";
#endif
}

std::string DesktopHost::savedPicturePath(int number) {
    std::string folder = picturesFolder();
    // The empty path is passed on as the sign that no folder is known; savePicture() tests for it.
    if (folder.empty()) return {};
    return (fs::path(folder) / ("hearth-cg_" + std::to_string(number) + ".jpg")).string();
}

}  // namespace desktop
