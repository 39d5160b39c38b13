// The `hearth` command line: what a run should do, read from argv without side effects,
// so that the options can be tested without starting anything.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "eng/Director.h"

namespace desktop {

struct LaunchOptions {
    std::string assetsDir;               // empty: the build's asset folder, then the share folder
    std::string dataDir;                 // empty: HEARTH_DATA_DIR, then the XDG data folder
    bool headless = false;
    std::string screenshotPath;          // empty: no screenshot
    double screenshotAfter = 0;          // seconds of play before the screenshot or the exit
    bool afterGiven = false;             // --after was given: exit after that long
    std::optional<uint32_t> seed;        // none: seeded from the clock
    int windowWidth = 0;                 // pixels; 0 until --size gives them
    int windowHeight = 0;
    int eventID = 0;                     // --event N: play that event as the whole screen
    bool autotap = false;                // --autotap: tap for the player whenever it waits
    std::vector<int> choices;            // --choose 2,1,...: the choices the auto-tapper picks
    std::string autoplay;                // --autoplay STRATEGY: play whole games by the strategy
    std::string playerName = "Emma";     // --name NAME: the name the automatic player types
    std::string recordPath;              // --record FILE: write the seed and every input
    std::string replayPath;              // --replay FILE: play a recording back
    bool monkey = false;                 // --monkey: random taps and keys on top of the strategy
    std::string autoplayChoices;         // --choices first|last|random: the automatic player's event answers
    std::string openScreen;              // --open NAME: that screen in place of the logo ("list": names)
    int slot = -1;                       // --slot N: open the screen on save slot N (-1: a new game)
    std::map<std::string, std::string> screenOptions;  // --plan, --ending, ...: the opened screen's own
    std::string language;                // --lang en|zh; empty: from the system locale (LANG=zh_* is Chinese)
    bool verbose = false;                // --verbose: debug lines too (else HEARTH_LOG, else warnings)
    bool frameStats = false;             // --frame-stats: time every frame, one line at exit
    std::vector<std::string> keys;       // --keys down,enter,...: keys pressed one by one (scriptedKeys() names them)
    bool showHelp = false;
    bool showVersion = false;
};

struct ParseResult {
    LaunchOptions options;
    std::string error;                   // empty when the command line was understood
    bool ok() const { return error.empty(); }
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();
std::string versionText();
// The options a screen opened with --open reads, with a value ("plan") or alone ("album-all").
const std::vector<std::string>& screenValueOptions();
const std::vector<std::string>& screenFlagOptions();
// The keys --keys presses, by the names it takes ("up", "down", "left", "right", "enter", "back").
const std::map<std::string, eng::InputEvent::Type>& scriptedKeys();

}  // namespace desktop
