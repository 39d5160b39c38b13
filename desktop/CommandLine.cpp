// Reads the `hearth` options. Every fault is one plain message naming the option.
#include "CommandLine.h"

#include "EventViewer.h"
#include "KivUtils.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <sstream>

#ifndef HEARTH_VERSION
// Turns the argument list into a LaunchOptions, or into one message saying what is wrong.
// parseCommandLine walks the words once: it looks each up in the table behind options(), or
// failing that in the two lists of screen options, takes the next word when a value is needed, and
// lets the table entry's Apply check and store it. The first fault ends the walk. Only when all
// words are read does checkTogether test rules that span several options, so their order on the
// command line doesn't matter. The lookup tables are built on first use and not changed
// afterwards.
#define HEARTH_VERSION "dev"
#endif

namespace desktop {

namespace {

// Accepts 0 to 10000000 seconds, fractions included, and leaves `out` alone on failure. The empty
// check is needed because strtod would stop at the terminator at once, which looks like a fully
// read number.
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an old value would be
    // taken for a fault.
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // `*end` catches trailing text: "5s" stops at the 's'. Writing !(value >= 0) instead of value
    // < 0 also turns away "nan", for which every comparison is false; "inf" fails the upper limit.
    if (errno != 0 || *end != '\0' || !(value >= 0) || value > 1e7) return false;
    out = value;
    return true;
}

// A whole number from 0 to `most`, written without a sign: a seed, an event number, a slot.
bool parseWhole(const std::string& text, unsigned long long most, unsigned long long& out) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // A number too big for the type sets errno, and one that fits must still be within the
    // caller's `most`. Because of that limit, callers can cast the result to a narrower type
    // without losing digits.
    if (errno != 0 || *end != '\0' || value > most) return false;
    out = value;
    return true;
}

// Splits at the first 'x': "540x960" gives "540" and "960". In "540x960x2" the second part is
// "960x2", which strtol doesn't read to its end, so it is refused. A capital 'X' doesn't separate.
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
    // Both limits are inclusive. No errno check is needed, since strtol answers an overflow with
    // the largest or smallest long, and both lie outside this range.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    // Written only after both numbers have passed, so a bad size never leaves one side changed.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The lists hold names without dashes, so "plan" matches the argument "--plan" and nothing
// shorter.
bool isOneOf(const std::string& arg, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (arg == "--" + name) return true;
    }
    return false;
}

// What an option does with the command line: nothing read (a flag) or its value, then the
// options changed; the fault in words, or "" when it was understood.
using Apply = std::function<std::string(LaunchOptions&, const std::string& value)>;

// One row of the option table. Names are stored with their dashes, unlike those in the screen
// option lists.
struct Option {
    const char* name;
    const char* shortName;  // "" when it has none
    // Decides whether parseCommandLine consumes the next word; when false, `apply` is handed an
    // empty string.
    bool takesValue;
    Apply apply;
};

// Ends a fault with what was typed: "--lang wants en or zh" and "fr" give --lang wants en or zh,
// not "fr".
std::string wanted(const std::string& what, const std::string& text) { return what + ", not \"" + text + "\""; }

// Sets a text option; an empty value is a slip (an unset variable), never "use the default".
Apply nonEmptyText(std::string LaunchOptions::*field, const char* fault) {
    // `fault` is captured as a bare pointer and read on later calls, so it must outlive the table,
    // as a string literal does. The field is stored even when empty; the returned fault is what
    // stops the parse.
    return [field, fault](LaunchOptions& o, const std::string& text) {
        o.*field = text;
        return text.empty() ? std::string(fault) : std::string();
    };
}

// Takes any value, even an empty one, which then leaves the field as if the option had not been
// given.
Apply text(std::string LaunchOptions::*field) {
    return [field](LaunchOptions& o, const std::string& value) {
        o.*field = value;
        return std::string();
    };
}

// Flags can only switch on, so repeating one changes nothing.
Apply flag(bool LaunchOptions::*field) {
    return [field](LaunchOptions& o, const std::string&) {
        o.*field = true;
        return std::string();
    };
}

const std::vector<Option>& options() {
    // Built once and kept for the whole run, so the pointers optionNamed hands out stay valid.
    static const std::vector<Option> table = {
        {"--help", "-h", false, flag(&LaunchOptions::showHelp)},
        {"--version", "", false, flag(&LaunchOptions::showVersion)},
        {"--headless", "", false, flag(&LaunchOptions::headless)},
        {"--assets", "", true, nonEmptyText(&LaunchOptions::assetsDir, "--assets wants a folder, not an empty text")},
        {"--data-dir", "", true, nonEmptyText(&LaunchOptions::dataDir, "--data-dir wants a folder, not an empty text")},
        {"--verbose", "-v", false, flag(&LaunchOptions::verbose)},
        {"--lang", "", true,
         [](LaunchOptions& o, const std::string& value) {
             o.language = value;
             return value == "en" || value == "zh" ? std::string() : wanted("--lang wants en or zh", value);
         }},
        {"--frame-stats", "", false, flag(&LaunchOptions::frameStats)},
        {"--screenshot", "", true, text(&LaunchOptions::screenshotPath)},
        {"--after", "", true,
         [](LaunchOptions& o, const std::string& value) {
             if (!parseSeconds(value, o.screenshotAfter)) return wanted("--after wants a number of seconds", value);
             // Tells "--after 0" apart from no --after at all, as screenshotAfter is 0 in both
             // cases.
             o.afterGiven = true;
             return std::string();
         }},
        {"--seed", "", true,
         [](LaunchOptions& o, const std::string& value) {
             unsigned long long seed = 0;
             // The limit is the largest 32-bit value, so the cast below keeps the seed exact. Seed
             // 0 is accepted and still differs from "none", because the field is optional.
             if (!parseWhole(value, 0xFFFFFFFFull, seed))
                 return wanted("--seed wants a whole number from 0 to 4294967295", value);
             o.seed = static_cast<uint32_t>(seed);
             return std::string();
         }},
        {"--event", "", true,
         [](LaunchOptions& o, const std::string& value) {
             unsigned long long id = 0;
             // Zero is refused because eventID is 0 when no event was asked for.
             if (!parseWhole(value, 999999, id) || id == 0) return wanted("--event wants an event number", value);
             o.eventID = static_cast<int>(id);
             return std::string();
         }},
        {"--keys", "", true,
         [](LaunchOptions& o, const std::string& value) {
             const char* fault = "--keys wants up, down, left, right, enter or back separated by commas";
             // A second --keys replaces the first list instead of adding to it.
             o.keys.clear();
             std::string key;
             std::istringstream words(value);
             while (std::getline(words, key, ',')) {
                 // An empty piece is no key name, so "up,,down" is refused at its second piece. A
                 // trailing comma passes: after "up," getline finds nothing more to read.
                 if (!scriptedKeys().count(key)) return wanted(fault, key);
                 o.keys.push_back(key);
             }
             // An empty value never enters the loop, so it is caught here.
             return o.keys.empty() ? std::string(fault) : std::string();
         }},
        {"--autotap", "", false, flag(&LaunchOptions::autotap)},
        {"--choose", "", true,
         [](LaunchOptions& o, const std::string& value) {
             auto picks = EventViewer::parseChoices(value);
             if (!picks) return wanted("--choose wants choice numbers 1 to 3 separated by commas", value);
             o.choices = *picks;
             return std::string();
         }},
        {"--size", "", true,
         [](LaunchOptions& o, const std::string& value) {
             return parseSize(value, o.windowWidth, o.windowHeight)
                        ? std::string()
                        : wanted("--size wants WIDTHxHEIGHT in pixels (64 to 16384)", value);
         }},
        {"--autoplay", "", true,
         nonEmptyText(&LaunchOptions::autoplay, "--autoplay wants a strategy (balanced, scholar, warrior, mage, "
                                                "dancer, artist, worker, idle, random, tireless or ending:N)")},
        {"--name", "", true,
         [](LaunchOptions& o, const std::string& value) {
             // The name is typed as a person would: what no one can type into the field is left out.
             o.playerName = KivUtils::printableText(value);
             // Tests the filtered text, not the typed one, so a name with nothing left after
             // filtering is refused too.
             return o.playerName.empty() ? std::string("--name wants the name to type") : std::string();
         }},
        {"--record", "", true, text(&LaunchOptions::recordPath)},
        {"--replay", "", true, text(&LaunchOptions::replayPath)},
        {"--monkey", "", false, flag(&LaunchOptions::monkey)},
        {"--choices", "", true,
         [](LaunchOptions& o, const std::string& value) {
             // Stored before the check. An empty value is refused, so a non-empty field tells
             // checkTogether that --choices was given.
             o.autoplayChoices = value;
             return value == "first" || value == "last" || value == "random"
                        ? std::string()
                        : wanted("--choices wants first, last or random", value);
         }},
        {"--open", "", true,
         nonEmptyText(&LaunchOptions::openScreen, "--open wants a screen name (--open list names them)")},
        {"--slot", "", true,
         [](LaunchOptions& o, const std::string& value) {
             unsigned long long slot = 0;
             // Only 0 to 3 can be stored, which leaves the default of -1 to mean that no slot was
             // named.
             if (!parseWhole(value, 3, slot)) return wanted("--slot wants a save slot from 0 to 3", value);
             o.slot = static_cast<int>(slot);
             return std::string();
         }},
    };
    return table;
}

// Null means the word isn't in the table; parseCommandLine then tries the screen options.
const Option* optionNamed(const std::string& arg) {
    for (const Option& option : options()) {
        // Without the test for an empty short name, an empty argument would equal the "" of
        // --version and be taken for it.
        if (arg == option.name || (option.shortName[0] != '\0' && arg == option.shortName)) return &option;
    }
    return nullptr;
}

// The rules between options, once all are read: "" when they hold.
std::string checkTogether(LaunchOptions& o) {
    // Must come before the other rules: a replay without a strategy becomes "balanced" here, so
    // --replay with --monkey passes the next check. The filled-in strategy also means that a
    // replay needs --headless.
    if (!o.replayPath.empty() && o.autoplay.empty()) o.autoplay = "balanced";
    if ((o.monkey || !o.recordPath.empty() || !o.autoplayChoices.empty()) && o.autoplay.empty())
        return "--monkey, --record and --choices need --autoplay STRATEGY";
    if (!o.autoplay.empty() && !o.headless) return "--autoplay plays headless: add --headless";
    // The map is sorted by name, so the message names the alphabetically first option: with --tab
    // and --place it is --place.
    if (!o.screenOptions.empty() && o.openScreen.empty())
        return "--" + o.screenOptions.begin()->first + " needs --open NAME (the screen it is for)";
    // Tests for 0 and up, since slot 0 is a real choice.
    if (o.slot >= 0 && o.openScreen.empty()) return "--slot needs --open NAME (the screen to open on that slot)";
    return "";
}

}  // namespace

// A name added here is accepted by parseCommandLine with no row in the option table. It is written
// without dashes, the form used as the key in screenOptions.
const std::vector<std::string>& screenValueOptions() {
    static const std::vector<std::string> names = {"plan", "ending", "store-origin", "place", "holiday", "tab",
                                                   "popup", "game", "home", "panel", "typed", "contest", "goods"};
    return names;
}

// These take no value; parseCommandLine records them as "1".
const std::vector<std::string>& screenFlagOptions() {
    static const std::vector<std::string> names = {"album-all"};
    return names;
}

// Serves as the check on --keys as well as the map from a name to its input event, so a key added
// here is accepted at once. The --keys fault and the usage text spell the names out separately.
const std::map<std::string, eng::InputEvent::Type>& scriptedKeys() {
    using T = eng::InputEvent::Type;
    static const std::map<std::string, T> keys = {{"up", T::FocusUp},       {"down", T::FocusDown},
                                                  {"left", T::FocusLeft},   {"right", T::FocusRight},
                                                  {"enter", T::ConfirmKey}, {"back", T::BackKey}};
    return keys;
}

// Options read before a fault stay set in the result, so callers should look at ok() before using
// them.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    LaunchOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = optionNamed(arg);
        // The table comes first: a screen option with the same name as a table row would never be
        // reached.
        const bool screenValue = !option && isOneOf(arg, screenValueOptions());
        if (!option && !screenValue && !isOneOf(arg, screenFlagOptions())) {
            result.error = "unknown option \"" + arg + "\" (try --help)";
            return result;
        }
        std::string value;
        // A screen flag has no table row and screenValue is false, so it takes no value.
        if (option ? option->takesValue : screenValue) {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value";
                return result;
            }
            // Moves past the value so that the loop doesn't read it as an option. It is taken
            // whatever it looks like: "--name -v" gives the name "-v".
            value = args[++i];
        }
        if (!option) {
            // Drops the two dashes: "--plan 1,29,48" is stored under "plan". Given twice, the last
            // value wins. The value itself isn't checked here.
            o.screenOptions[arg.substr(2)] = screenValue ? value : "1";
            continue;
        }
        // An empty answer means success and leaves result.error empty for the next round.
        result.error = option->apply(o, value);
        if (!result.ok()) return result;
    }
    // Runs after the loop because "--monkey" may come before the "--autoplay" it needs.
    result.error = checkTogether(o);
    return result;
}

std::string usageText() {
    // Written by hand, not built from the option table, so a new or changed option has to be
    // edited here as well. The adjacent literals join into one string, and each line carries its
    // own newline.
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

// The build can define HEARTH_VERSION; otherwise this returns "dev".
std::string versionText() { return HEARTH_VERSION; }

}  // namespace desktop
