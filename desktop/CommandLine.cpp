// Reads the `hearth` options. Every fault is one plain message naming the option.
#include "CommandLine.h"

#include "EventViewer.h"
#include "KivUtils.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#ifndef HEARTH_VERSION
#define HEARTH_VERSION "dev"
#endif

namespace desktop {

namespace {

bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !(value >= 0) || value > 1e7) return false;
    out = value;
    return true;
}

bool parseSeed(const std::string& text, uint32_t& out) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(value);
    return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string widthText = text.substr(0, x), heightText = text.substr(x + 1);
    if (widthText.empty() || heightText.empty()) return false;
    char* end = nullptr;
    long w = std::strtol(widthText.c_str(), &end, 10);
    if (*end != '\0') return false;
    long h = std::strtol(heightText.c_str(), &end, 10);
    if (*end != '\0') return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool isOneOf(const std::string& arg, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (arg == "--" + name) return true;
    }
    return false;
}

}  // namespace

const std::vector<std::string>& screenValueOptions() {
    static const std::vector<std::string> names = {"plan", "ending", "store-origin", "place", "holiday", "tab",
                                                   "popup", "game", "home", "panel", "typed", "contest", "goods"};
    return names;
}

const std::vector<std::string>& screenFlagOptions() {
    static const std::vector<std::string> names = {"album-all"};
    return names;
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    LaunchOptions& o = result.options;
    bool afterGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
        } else if (arg == "--version") {
            o.showVersion = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--assets") {
            if (!value(o.assetsDir)) return result;
            // An empty value is a slip (an unset variable), never "use the default".
            if (o.assetsDir.empty()) {
                result.error = "--assets wants a folder, not an empty text";
                return result;
            }
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return result;
            if (o.dataDir.empty()) {
                result.error = "--data-dir wants a folder, not an empty text";
                return result;
            }
        } else if (arg == "--verbose" || arg == "-v") {
            o.verbose = true;
        } else if (arg == "--lang") {
            if (!value(o.language)) return result;
            if (o.language != "en" && o.language != "zh") {
                result.error = "--lang wants en or zh, not \"" + o.language + "\"";
                return result;
            }
        } else if (arg == "--frame-stats") {
            o.frameStats = true;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotPath)) return result;
        } else if (arg == "--after") {
            if (!value(text)) return result;
            if (!parseSeconds(text, o.screenshotAfter)) {
                result.error = "--after wants a number of seconds, not \"" + text + "\"";
                return result;
            }
            afterGiven = true;
        } else if (arg == "--seed") {
            if (!value(text)) return result;
            uint32_t seed = 0;
            if (!parseSeed(text, seed)) {
                result.error = "--seed wants a whole number from 0 to 4294967295, not \"" + text + "\"";
                return result;
            }
            o.seed = seed;
        } else if (arg == "--event") {
            if (!value(text)) return result;
            uint32_t id = 0;
            if (!parseSeed(text, id) || id == 0 || id > 999999) {
                result.error = "--event wants an event number, not \"" + text + "\"";
                return result;
            }
            o.eventID = static_cast<int>(id);
        } else if (arg == "--keys") {
            if (!value(text)) return result;
            o.keys.clear();
            std::string key;
            std::istringstream words(text);
            while (std::getline(words, key, ',')) {
                if (key != "up" && key != "down" && key != "left" && key != "right" && key != "enter" &&
                    key != "back") {
                    result.error = "--keys wants up, down, left, right, enter or back separated by commas, not \"" +
                                   key + "\"";
                    return result;
                }
                o.keys.push_back(key);
            }
            if (o.keys.empty()) {
                result.error = "--keys wants up, down, left, right, enter or back separated by commas";
                return result;
            }
        } else if (arg == "--autotap") {
            o.autotap = true;
        } else if (arg == "--choose") {
            if (!value(text)) return result;
            auto picks = EventViewer::parseChoices(text);
            if (!picks) {
                result.error = "--choose wants choice numbers 1 to 3 separated by commas, not \"" + text + "\"";
                return result;
            }
            o.choices = *picks;
        } else if (arg == "--size") {
            if (!value(text)) return result;
            if (!parseSize(text, o.windowWidth, o.windowHeight)) {
                result.error = "--size wants WIDTHxHEIGHT in pixels (64 to 16384), not \"" + text + "\"";
                return result;
            }
        } else if (arg == "--autoplay") {
            if (!value(o.autoplay)) return result;
            if (o.autoplay.empty()) {
                result.error = "--autoplay wants a strategy (balanced, scholar, warrior, mage, dancer, artist, "
                               "worker, idle, random, tireless or ending:N)";
                return result;
            }
        } else if (arg == "--name") {
            if (!value(o.playerName)) return result;
            // The name is typed as a person would: what no one can type into the field is left out.
            o.playerName = KivUtils::printableText(o.playerName);
            if (o.playerName.empty()) {
                result.error = "--name wants the name to type";
                return result;
            }
        } else if (arg == "--record") {
            if (!value(o.recordPath)) return result;
        } else if (arg == "--replay") {
            if (!value(o.replayPath)) return result;
        } else if (arg == "--monkey") {
            o.monkey = true;
        } else if (arg == "--choices") {
            if (!value(o.autoplayChoices)) return result;
            if (o.autoplayChoices != "first" && o.autoplayChoices != "last" && o.autoplayChoices != "random") {
                result.error = "--choices wants first, last or random, not \"" + o.autoplayChoices + "\"";
                return result;
            }
        } else if (arg == "--open") {
            if (!value(o.openScreen)) return result;
            if (o.openScreen.empty()) {
                result.error = "--open wants a screen name (--open list names them)";
                return result;
            }
        } else if (arg == "--slot") {
            if (!value(text)) return result;
            uint32_t slot = 0;
            if (!parseSeed(text, slot) || slot > 3) {
                result.error = "--slot wants a save slot from 0 to 3, not \"" + text + "\"";
                return result;
            }
            o.slot = static_cast<int>(slot);
        } else if (isOneOf(arg, screenValueOptions())) {
            if (!value(text)) return result;
            o.screenOptions[arg.substr(2)] = text;
        } else if (isOneOf(arg, screenFlagOptions())) {
            o.screenOptions[arg.substr(2)] = "1";
        } else {
            result.error = "unknown option \"" + arg + "\" (try --help)";
            return result;
        }
    }
    o.afterGiven = afterGiven;
    if (!o.replayPath.empty() && o.autoplay.empty()) o.autoplay = "balanced";
    if ((o.monkey || !o.recordPath.empty() || !o.autoplayChoices.empty()) && o.autoplay.empty()) {
        result.error = "--monkey, --record and --choices need --autoplay STRATEGY";
        return result;
    }
    if (!o.autoplay.empty() && !o.headless) {
        result.error = "--autoplay plays headless: add --headless";
        return result;
    }
    if (!o.screenOptions.empty() && o.openScreen.empty()) {
        result.error = "--" + o.screenOptions.begin()->first + " needs --open NAME (the screen it is for)";
        return result;
    }
    if (o.slot >= 0 && o.openScreen.empty()) {
        result.error = "--slot needs --open NAME (the screen to open on that slot)";
        return result;
    }
    return result;
}

std::string usageText() {
    return "Usage: hearth [options]\n"
           "  --assets DIR            game data folder (default: the build's assets, then the share folder)\n"
           "  --data-dir DIR          where saved games live (default: $HEARTH_DATA_DIR, else the XDG data folder)\n"
           "  --headless              no window, no sound device; virtual time as fast as the CPU allows\n"
           "  --screenshot FILE.png   write the frame to FILE.png and exit\n"
           "  --after SECONDS         play this long before the screenshot, or before exiting\n"
           "                          (headless default: 5 seconds of virtual time)\n"
           "  --seed N                seed the random generator (repeatable runs)\n"
           "  --event N               play event N as the whole screen (for content authors)\n"
           "  --autotap               tap for the player whenever the event waits, printing each row;\n"
           "                          with --open: tap through every event the screen plays\n"
           "  --choose 2,1,...        the choices --autotap picks, in order (then the first)\n"
           "  --autoplay STRATEGY     with --headless: play a whole game (balanced, scholar, warrior, mage,\n"
           "                          dancer, artist, worker, idle, random, tireless, ending:N); --seed N,\n"
           "                          --name NAME\n"
           "  --record FILE, --replay FILE\n"
           "                          write the inputs of an autoplayed game, or play them back\n"
           "  --monkey                with --autoplay: random taps, drags, back keys and pauses on top\n"
           "  --choices first|last|random\n"
           "                          with --autoplay: answer every event by its first, last or a random choice\n"
           "  --open NAME             open that screen directly on a new game (--open list names them)\n"
           "  --slot N                with --open: on save slot N (0 to 3) instead of a new game\n"
           "  --plan 1,29,48          with --open execute or summary: the month's three schedule items;\n"
           "                          with --open planner: the plan already made\n"
           "  --panel jobs|locked     with --open planner: the item panel open (lessons, jobs, rest) or\n"
           "                          the notice of a locked job\n"
           "  --ending N, --store-origin 1, --place N, --holiday 1|2, --album-all\n"
           "                          with --open: what the ending, store, place, festival or album screen shows\n"
           "  --tab N, --popup NAME   with --open store or wardrobe: the tab shown (1 to 3) and a pop-up\n"
           "                          (store: buy, refusal, result; wardrobe: does-not-fit)\n"
           "  --game late|14|16, --home ill|talk|menu|settings\n"
           "                          with --open: a made-up game late in 2051 or in the spring she is\n"
           "                          14 or 16; the home ill, talking, with its settings menu or the\n"
           "                          settings pop-up open\n"
           "  --popup WHAT, --tab N, --typed TEXT\n"
           "                          with --open title, save, album, name or call: a pop-up, tab or typed text\n"
           "  --contest N, --goods KEY with --open festival / mystical: enter contest N (1 to 3) / open the\n"
           "                          buy pop-up of those goods, as a finger would\n"
           "  --keys down,enter,...   press these keys one by one, a quarter second apart from the\n"
           "                          half second (up, down, left, right, enter, back), as a keyboard would\n"
           "  --size WxH              window or screenshot size in pixels (default 540x960 in a window,\n"
           "                          640x1136 headless)\n"
           "  --lang en|zh            the language of the game's texts (default: the system's,\n"
           "                          LANG=zh_* is Chinese, else English)\n"
           "  --frame-stats           time every frame (headless: draw every frame) and print at exit\n"
           "                          frame stats: N frames, median, p99 and worst ms (the worst's screen)\n"
           "  --verbose               also print the game's debug lines (as HEARTH_LOG=debug does;\n"
           "                          HEARTH_LOG=info|warning|error sets another level; default warning)\n"
           "  --help, --version\n";
}

std::string versionText() { return HEARTH_VERSION; }

}  // namespace desktop
