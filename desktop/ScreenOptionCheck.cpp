// Option ranges of the screens opened by name. Depends on the game's tables (GameManager), the
// screens' own constants and catalogues, and the strategy names of the automatic player.
#include "ScreenOptionCheck.h"

#include <algorithm>
#include <set>
#include <vector>

#include "AutoplayStrategy.h"
#include "GameManager.h"
#include "KivUtils.h"
#include "LoadLayer.h"
#include "PhotoAlbumLayer.h"
#include "PlaceLayer.h"
#include "ScheduleLayer.h"
#include "eng/PropertyList.h"

namespace desktop {

namespace {

// Separates the names by ", " and puts `last` before the final one: three names a, b, c give "a, b
// or c". A single name stands alone, because i == 0 is tested before the test for the last
// position; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& names, const std::string& last = " or ") {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    return text;
}

// "1 to 40" for a run without gaps, else every value.
std::string rangeText(std::vector<int> values) {
    // Must come before front() and back() below, which are undefined on an empty vector.
    if (values.empty()) return "none (the table is empty)";
    // unique() drops only equal neighbours, so the sort has to come first. The gap test after it
    // counts on distinct values.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // Sorted distinct values have no gap exactly when their span equals their count: 1, 2, 3 gives
    // 3 - 1 + 1 = 3 and prints "1 to 3"; 1, 2, 4 gives 4 against 3 values and prints "1, 2 or 4".
    if (values.back() - values.front() + 1 == static_cast<int>(values.size()))
        return values.size() == 1 ? std::to_string(values.front())
                                  : std::to_string(values.front()) + " to " + std::to_string(values.back());
    std::vector<std::string> texts;
    for (int v : values) texts.push_back(std::to_string(v));
    return joined(texts);
}

// Collected anew from the game manager's ending rows on each call, so those rows must be loaded
// first. A row whose endID is not read as a whole number above 0 is left out; the order of the
// table and any duplicates stay.
std::vector<int> endingNumbers() {
    std::vector<int> numbers;
    for (const eng::Dictionary& row : GameManager::sharedGameManager()->endingRows) {
        int id = 0;
        if (KivUtils::readInt(row.get("endID").asString(), id) && id > 0) numbers.push_back(id);
    }
    return numbers;
}

// Gathers the picture numbers of three property lists, read again on each call. A number found in
// two lists appears twice here, which does not hurt the membership test, and rangeText drops the
// repeat.
std::vector<int> albumPictures() {
    std::vector<int> pictures;
    for (const char* list : {"cg_event.plist", "cg_holiday.plist", "cg_end.plist"}) {
        for (const std::string& text : eng::PropertyList::read(list).asStrings()) {
            int number = 0;
            if (KivUtils::readInt(text, number) && number > 0) pictures.push_back(number);
        }
    }
    return pictures;
}

bool isOneOf(int value, const std::vector<int>& allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// Compares whole texts, case included: "Late" does not match "late", nor "01" the word "1".
bool isOneOf(const std::string& value, const std::vector<std::string>& allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// The common form of a refusal, for example: --tab wants a tab (1 to 3), not "9".
std::string wantedNot(const std::string& option, const std::string& wanted, const std::string& value) {
    return "--" + option + " wants " + wanted + ", not \"" + value + "\"";
}

// A whole number among `allowed`, else the refusal naming them.
std::string checkNumber(const std::string& option, const std::string& value, const std::vector<int>& allowed,
                        const std::string& what) {
    int number = 0;
    // An empty result means accepted, here and in the other checks; callers test it with empty().
    if (KivUtils::readInt(value, number) && isOneOf(number, allowed)) return {};
    return wantedNot(option, what + " (" + rangeText(allowed) + ")", value);
}

std::string checkWord(const std::string& option, const std::string& value, const std::vector<std::string>& allowed) {
    if (isOneOf(value, allowed)) return {};
    return wantedNot(option, joined(allowed), value);
}

// The accepted items come from ScheduleLayer's category keys, but the numbers in the refusal text
// are written out by hand. When the keys change, that text has to be changed with them.
std::string checkPlan(const std::string& value) {
    std::vector<std::string> items;
    for (int category : {ScheduleLayer::kLessons, ScheduleLayer::kJobs, ScheduleLayer::kRest})
        for (const std::string& key : ScheduleLayer::categoryKeys(category)) items.push_back(key);
    const std::vector<std::string> pieces = KivUtils::split(value, ",");
    const std::string wanted = "one to three schedule items separated by commas (lessons 1, 5, 9, 13, 17, 21, 25; "
                               "jobs 29, 30, 32, 34, 36, 38, 40, 42, 44, 46; rest 48, 49, 50)";
    // The count is judged before the items, so "1,5,9,13" is refused for its fourth piece although
    // each number is listed. A repeated item is not refused.
    if (pieces.size() > 3) return wantedNot("plan", wanted, value);
    for (const std::string& piece : pieces)
        if (!isOneOf(piece, items)) return wantedNot("plan", wanted, value) + ": \"" + piece + "\" is no schedule item";
    return {};
}

// The screens that read each option; any other screen would ignore it without a word.
const std::map<std::string, std::vector<std::string>>& readers() {
    // Built once, on the first call. "typed" and "album-all" have no case in checkOne, so for them
    // only the screen is checked. An option that is not in this table is accepted for every
    // screen.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"ending", {"ending"}},
        {"store-origin", {"store"}},
        {"tab", {"store", "wardrobe", "album"}},
        {"popup", {"store", "wardrobe", "album", "title", "save"}},
        {"plan", {"planner", "execute", "summary"}},
        {"panel", {"planner"}},
        {"place", {"place"}},
        {"holiday", {"festival"}},
        {"contest", {"festival"}},
        {"goods", {"mystical"}},
        {"game", {"home", "tasks", "status"}},
        {"home", {"home", "tasks", "status"}},
        {"typed", {"name", "call"}},
        {"album-all", {"album"}},
    };
    return table;
}

// Judges one value, after the caller has ruled out screens that do not read the option. `screen`
// matters only for "popup", and `options` only for "contest", whose value must also agree with
// "holiday".
std::string checkOne(const std::string& screen, const std::string& option, const std::string& value,
                     const std::map<std::string, std::string>& options) {
    if (option == "ending") return checkNumber(option, value, endingNumbers(), "an ending of the table");
    if (option == "store-origin") return checkWord(option, value, {"0", "1"});
    if (option == "tab") return checkNumber(option, value, {1, 2, 3}, "a tab");
    if (option == "popup") {
        if (screen == "store") return checkWord(option, value, {"buy", "refusal", "result"});
        if (screen == "wardrobe") return checkWord(option, value, {"does-not-fit"});
        if (screen == "title") return checkWord(option, value, {"settings", "credits", "quit"});
        if (screen == "save") {
            std::vector<int> slots;
            // Slots count from 0, so the highest one accepted is kSlotCount - 1.
            for (int slot = 0; slot < LoadLayer::kSlotCount; ++slot) slots.push_back(slot);
            return checkNumber(option, value, slots, "a save slot");
        }
        // The album: a picture it holds, or the hint of ending k at 777 + k.
        std::vector<int> pictures = albumPictures();
        int number = 0;
        // How many numbered endings there are, not the highest ending number: the hints are a run
        // of that length. With 20 endings and the base 777, the values 777 to 796 are accepted.
        const size_t endings = endingNumbers().size();
        if (KivUtils::readInt(value, number) &&
            (isOneOf(number, pictures) ||
             (number >= PhotoAlbumLayer::kEndingTagBase &&
              number < PhotoAlbumLayer::kEndingTagBase + static_cast<int>(endings))))
            return {};
        return wantedNot(option, "a picture of the album (" + rangeText(pictures) + ") or the hint of an ending (" +
                                     std::to_string(PhotoAlbumLayer::kEndingTagBase) + " to " +
                                     std::to_string(PhotoAlbumLayer::kEndingTagBase + static_cast<int>(endings) - 1) + ")",
                         value);
    }
    if (option == "plan") return checkPlan(value);
    if (option == "panel") return checkWord(option, value, {"lessons", "jobs", "rest", "locked"});
    if (option == "place") {
        const std::vector<int> places = {PlaceLayer::kInnerCity,     PlaceLayer::kPublicSquare, PlaceLayer::kBusinessStreet,
                                         PlaceLayer::kForestPark,    PlaceLayer::kSkidRow,      PlaceLayer::kChurch,
                                         PlaceLayer::kEnchantedAlley, PlaceLayer::kJungleBar,   PlaceLayer::kGroceryStore,
                                         PlaceLayer::kValleyPond};
        return checkNumber(option, value, places, "a town place");
    }
    if (option == "holiday") return checkNumber(option, value, {1, 2}, "1 (the spring festival) or 2 (the national day)");
    if (option == "contest") {
        // The range comes first, and the clash with the holiday is looked at only when the contest
        // itself is in range. Without a "holiday" option there is no clash; a holiday out of range
        // is refused when its own turn comes.
        std::string fault = checkNumber(option, value, {1, 2, 3}, "a contest of the spring festival");
        auto holiday = options.find("holiday");
        if (fault.empty() && holiday != options.end() && holiday->second == "2")
            fault = "--contest enters a contest of the spring festival, and --holiday 2 is the national day";
        return fault;
    }
    if (option == "goods") {
        // The allowed words are the keys under "things" in the goods list, so a new entry there is
        // accepted without a change here.
        std::vector<std::string> keys = eng::PropertyList::readDictionary("mstore.plist").get("things").asDictionary().keys();
        return checkWord(option, value, keys);
    }
    if (option == "game") return checkWord(option, value, {"late"});
    if (option == "home") return checkWord(option, value, {"ill", "talk", "menu", "settings"});
    // Options without a case above pass with whatever value they have.
    return {};
}

}  // namespace

std::string checkScreenOptions(const std::string& screen, const std::map<std::string, std::string>& options) {
    // The map hands out options in alphabetical order and the first fault ends the check: with a
    // bad "ending" and a bad "tab", only "ending" is reported.
    for (const auto& [option, value] : options) {
        auto readersOf = readers().find(option);
        // The screen is checked before the value. "tab" with the screen "title" gives: --tab is
        // for --open store, --open wardrobe or --open album, not --open title.
        if (readersOf != readers().end() && !isOneOf(screen, readersOf->second)) {
            std::vector<std::string> names;
            for (const std::string& name : readersOf->second) names.push_back("--open " + name);
            return "--" + option + " is for " + joined(names) + ", not --open " + screen;
        }
        std::string fault = checkOne(screen, option, value, options);
        if (!fault.empty()) return fault;
    }
    return {};
}

std::string checkAutoplayStrategy(const std::string& strategy) {
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    if (strategy.rfind("ending:", 0) == 0) {
        // 7 is the length of "ending:", so "ending:12" leaves "12".
        const std::string value = strategy.substr(7);
        int number = 0;
        const std::vector<int> endings = endingNumbers();
        // For this form the ending table alone decides; AutoplayStrategy is not asked.
        if (KivUtils::readInt(value, number) && isOneOf(number, endings)) return {};
        return "--autoplay ending:N wants an ending of the table (" + rangeText(endings) + "), not \"" + value + "\"";
    }
    // The result serves only as a test of whether the name is known; the strategy is not kept.
    if (!AutoplayStrategy::named(strategy, 1)) {
        std::vector<std::string> names = AutoplayStrategy::names();
        return "--autoplay wants a strategy (" + joined(names) + "), not \"" + strategy + "\"";
    }
    return {};
}

}  // namespace desktop
