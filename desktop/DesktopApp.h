// The desktop host: starts the engine's services from the command line, then runs the frame
// loop in a window (real time) or headless (virtual time), and writes screenshots on request.
// Depends on the engine layer, its SDL backends and the game's start-up (AppDelegate).
#pragma once

#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FrameStats.h"

class AppDelegate;

namespace eng {
class OffscreenRenderer;
class SdlAudio;
class SdlInput;
class SdlTextBackend;
class SdlWindow;
}  // namespace eng

namespace desktop {

class Autoplayer;
class EventViewer;
class RememberedFullscreen;

class DesktopApp {
public:
    explicit DesktopApp(LaunchOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs until the player quits, the game asks to, or the requested time is up; the exit status.
    int run();
    // The same run in three steps, for a host whose own loop calls back once a frame (the
    // browser): start() sets everything up (false: nothing to run, or it failed); frame() plays
    // one frame and is false once the run is over; finish() says what the run did, shuts the
    // services down and gives the exit status.
    bool start();
    bool frame();
    int finish();
    bool headless() const { return options_.headless; }

    // Where the game's data is looked for when --assets is not given, in order: the build's
    // output folder, then the installed share folder. Tests point it elsewhere.
    static std::vector<std::string> builtInAssetFolders();
    void setDefaultAssetFolders(std::vector<std::string> folders) { defaultAssetFolders_ = std::move(folders); }
    // Called right after the desktop's host methods are in the table, before the first screen:
    // another host (the browser) puts its own answers in their place.
    void setHostOverride(std::function<void()> install) { hostOverride_ = std::move(install); }

private:
    bool startServices();
    bool startFirstScene();
    void tellHowTheStoreOpened() const;  // on standard error, when the saves are not as they were
    // With --autotap on an opened screen: one tap on what a playing event waits for, if any.
    void tapWaitingEvent();
    bool startHeadless();
    bool headlessFrame();
    int finishHeadless();
    bool startWindow();
    bool windowFrame();
    int finishWindow();
    void shutDown();
    int listScreens() const;  // --open list
    void chooseLogLevel() const;  // --verbose, else HEARTH_LOG, else warnings and errors
    void say(const std::string& line) const;  // what the run did, on standard output
    void sayFirstFrame() const;  // how long the program took to its first frame
    // One director step, timed for --frame-stats when asked.
    void stepDirector(double dt);
    // Queues the --keys due by `elapsed` seconds of play.
    void pressScriptedKeys(double elapsed);
    // The class of the running scene's first layer ("MainLayer"), for the frame statistics.
    static std::string screenName();

    LaunchOptions options_;
    std::vector<std::string> defaultAssetFolders_ = builtInAssetFolders();
    std::function<void()> hostOverride_;
    std::unique_ptr<AppDelegate> game_;  // the game's start-up and background handling
    std::unique_ptr<EventViewer> viewer_;  // --event: the event played in place of the first screen
    std::unique_ptr<Autoplayer> autoplayer_;  // --autoplay: plays the game in place of a person
    std::unique_ptr<eng::SdlTextBackend> text_;
    std::unique_ptr<eng::SdlAudio> audio_;
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<RememberedFullscreen> fullscreen_;  // F11 and the settings' switch, over window_
    std::unique_ptr<eng::OffscreenRenderer> offscreen_;
    std::unique_ptr<eng::SdlInput> input_;  // the window's events
    FrameStats frameStats_;                  // --frame-stats
    size_t keysPressed_ = 0;  // --keys pressed so far
    bool shutDown_ = false;
    bool loopStarted_ = false, finished_ = false, running_ = false;
    int status_ = 0;  // the exit status so far
    // The headless loop's progress, in virtual seconds.
    struct HeadlessRun {
        bool timed = false, untilEventEnds = false;
        double runFor = 0, elapsed = 0, finishedAt = -1;
        uint64_t frames = 0;
        bool wroteShot = false, shotOk = false;
        std::chrono::steady_clock::time_point wallStart;
    } headless_;
    // The window loop's clock and its screenshot, in real time.
    struct WindowRun {
        std::chrono::steady_clock::time_point last, startTime;
        bool shotAsked = false, shotDone = false, shotOk = false;
    } windowRun_;
    // When the program started, for the line that tells how long the first frame took.
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool firstFrameShown_ = false;  // the window has shown its first frame (and said so)
};

}  // namespace desktop
