// The desktop host: starts the engine's services from the command line, then runs the frame
// loop in a window (real time) or headless (virtual time), and writes screenshots on request.
// Depends on the engine layer, its SDL backends and the game's start-up (AppDelegate).
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"

class AppDelegate;

namespace eng {
class OffscreenRenderer;
class SdlAudio;
class SdlTextBackend;
class SdlWindow;
}  // namespace eng

namespace desktop {

class Autoplayer;
class EventViewer;

class DesktopApp {
public:
    explicit DesktopApp(LaunchOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs until the player quits, the game asks to, or the requested time is up; the exit status.
    int run();

    // Where the game's data is looked for when --assets is not given, in order: the build's
    // output folder, then the installed share folder. Tests point it elsewhere.
    static std::vector<std::string> builtInAssetFolders();
    void setDefaultAssetFolders(std::vector<std::string> folders) { defaultAssetFolders_ = std::move(folders); }

private:
    bool startServices();
    bool startFirstScene();
    // With --autotap on an opened screen: one tap on what a playing event waits for, if any.
    void tapWaitingEvent();
    int runHeadless();
    int runWindow();
    void shutDown();
    int listScreens() const;  // --open list
    void chooseLogLevel() const;  // --verbose, else HEARTH_LOG, else warnings and errors
    void say(const std::string& line) const;  // what the run did, on standard output

    LaunchOptions options_;
    std::vector<std::string> defaultAssetFolders_ = builtInAssetFolders();
    std::unique_ptr<AppDelegate> game_;  // the game's start-up and background handling
    std::unique_ptr<EventViewer> viewer_;
    std::unique_ptr<Autoplayer> autoplayer_;  // --autoplay: plays the game in place of a person  // --event: the event played in place of the first screen
    std::unique_ptr<eng::SdlTextBackend> text_;
    std::unique_ptr<eng::SdlAudio> audio_;
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<eng::OffscreenRenderer> offscreen_;
    bool shutDown_ = false;
    int startFailure_ = 1;  // the exit status when the first scene could not start (2: an option out of range)
    // When the program started, for the line that tells how long the first frame took.
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    void sayFirstFrame() const;
};

}  // namespace desktop
