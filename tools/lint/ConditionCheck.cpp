// ConditionCheck: one pass over the parsed object; every reason names the key it is about.
#include "ConditionCheck.h"

#include <algorithm>
#include <set>

#include "JsonText.h"
#include "KivUtils.h"
#include "Player.h"

namespace lint {

namespace {

// An empty indentation makes the writer put the value on one line, so it can be quoted inside a
// reason.
std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// A number written 3.0 counts as whole, while 3.5 and the text "3" do not.
bool isWholeNumber(const Json::Value& v) { return v.isIntegral() || (v.isDouble() && v.isInt64()); }

// The type is tested first because asInt64 throws on values such as text or arrays. A missing
// member arrives as null and is simply out of range.
bool inRange(const Json::Value& v, long long low, long long high) {
    return isWholeNumber(v) && v.asInt64() >= low && v.asInt64() <= high;
}

// Decimal text of a positive integer without leading zeros, as event IDs and date numbers are written.
bool isDecimal(const std::string& text, long long low, long long high) {
    // At most nine digits are let through, so the value fits an int and checkDate may use
    // std::stoi on it later. "0" passes this line and is refused by the callers' lower bound of 1.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    long long n = std::stoll(text);
    return n >= low && n <= high;
}

// Zero, false and empty text are not empty here, so "money" 0 still counts as a test in check.
bool isEmpty(const Json::Value& v) {
    return v.isNull() || ((v.isArray() || v.isObject()) && v.empty());
}

// Checks entries such as "1,2|n|5": years, months and days, each a comma list in which "n" stands
// in place of a number.
void checkDate(const Json::Value& v, std::vector<std::string>& reasons) {
    // Limits for year, month and day, indexed in the order in which the parts stand in an entry.
    static const long long low[3] = {1, 1, 1}, high[3] = {6, 12, 31};
    static const char* part[3] = {"year", "month", "day"};
    for (const Json::Value& entry : v) {
        if (!entry.isString()) {
            reasons.push_back("\"date\" entry " + compact(entry) + " is not text");
            continue;
        }
        std::vector<std::string> parts = KivUtils::split(entry.asString(), "|");
        if (parts.size() != 3) {
            reasons.push_back("\"date\" entry \"" + entry.asString() + "\" does not have three parts Y|M|D");
            continue;
        }
        bool wellFormed = true;
        for (int i = 0; i < 3; ++i)
            for (const std::string& item : KivUtils::split(parts[i], ","))
                if (item != "n" && !isDecimal(item, low[i], high[i])) {
                    reasons.push_back("\"date\" entry \"" + entry.asString() + "\" has " + part[i] + " \"" + item +
                                      "\" outside " + std::to_string(low[i]) + " to " + std::to_string(high[i]));
                    wellFormed = false;
                }
        // Every day named must exist in some month named, or the entry never matches.
        if (!wellFormed) continue;
        // Index 0 is a filler so that months count from 1; February has 29 days, so that date is
        // accepted whatever the year.
        static const int monthLength[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // One fitting pair is enough. "n|2|30,31" is reported because neither day is within 29,
        // while "n|2,3|30" passes through March.
        bool someDay = false;
        for (const std::string& m : KivUtils::split(parts[1], ","))
            for (const std::string& d : KivUtils::split(parts[2], ","))
                if (m == "n" || d == "n" || std::stoi(d) <= monthLength[std::stoi(m)]) someDay = true;
        if (!someDay)
            reasons.push_back("\"date\" entry \"" + entry.asString() + "\" names no day that its months have");
    }
}

// Checks a list of {"ID", "num"} objects. With zeroAllowed "num" may be 0 or more; without it
// negative numbers are fine and zero is refused. One entry can give several reasons, since only an
// entry that is no object is skipped.
void checkPairs(const char* key, const Json::Value& v, long long idLow, long long idHigh, bool zeroAllowed,
                std::vector<std::string>& reasons) {
    for (const Json::Value& entry : v) {
        std::string where = std::string("\"") + key + "\" entry " + compact(entry);
        if (!entry.isObject()) {
            reasons.push_back(where + " is not an object");
            continue;
        }
        for (const std::string& member : entry.getMemberNames())
            if (member != "ID" && member != "num") reasons.push_back(where + " has the unknown key \"" + member + "\"");
        // The entry is const, so looking up an absent "ID" gives null and adds nothing; null fails
        // the range and is reported as needing an ID.
        if (!inRange(entry["ID"], idLow, idHigh))
            reasons.push_back(where + " needs \"ID\" " + std::to_string(idLow) + " to " + std::to_string(idHigh));
        const Json::Value& num = entry["num"];
        if (!isWholeNumber(num) || (zeroAllowed ? num.asInt64() < 0 : num.asInt64() == 0))
            reasons.push_back(where + (zeroAllowed ? " needs \"num\" 0 or more" : " needs a non-zero \"num\""));
    }
}

// "task" entries are alternatives joined by "|"; "else" entries are single IDs.
void checkEventTexts(const char* key, const Json::Value& v, bool alternatives, std::vector<std::string>& reasons) {
    for (const Json::Value& entry : v) {
        bool good = entry.isString();
        if (good) {
            // With alternatives "1402|1411" is checked as two IDs; without them the same text is
            // one item and fails on the "|".
            std::vector<std::string> ids = alternatives ? KivUtils::split(entry.asString(), "|")
                                                        : std::vector<std::string>{entry.asString()};
            for (const std::string& id : ids) good = good && isDecimal(id, 1, 999999999);
        }
        if (!good) reasons.push_back(std::string("\"") + key + "\" entry " + compact(entry) + " is not event ID text");
    }
}

}  // namespace

// The names check accepts in "scene". They are compared exactly, so case and hyphens count.
const std::vector<std::string>& ConditionCheck::sceneNames() {
    static const std::vector<std::string> names = {
        "main",         "execute",     "birthday",    "celebrations",    "out-alley",      "out-lake",
        "out-foxshop",  "out-rabbitbar", "out-church", "out-blackstreet", "out-forestpark", "out-shopping",
        "out-square",   "out-castle"};
    return names;
}

// Returns one reason for each thing wrong, so an empty result means the condition passed. Names
// are appended to scenes without clearing it, and scenes may be null when the caller does not need
// them.
std::vector<std::string> ConditionCheck::check(const std::string& text, std::vector<std::string>* scenes) {
    std::vector<std::string> reasons;
    Json::Value root;
    std::string errors;
    if (!JsonText::read(text, root, JsonText::Rules::Strict, &errors)) {
        // The parser's message can run over several lines; the first is enough for a report.
        std::string first = errors.substr(0, errors.find('\n'));
        reasons.push_back("condition is not JSON (" + first + ")");
        return reasons;
    }
    if (!root.isObject()) {
        reasons.push_back("condition is not a JSON object");
        return reasons;
    }
    static const std::set<std::string> arrays = {"date", "scene", "task", "subject_num", "opinion_num", "else"};
    // Counts the keys that really restrict or mark the event; used after the loop to find
    // conditions that hold nothing.
    int tests = 0;
    for (const std::string& key : root.getMemberNames()) {
        const Json::Value& v = root[key];
        std::string name = "\"" + key + "\"";
        // Null is let through as an empty list. Any other type stops here, because the branches
        // below walk over the entries of v.
        if (arrays.count(key) && !v.isNull() && !v.isArray()) {
            reasons.push_back(name + " is not an array");
            continue;
        }
        if (key == "date") {
            checkDate(v, reasons);
        } else if (key == "scene") {
            const std::vector<std::string>& known = sceneNames();
            for (const Json::Value& entry : v) {
                if (!entry.isString() || std::find(known.begin(), known.end(), entry.asString()) == known.end()) {
                    reasons.push_back("\"scene\" entry " + compact(entry) + " is not a scene the game asks for");
                } else if (scenes) {
                    // Only names the game knows reach the caller, so an unknown scene is reported
                    // once and plays no part in later tests.
                    scenes->push_back(entry.asString());
                }
            }
        } else if (key == "task") {
            checkEventTexts("task", v, true, reasons);
        } else if (key == "else") {
            checkEventTexts("else", v, false, reasons);
        } else if (key == "only") {
            // Any value that is not empty makes the event once-only.
        } else if (key == "opinion_top") {
            if (!inRange(v, 4, 9)) reasons.push_back("\"opinion_top\" " + compact(v) + " is not a person 4 to 9");
        } else if (key == "subject_num") {
            // Here "num" may be zero, while "opinion_num" below refuses it but takes negative
            // values.
            checkPairs("subject_num", v, 1, 18, true, reasons);
            // Six years of three periods a month: no item is ever taken more often.
            for (const Json::Value& entry : v)
                if (entry.isObject() && isWholeNumber(entry["num"]) && entry["num"].asInt64() > 6 * 12 * 3)
                    reasons.push_back("\"subject_num\" entry " + compact(entry) + " asks for more periods than a game has (216)");
        } else if (key == "opinion_num") {
            checkPairs("opinion_num", v, 4, 9, false, reasons);
        } else if (key == "money") {
            if (!inRange(v, 0, 2147483647LL)) reasons.push_back("\"money\" " + compact(v) + " is not a gold amount");
        } else if (key == "attribute") {
            if (!v.isObject()) {
                reasons.push_back("\"attribute\" is not an object");
                continue;
            }
            const std::vector<std::string>& keys = Player::attributeKeys();
            for (const std::string& attribute : v.getMemberNames()) {
                // An unknown attribute is reported by name alone; its value is not looked at.
                if (std::find(keys.begin(), keys.end(), attribute) == keys.end())
                    reasons.push_back("\"attribute\" names the unknown attribute \"" + attribute + "\"");
                else if (!inRange(v[attribute], -999, 999))
                    reasons.push_back("\"attribute\" \"" + attribute + "\" " + compact(v[attribute]) +
                                      " is not a whole number -999 to 999");
            }
        } else if (key == "subject_id") {
            // The set is not a plain range: 9 is left out and 23 stands apart from the rest.
            static const std::set<long long> subjects = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23};
            if (!isWholeNumber(v) || !subjects.count(v.asInt64()))
                reasons.push_back("\"subject_id\" " + compact(v) + " is not a subject number a day can carry");
        } else if (key == "priority") {
            if (!inRange(v, 0, 99999)) reasons.push_back("\"priority\" " + compact(v) + " is not 0 to 99999");
            continue;  // not a test
        } else {
            reasons.push_back("unknown key " + name);
            continue;
        }
        // A known key with a bad value still counts, since its own reason has been given; an empty
        // array or null does not.
        if (!isEmpty(v)) ++tests;
    }
    // {"priority": 5} and {"date": []} both end here with no tests. When other reasons exist this
    // one is held back, since they already explain the trouble.
    if (tests == 0 && reasons.empty()) reasons.push_back("condition has no tests, so it never fires");
    return reasons;
}

// Looks for "task" entries that can never be fulfilled because each event they name is ruled out.
// Works on the same text as check, and needs the event's own ID to recognise a condition that
// waits for itself.
std::vector<std::string> ConditionCheck::contradictions(const std::string& text, int eventId) {
    std::vector<std::string> reasons;
    Json::Value root;
    // Text that is no JSON object gives no reasons here, because check reports it.
    if (!JsonText::read(text, root) || !root.isObject()) return reasons;
    const std::string self = std::to_string(eventId);
    // Events that must not have been seen when this one fires.
    std::set<std::string> unseen;
    if (root["else"].isArray())
        for (const Json::Value& entry : root["else"])
            if (entry.isString()) unseen.insert(entry.asString());
    if (!isEmpty(root["only"])) unseen.insert(self);
    if (!root["task"].isArray()) return reasons;
    for (const Json::Value& entry : root["task"]) {
        if (!entry.isString()) continue;
        std::vector<std::string> ids = KivUtils::split(entry.asString(), "|");
        bool possible = false;
        // One usable alternative saves the entry. For event 7 with "else" ["5"], the entry "5|8"
        // is possible through 8, while "5|7" is not: 5 is forbidden and 7 is the event itself.
        for (const std::string& id : ids) possible = possible || (id != self && !unseen.count(id));
        if (!possible)
            reasons.push_back("\"task\" entry \"" + entry.asString() + "\" can never be seen before this event" +
                              (std::find(ids.begin(), ids.end(), self) != ids.end() ? " (it names the event itself)"
                                                                                      : " (\"else\" or \"only\" forbids it)"));
    }
    return reasons;
}

}  // namespace lint
