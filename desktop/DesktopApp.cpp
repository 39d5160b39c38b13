// The desktop host's start-up, frame loops and shut-down.
#include "DesktopApp.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <typeinfo>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "AppDelegate.h"
#include "AssetFolders.h"
#include "Autoplayer.h"
#include "DesktopHost.h"
#include "EventLayer.h"
#include "EventViewer.h"
#include "GameFonts.h"
#include "GameManager.h"
#include "Player.h"
#include "ScreenOpeners.h"
#include "ScreenOptionCheck.h"
#include "Strings.h"
#include "OffscreenRenderer.h"
#include "SdlAudio.h"
#include "SdlImageDecoder.h"
#include "SdlInput.h"
#include "SdlTextBackend.h"
#include "RememberedFullscreen.h"
#include "SdlWindow.h"
#include "eng/Assets.h"
#include "eng/Audio.h"
#include "eng/DataDirectory.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "eng/Random.h"
#include "eng/TextBackend.h"
#include "eng/TextFormat.h"

#ifndef HEARTH_VERSION
#define HEARTH_VERSION "dev"
#endif
#ifndef HEARTH_BUILD_ASSETS
#define HEARTH_BUILD_ASSETS "assets"
#endif
#ifndef HEARTH_SHARE_ASSETS
#define HEARTH_SHARE_ASSETS "/usr/local/share/hearth/assets"
#endif
#ifndef HEARTH_INSTALLED_ASSETS
#define HEARTH_INSTALLED_ASSETS "../share/hearth/assets"
#endif

namespace desktop {

using eng::Size;

namespace {

// The length of a headless step, and the pace that runWindow sleeps to through the director.
constexpr double kFrameInterval = 1.0 / 60;
constexpr double kLongestStep = 0.25;        // seconds; a stall (a dragged window) is not replayed
constexpr double kHeadlessDefaultRun = 5.0;  // virtual seconds when nothing else says how long
constexpr double kLongestEventRun = 600.0;   // virtual seconds: an auto-tapped event that never ends
constexpr double kAfterEventEnds = 0.5;      // seconds shown after an auto-tapped event ends
constexpr double kLongestGame = 6 * 3600.0;  // virtual seconds: an autoplayed game that never ends
constexpr int kHeadlessWidth = 640, kHeadlessHeight = 1136;
constexpr int kWindowWidth = 540, kWindowHeight = 960;
// The window's last size, so that the next run opens as the player left it.
const char* const kWindowWidthKey = "desktop_windowWidth";
const char* const kWindowHeightKey = "desktop_windowHeight";
constexpr int kSmallestWindow = 160;  // pixels; a remembered size below it is not used

}  // namespace

// Only keeps the options. Nothing is opened or installed before run().
DesktopApp::DesktopApp(LaunchOptions options) : options_(std::move(options)) {}

// An installed program reads its own copy first, wherever it was installed; one in the build
// folder finds none there and reads the build's output.
std::vector<std::string> DesktopApp::builtInAssetFolders() {
    std::vector<std::string> folders;
    const std::string installed = folderBesideProgram(HEARTH_INSTALLED_ASSETS);
    if (!installed.empty() && installed != HEARTH_SHARE_ASSETS) folders.push_back(installed);
    folders.push_back(HEARTH_BUILD_ASSETS);
    folders.push_back(HEARTH_SHARE_ASSETS);
    return folders;
}

// Covers the runs that end before run() reaches its own shutDown, such as a failed startServices.
// After a complete run the call does nothing.
DesktopApp::~DesktopApp() { shutDown(); }

void DesktopApp::say(const std::string& line) const {
    // Names, recordings and scripts reach these lines: control bytes are shown, never obeyed.
    std::printf("%s\n", eng::printableLogText(line).c_str());
    std::fflush(stdout);
}

bool DesktopApp::startServices() {
    // Asset folders: an explicit --assets alone, else the installed copy beside the program, the
    // build's output, then the configured share folder.
    AssetFolderChoice assets = chooseAssetFolders(options_.assetsDir, defaultAssetFolders_);
    if (!assets.ok()) {
        std::fprintf(stderr, "hearth: %s\n", eng::printableLogText(assets.error).c_str());
        return false;
    }
    eng::Assets::instance().setSearchPaths(assets.folders);

    // A recording replays under the seed it was made with.
    if (!options_.replayPath.empty()) options_.seed = Autoplayer::recordedSeed(options_.replayPath);
    if (options_.seed) {
        eng::Random::instance().seed(*options_.seed);
    } else {
        eng::Random::instance().seedFromClock();
    }

    if (!options_.dataDir.empty()) eng::DataDirectory::setOverride(options_.dataDir);
    eng::KeyValueStore::instance().open(eng::DataDirectory::storePath());
    tellHowTheStoreOpened();
    // What the phone's host app does (videos, sharing, saving pictures, exit), done the desktop's way.
    DesktopHost::install();
    if (hostOverride_) hostOverride_();

    eng::SdlImageDecoder::install();
    text_ = std::make_unique<eng::SdlTextBackend>();
    text_->setFontAliases(GameFonts::aliases());
    eng::TextBackend::install(text_.get());

    // Headless runs never open a sound device: the silent backend keeps them at CPU speed.
    if (!options_.headless) {
        audio_ = eng::SdlAudio::open();
        if (audio_) eng::AudioEngine::install(audio_.get());
    }
    eng::Director::instance().setFrameInterval(kFrameInterval);
    return true;
}

void DesktopApp::tellHowTheStoreOpened() const {
    const eng::KeyValueStore::OpenReport& report = eng::KeyValueStore::instance().openReport();
    using Outcome = eng::KeyValueStore::OpenReport::Outcome;
    switch (report.outcome) {
        case Outcome::Opened: break;
        case Outcome::CannotSave:
            std::fprintf(stderr, "hearth: cannot save: %s; playing on without saving\n", report.problem.c_str());
            break;
        case Outcome::Restored:
            std::fprintf(stderr, "hearth: the save file was damaged; kept it as %s and put back its last good copy, taken %s\n",
                         report.asidePath.c_str(), report.copyTakenAt.c_str());
            break;
        case Outcome::SetAside:
            std::fprintf(stderr, "hearth: the save file was damaged and had no good copy; set it aside as %s and started a new one\n",
                         report.asidePath.c_str());
            break;
    }
}

bool DesktopApp::startFirstScene() {
    game_ = std::make_unique<AppDelegate>();
    if (!options_.openScreen.empty()) {
        OpenRequest request;
        request.name = options_.openScreen;
        request.slot = options_.slot;
        request.options = options_.screenOptions;
        std::string why, refusal;
        auto open = [&] {
            // The tables are read by now, so an option can be held against them before the screen opens.
            if (ScreenOpeners::instance().find(request.name)) refusal = checkScreenOptions(request.name, request.options);
            return refusal.empty() ? ScreenOpeners::instance().open(request, &why) : eng::RefPtr<eng::Scene>();
        };
        if (!game_->applicationDidFinishLaunching(open)) {
            if (!refusal.empty()) {
                std::fprintf(stderr, "hearth: %s\n", eng::printableLogText(refusal).c_str());
                status_ = 2;
                return false;
            }
            std::fprintf(stderr, "hearth: cannot open \"%s\": %s\n", eng::printableLogText(request.name).c_str(),
                         eng::printableLogText(why).c_str());
            return false;
        }
        say("opened the screen \"" + request.name + "\" on " +
            (request.slot >= 0 ? "save slot " + std::to_string(request.slot) : std::string("a new game")));
        // What the slot read back as, so a script can check a save without the store's layout.
        if (request.slot >= 0) {
            const Player& player = *GameManager::sharedGameManager()->player;
            std::string line = eng::format(
                          "save slot %d read back: %04d-%02d-%02d, age %d, %zu attributes; gold %d, %zu clothes, %zu tasks",
                          request.slot, player.years, player.months, player.days, player.age,
                          player.dataDict.size(), player.gold, player.clothesArray.size(),
                          player._TaskDic.size());
            say(line);
        }
    } else if (!game_->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "hearth: the game has no first screen\n");
        return false;
    }
    if (!options_.autoplay.empty()) {
        if (std::string refusal = checkAutoplayStrategy(options_.autoplay); !refusal.empty()) {
            std::fprintf(stderr, "hearth: %s\n", eng::printableLogText(refusal).c_str());
            status_ = 2;
            return false;
        }
        AutoplayOptions playing;
        playing.strategy = options_.autoplay;
        playing.seed = options_.seed ? *options_.seed : 1;
        playing.name = options_.playerName;
        playing.recordPath = options_.recordPath;
        playing.replayPath = options_.replayPath;
        playing.monkey = options_.monkey;
        playing.choices = options_.autoplayChoices;
        // A failure's picture goes beside the data folder, where the saves it left can be read too.
        std::filesystem::path data = eng::DataDirectory::storePath();
        std::string shot = (data.parent_path().parent_path() / (data.parent_path().filename().string() +
                                                                "-autoplay-failure.png")).string();
        autoplayer_ = std::make_unique<Autoplayer>(
            playing, [this](const std::string& line) { say(line); },
            [this](const std::string& path) {
                if (offscreen_) offscreen_->requestScreenshot(path);
            },
            shot);
        if (!autoplayer_->start()) return false;
    }
    if (options_.eventID != 0) {
        EventViewerOptions viewing;
        viewing.eventID = options_.eventID;
        viewing.autotap = options_.autotap;
        viewing.choices = options_.choices;
        viewer_ = std::make_unique<EventViewer>(viewing, [this](const std::string& line) { say(line); });
        if (!viewer_->start()) return false;
    }
    return true;
}

void DesktopApp::sayFirstFrame() const {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    std::string line = eng::format("first frame after %.0f ms", ms);
    say(line);
}

int DesktopApp::listScreens() const {
    say("screens that --open NAME opens:");
    for (const ScreenOpeners::Entry* entry : ScreenOpeners::instance().entries()) {
        std::string line = eng::format("  %-12s %s", entry->name.c_str(), entry->description.c_str());
        say(line);
    }
    return 0;
}

void DesktopApp::chooseLogLevel() const {
    eng::LogLevel level = eng::LogLevel::Warning;
    if (options_.verbose) {
        level = eng::LogLevel::Debug;
    } else if (const char* wanted = std::getenv("HEARTH_LOG"); wanted && *wanted) {
        if (!eng::parseLogLevel(wanted, &level)) {
            std::fprintf(stderr, "hearth: HEARTH_LOG=%s is not debug, info, warning or error; showing warnings\n",
                         eng::printableLogText(wanted).c_str());
            level = eng::LogLevel::Warning;
        }
    }
    eng::setLogThreshold(level);
}

int DesktopApp::run() {
    if (!start()) return finish();
    while (frame()) {
    }
    return finish();
}

bool DesktopApp::start() {
    chooseLogLevel();
    Strings::Language language = Strings::fromEnvironment();
    if (!options_.language.empty()) Strings::parse(options_.language, language);
    Strings::setLanguage(language);
    if (options_.openScreen == "list") {
        status_ = listScreens();
        return false;
    }
    if (options_.headless) {
        // SDL would otherwise probe X, the sound card and desktop paths.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    status_ = 1;
    if (!startServices()) return false;
    if (!(options_.headless ? startHeadless() : startWindow())) return false;
    status_ = 0;
    running_ = true;
    return true;
}

bool DesktopApp::frame() {
    if (!running_) return false;
    running_ = options_.headless ? headlessFrame() : windowFrame();
    return running_;
}

int DesktopApp::finish() {
    if (loopStarted_ && !finished_) {
        finished_ = true;
        status_ = options_.headless ? finishHeadless() : finishWindow();
        if (options_.frameStats) say(frameStats_.summary());
    }
    const bool played = autoplayer_ != nullptr;
    shutDown();
    // An automatic game is judged by what it left on disk too: a save that was not written fails it.
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    if (played && store.failedFlushCount() > 0) {
        std::fprintf(stderr, "hearth: %zu saves could not be written (%s); %zu changes are still unwritten\n",
                     store.failedFlushCount(),
                     store.lastFlushProblem().empty() ? "since written" : store.lastFlushProblem().c_str(),
                     store.pendingCount());
        if (status_ == 0) status_ = 1;
    }
    return status_;
}

bool DesktopApp::startHeadless() {
    eng::Director& director = eng::Director::instance();
    int width = options_.windowWidth ? options_.windowWidth : kHeadlessWidth;
    int height = options_.windowHeight ? options_.windowHeight : kHeadlessHeight;
    offscreen_ = eng::OffscreenRenderer::create(Size(static_cast<float>(width), static_cast<float>(height)));
    if (!offscreen_) {
        std::fprintf(stderr, "hearth: cannot make an offscreen surface of %dx%d\n", width, height);
        return false;
    }
    director.setRenderer(offscreen_.get());
    if (!startFirstScene()) return false;
    say("hearth " HEARTH_VERSION ": headless, frame " + std::to_string(width) + "x" + std::to_string(height) +
        ", design 640x" + std::to_string(static_cast<int>(director.winSize().height)) + " points" +
        (options_.seed ? ", seed " + std::to_string(*options_.seed) : std::string(", seeded from the clock")));

    HeadlessRun& run = headless_;
    run.timed = options_.afterGiven || !options_.screenshotPath.empty();
    // An auto-tapped event without a set time runs until it ends (and a little longer), capped.
    run.untilEventEnds = !run.timed && viewer_ && options_.autotap;
    run.runFor = run.timed ? options_.screenshotAfter : run.untilEventEnds ? kLongestEventRun : kHeadlessDefaultRun;
    if (autoplayer_ && !run.timed) run.runFor = kLongestGame;
    run.wallStart = std::chrono::steady_clock::now();
    loopStarted_ = true;
    return true;
}

// One virtual frame: whole frames, the last one shortened so that the virtual time is exactly
// what was asked. False once the run is over.
bool DesktopApp::headlessFrame() {
    eng::Director& director = eng::Director::instance();
    HeadlessRun& run = headless_;
    if (director.quitRequested()) return false;
    double left = run.runFor - run.elapsed;
    bool last = left <= kFrameInterval + 1e-9;
    double dt = last ? std::max(left, 0.0) : kFrameInterval;
    if (last && !options_.screenshotPath.empty()) {
        offscreen_->requestScreenshot(options_.screenshotPath, [&run](bool ok) {
            run.wroteShot = true;
            run.shotOk = ok;
        });
    }
    if (viewer_) viewer_->beforeStep(dt);
    if (autoplayer_) autoplayer_->beforeStep(dt);
    if (!viewer_ && options_.autotap) tapWaitingEvent();
    pressScriptedKeys(run.elapsed);
    // Timing frames headless means drawing them all, as a window does.
    if (options_.frameStats) offscreen_->requestFrame();
    stepDirector(dt);
    if (run.frames == 0) sayFirstFrame();
    run.elapsed += dt;
    ++run.frames;
    if (last) return false;
    if (autoplayer_ && autoplayer_->isDone()) {
        director.step(kFrameInterval);  // draws the failure's picture when one was asked for
        return false;
    }
    if (run.untilEventEnds && viewer_->isFinished()) {
        if (run.finishedAt < 0) run.finishedAt = run.elapsed;
        if (run.elapsed - run.finishedAt >= kAfterEventEnds) return false;
    }
    return true;
}

int DesktopApp::finishHeadless() {
    const HeadlessRun& run = headless_;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.wallStart).count();
    if (autoplayer_ && !autoplayer_->isDone()) {
        // A set time (--after) stops a game on purpose; without one the game should have ended.
        if (run.timed) {
            say("autoplay: stopped as asked after " + std::to_string(static_cast<int>(run.elapsed)) +
                " virtual seconds");
        } else {
            say("autoplay: the game did not end within " + std::to_string(static_cast<int>(run.elapsed)) +
                " virtual seconds");
            return 1;
        }
    }
    std::string summary = eng::format("ran %llu frames: %.2f s of virtual time in %.2f s",
                                      static_cast<unsigned long long>(run.frames), run.elapsed, wall);
    say(summary);
    int status = 0;
    if (!options_.screenshotPath.empty()) {
        if (!run.wroteShot || !run.shotOk) {
            std::fprintf(stderr, "hearth: could not write the screenshot %s\n",
                         eng::printableLogText(options_.screenshotPath).c_str());
            return 1;
        }
        say("screenshot written: " + options_.screenshotPath + " (" + std::to_string(offscreen_->width()) + "x" +
            std::to_string(offscreen_->height()) + ")");
    }
    // An author's run of an event succeeds only when the event reached its end (a set time that
    // stops it midway, for a screenshot, is what was asked for).
    if (viewer_) {
        std::string why = viewer_->whyNotEnded(run.timed);
        if (!why.empty()) {
            std::fprintf(stderr, "hearth: event %d did not reach its end: %s\n", options_.eventID,
                         eng::printableLogText(why).c_str());
            status = 1;
        }
    }
    if (autoplayer_ && autoplayer_->exitStatus() != 0) status = 1;
    return status;
}

void DesktopApp::pressScriptedKeys(double elapsed) {
    constexpr double kFirstKey = 0.5, kBetweenKeys = 0.25;  // seconds
    while (keysPressed_ < options_.keys.size() &&
           elapsed + 1e-9 >= kFirstKey + kBetweenKeys * static_cast<double>(keysPressed_)) {
        eng::InputEvent key;
        key.type = scriptedKeys().at(options_.keys[keysPressed_++]);
        eng::Director::instance().queueEvent(key);
    }
}

void DesktopApp::stepDirector(double dt) {
    eng::Director& director = eng::Director::instance();
    if (!options_.frameStats) {
        director.step(dt);
        return;
    }
    const auto began = std::chrono::steady_clock::now();
    director.step(dt);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    frameStats_.add(ms, screenName());
}

// The class of the running scene's first layer ("MainLayer"), for the frame statistics.
std::string DesktopApp::screenName() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return {};
    eng::Node& first = *scene->children().front();
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(first).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : typeid(first).name();
    std::free(readable);
    return name;
}

// Searches the running scene depth first for an event layer that is waiting and taps the middle of
// its first target. It is called once per frame, so a layer that goes on waiting is tapped again
// in the next one.
void DesktopApp::tapWaitingEvent() {
    eng::Director& director = eng::Director::instance();
    eng::Node* target = nullptr;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        for (const auto& child : node->children()) {
            // Ends the loops of the outer levels once a deeper call has found the target.
            if (target) return;
            auto* event = dynamic_cast<EventLayer*>(child.get());
            if (event && event->waitingFor() != EventLayer::Wait::None) {
                // If this gives null, the rest of these siblings are skipped but later branches
                // further up are still searched. With no target at the end, nothing is tapped.
                target = event->tapTarget(0);
                return;
            }
            walk(child.get());
        }
    };
    if (eng::Scene* scene = director.runningScene()) walk(scene);
    if (!target) return;
    const eng::Size size = target->contentSize();
    // The centre is in the target's own coordinates, (100, 40) for a size of 200 by 80, while
    // input events carry world positions.
    const eng::Vec2 point = target->convertToWorldSpace({size.width / 2, size.height / 2});
    // Both halves of the tap are queued together, with the same touch number and point, so that
    // they form one complete tap and no touch is left held down.
    director.queueEvent({eng::InputEvent::Type::TouchBegan, 1, point, {}});
    director.queueEvent({eng::InputEvent::Type::TouchEnded, 1, point, {}});
}

bool DesktopApp::startWindow() {
    eng::Director& director = eng::Director::instance();
    int width = options_.windowWidth ? options_.windowWidth : kWindowWidth;
    int height = options_.windowHeight ? options_.windowHeight : kWindowHeight;
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    if (!options_.windowWidth && store.getInt(kWindowWidthKey) >= kSmallestWindow &&
        store.getInt(kWindowHeightKey) >= kSmallestWindow) {
        width = store.getInt(kWindowWidthKey);
        height = store.getInt(kWindowHeightKey);
    }
    window_ = eng::SdlWindow::create("Hearth", Size(static_cast<float>(width), static_cast<float>(height)));
    if (!window_) {
        std::fprintf(stderr, "hearth: no window could be opened (is a display there? --headless runs without one)\n");
        return false;
    }
    director.setRenderer(&window_->renderer());
    fullscreen_ = std::make_unique<RememberedFullscreen>(*window_, store);
    if (!options_.windowWidth) fullscreen_->restore();  // an asked size is a windowed run
    eng::FullscreenSwitch::install(fullscreen_.get());
    DesktopHost::setClipboardHook(&eng::SdlWindow::setClipboardText);
    // Where a saved album picture went, and the like, in the desktop's own dialog.
    eng::setMessageBoxPresenter(
        [this](const std::string& message, const std::string& title) { window_->showMessage(message, title); });
    if (!startFirstScene()) return false;
    say("hearth " HEARTH_VERSION ": window " + std::to_string(width) + "x" + std::to_string(height) +
        (audio_ ? ", sound on" : ", no sound device (silent)"));

    input_ = std::make_unique<eng::SdlInput>();
    input_->onToggleFullscreen = [this] { fullscreen_->toggle(); };
    input_->startGameControllers();
    windowRun_.last = windowRun_.startTime = std::chrono::steady_clock::now();
    loopStarted_ = true;
    return true;
}

// One real-time frame; false once the player or the game quit, or the asked time is up.
bool DesktopApp::windowFrame() {
    eng::Director& director = eng::Director::instance();
    using Clock = std::chrono::steady_clock;
    if (director.quitRequested()) return false;
    input_->pollEvents();
    input_->syncTextInput();
    window_->syncFrameSize();
    auto now = Clock::now();
    double dt = std::min(std::chrono::duration<double>(now - windowRun_.last).count(), kLongestStep);
    windowRun_.last = now;
    double running = std::chrono::duration<double>(now - windowRun_.startTime).count();
    if (options_.afterGiven && running >= options_.screenshotAfter) {
        if (options_.screenshotPath.empty()) return false;
        if (!windowRun_.shotAsked) {
            windowRun_.shotAsked = true;
            WindowRun& run = windowRun_;
            window_->renderer().requestScreenshot(options_.screenshotPath, [&run](bool ok) {
                run.shotDone = true;
                run.shotOk = ok;
            });
        }
    }
    if (viewer_) viewer_->beforeStep(dt);
    pressScriptedKeys(running);
    stepDirector(dt);
    // The first frame shown: one left unshown while its pictures were still decoding does not count.
    if (!firstFrameShown_ && window_->renderer().framesShown() > 0) {
        firstFrameShown_ = true;
        sayFirstFrame();
    }
    if (windowRun_.shotDone) return false;
#ifndef __EMSCRIPTEN__
    // Sleep out the rest of the frame; vsync, when present, already paced us. (The browser
    // paces its own loop.)
    auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                              director.frameInterval()));
    if (Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
#endif
    return true;
}

int DesktopApp::finishWindow() {
    eng::Size leftAt = window_->windowedSize();
    if (leftAt.width >= kSmallestWindow && leftAt.height >= kSmallestWindow) {
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        store.setInt(kWindowWidthKey, static_cast<int>(leftAt.width));
        store.setInt(kWindowHeightKey, static_cast<int>(leftAt.height));
    }
    if (windowRun_.shotAsked) {
        if (!windowRun_.shotOk) {
            std::fprintf(stderr, "hearth: could not write the screenshot %s\n",
                         eng::printableLogText(options_.screenshotPath).c_str());
            return 1;
        }
        say("screenshot written: " + options_.screenshotPath);
    }
    return 0;
}

void DesktopApp::shutDown() {
    if (shutDown_) return;
    shutDown_ = true;
    // Scenes first (they may still save), then the store, then the backends they drew and played with.
    eng::Director::instance().reset();
    viewer_.reset();
    autoplayer_.reset();
    game_.reset();
    DesktopHost::setClipboardHook(nullptr);
    eng::setMessageBoxPresenter(nullptr);
    DesktopHost::uninstall();
    eng::KeyValueStore::instance().flush();
    eng::Director::instance().setRenderer(nullptr);
    eng::AudioEngine::install(nullptr);
    eng::TextBackend::install(nullptr);
    input_.reset();
    audio_.reset();
    offscreen_.reset();
    eng::FullscreenSwitch::install(nullptr);
    fullscreen_.reset();
    window_.reset();
    text_.reset();
}

}  // namespace desktop
