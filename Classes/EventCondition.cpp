// Parsing a trigger condition into its tests, and counting them against a player snapshot.
// JsonCpp throws on member access of the wrong type, so every value's type is checked before it
// is read; a key or entry of the wrong shape counts as required and never satisfied.
// Depends on Player and JsonCpp.
#include "EventCondition.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "JsonText.h"
#include "Player.h"

namespace {

// Turns a trigger condition's JSON into lists of tests and compares them with a snapshot of the
// player. fromText runs three readers, which fill the lists and two running totals, and then folds
// those into one required count. TriggerState::of collects the player's values beforehand, so many
// conditions can share one snapshot. counts tallies what that snapshot satisfies, adding the scene
// requirement only there, and holds compares the two totals.
std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A JSON number as an integer (a fraction truncated); false for any other type.
bool numberOf(const Json::Value& v, long long& out) {
    if (v.isInt64()) {
        // One above the lowest, so that every bound can be negated.
        out = std::max<long long>(v.asInt64(), LLONG_MIN + 1);
        return true;
    }
    // Only numbers above the signed 64-bit range get this far, as smaller ones pass isInt64; they
    // are capped at the largest value.
    if (v.isUInt64()) {
        out = LLONG_MAX;
        return true;
    }
    if (v.isDouble()) {
        double d = v.asDouble();
        if (std::isnan(d)) return false;
        // Casting a double outside the range of long long is undefined, so both ends are capped
        // first, at 9.2e18, just under 2^63. In between, 2.7 gives 2 and -2.7 gives -2.
        if (d >= 9.2e18) out = LLONG_MAX;
        else if (d <= -9.2e18) out = LLONG_MIN + 1;
        else out = static_cast<long long>(std::trunc(d));
        return true;
    }
    return false;
}

// JsonCpp's empty() is true for null, [] and {}, so a key holding one of these counts as absent
// and adds no test; 0, false and "" are still present. `object` must be an object or null, which
// fromText checks first.
const Json::Value* member(const Json::Value& object, const char* key) {
    const Json::Value* v = object.find(key, key + std::strlen(key));
    return (v && !v->empty()) ? v : nullptr;
}

bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// One text in a part's list, or "n" among them.
bool partMatches(const std::vector<std::string>& part, const std::string& text) {
    // The comparison is between texts: the list 1,2 matches "2", but an entry written "02" would
    // not.
    for (const std::string& item : part) {
        if (item == "n" || item == text) return true;
    }
    return false;
}

// Stored texts such as "12.5" count by their integer part; a missing key counts as 0.
long long storedInt(const eng::Dictionary& dict, const std::string& key) { return dict.get(key).asInt64(); }

Json::Value parseObject(const std::string& text) {
    Json::Value root;
    JsonText::read(text, root, JsonText::Rules::Whole);
    return root.isObject() ? root : Json::Value();
}

}  // namespace

TriggerState TriggerState::of(const Player& player, const char* scene) {
    TriggerState s;
    s.scene = scene;
    // A player year of 2047 becomes "2", the form in which a date entry's year part is compared.
    s.year = std::to_string(static_cast<long long>(player.years) - 2045);
    s.month = std::to_string(player.months);
    s.day = std::to_string(player.days);
    s.seen.insert(player.eventArray.begin(), player.eventArray.end());
    for (int person = 4; person <= 9; ++person) s.opinion[person] = storedInt(player.opinionDict, EventCondition::personKey(person));
    for (const auto& entry : player.opinionDict) {
        long long v = entry.second.asInt64();
        // The first value is taken as it is, so relationships of -5 and -2 give a highest of -2
        // and not 0. The loop covers the whole dictionary, not just persons 4 to 9.
        s.highestOpinion = s.hasOpinions ? std::max(s.highestOpinion, v) : v;
        s.hasOpinions = true;
    }
    s.gold = player.gold;
    s.nowSubjectID = player.nowSubjectID;
    // Borrowed pointers: the player must outlive the snapshot, and later changes to these two
    // dictionaries show through it, unlike the values copied above.
    s.dataDict = &player.dataDict;
    s.classDic = &player.classDic;
    return s;
}

const char* EventCondition::personKey(long long person) {
    static const char* const keys[] = {"boy1Feel", "boy2Feel", "boy3Feel", "girl1Feel", "girl2Feel", "girl3Feel"};
    return (person >= 4 && person <= 9) ? keys[person - 4] : "";
}

// The order differs from EndLayer's table: here 11 is "32" and 12 is "34", there the reverse, so
// the two can't be merged. Callers detect a number out of range by the empty text.
const char* EventCondition::subjectKey(long long subject) {
    static const char* const keys[] = {"1",  "5",  "9",  "13", "17", "21", "25", "29", "48",
                                       "30", "32", "34", "36", "38", "40", "42", "44", "46"};
    return (subject >= 1 && subject <= 18) ? keys[subject - 1] : "";
}

EventCondition EventCondition::fromText(const std::string& json) {
    EventCondition c;
    const Json::Value root = parseObject(json);
    if (!root.isObject()) return c;
    c.readWhenAndWhere(root);
    c.readLists(root);
    c.readBounds(root);
    // Has to follow the readers, since it takes its counts from the lists they fill. With two
    // "task" entries and a "money" number, the 1 already counted for money grows to 3.
    c.fixedRequired_ += c.broken_ + static_cast<int>(c.tasks_.size() + c.periods_.size() + c.persons_.size() +
                                                      c.unseen_.size());
    return c;
}

// "date" (each entry year|month|day lists) and "scene".
void EventCondition::readWhenAndWhere(const Json::Value& root) {
    if (const Json::Value* v = member(root, "date")) {
        hasDate_ = true;
        fixedRequired_ += 1;
        if (v->isArray()) {
            for (Json::ArrayIndex i = 0; i < v->size(); ++i) {
                DateEntry entry;
                const Json::Value& text = (*v)[i];
                if (text.isString()) {
                    std::vector<std::string> parts = splitKeepingEmpty(text.asString(), '|');
                    // An entry without exactly three parts is still stored, but stays invalid and
                    // matches no day. "1,2|n|5" matches day 5 of any month in years 1 and 2.
                    if (parts.size() == 3) {
                        entry.valid = true;
                        for (int p = 0; p < 3; ++p) entry.parts[p] = splitKeepingEmpty(parts[p], ',');
                    }
                }
                dates_.push_back(std::move(entry));
            }
        }
    }
    if (const Json::Value* v = member(root, "scene")) {
        // The requirement isn't added to fixedRequired_ because it depends on whether the check
        // names a scene; counts adds it then.
        hasScene_ = true;
        if (v->isArray()) {
            for (Json::ArrayIndex i = 0; i < v->size(); ++i) {
                if ((*v)[i].isString()) scenes_.push_back((*v)[i].asString());
            }
        }
    }
}

// The keys whose every entry is a test of its own: "task", "subject_num", "opinion_num", "else".
void EventCondition::readLists(const Json::Value& root) {
    // Arrays of texts: each text kept, every entry that is no text (or no array at all) broken.
    auto readTexts = [this](const Json::Value& v, auto&& keep) {
        if (!v.isArray()) {
            broken_ += 1;
            return;
        }
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
            if (v[i].isString()) keep(v[i].asString());
            else broken_ += 1;
        }
    };
    // Arrays of {"ID": number, "num": number}; `keep` refuses an ID out of range.
    auto readPairs = [this](const Json::Value& v, auto&& keep) {
        if (!v.isArray()) {
            broken_ += 1;
            return;
        }
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
            const Json::Value& entry = v[i];
            long long id = 0, num = 0;
            // The order matters: isMember may only be asked of an object, and `keep` runs last so
            // that it stores a pair only once both numbers are read.
            bool good = entry.isObject() && entry.isMember("ID") && entry.isMember("num") &&
                        numberOf(entry["ID"], id) && numberOf(entry["num"], num) && keep(id, num);
            if (!good) broken_ += 1;
        }
    };
    if (const Json::Value* v = member(root, "task")) {
        // "12|15" becomes one entry with two alternatives and adds one to the required count.
        readTexts(*v, [this](const std::string& task) { tasks_.push_back(splitKeepingEmpty(task, '|')); });
    }
    if (const Json::Value* v = member(root, "subject_num")) {
        readPairs(*v, [this](long long id, long long num) {
            if (!*subjectKey(id)) return false;
            periods_.push_back({subjectKey(id), num});
            return true;
        });
    }
    if (const Json::Value* v = member(root, "opinion_num")) {
        readPairs(*v, [this](long long id, long long num) {
            if (!*personKey(id)) return false;
            // The cast can't lose anything, as personKey has already limited the ID to 4..9;
            // counts relies on the same range to index opinion[].
            persons_.push_back({static_cast<int>(id), num});
            return true;
        });
    }
    if (const Json::Value* v = member(root, "else")) {
        readTexts(*v, [this](const std::string& event) { unseen_.push_back(event); });
    }
}

// The keys that are one test each: "only", "opinion_top", "money", "attribute", "subject_id";
// and "priority", which is no test.
void EventCondition::readBounds(const Json::Value& root) {
    if (member(root, "only")) {
        only_ = true;
        fixedRequired_ += 1;
    }
    if (const Json::Value* v = member(root, "opinion_top")) {
        long long person = 0;
        // A number outside 4..9 is counted as broken, so topPerson_ is either 0 or a valid index
        // into opinion[].
        if (numberOf(*v, person) && *personKey(person)) {
            topPerson_ = static_cast<int>(person);
            fixedRequired_ += 1;
        } else {
            broken_ += 1;
        }
    }
    // A number that must hold: required once, or broken when it is no number.
    auto readNumber = [this, &root](const char* key, long long& out, bool& has) {
        const Json::Value* v = member(root, key);
        if (!v) return;
        if (numberOf(*v, out)) {
            has = true;
            fixedRequired_ += 1;
        } else {
            broken_ += 1;
        }
    };
    readNumber("money", money_, hasMoney_);
    if (const Json::Value* v = member(root, "attribute")) {
        // All attributes together form one test. A single bound that is no number breaks the whole
        // key, and the bounds gathered so far are dropped with the local list.
        bool good = v->isObject();
        std::vector<AttributeTest> tests;
        if (good) {
            for (auto it = v->begin(); it != v->end(); ++it) {
                AttributeTest test;
                test.name = it.name();
                if (!numberOf(*it, test.bound)) good = false;
                tests.push_back(std::move(test));
            }
        }
        if (good) {
            hasAttributes_ = true;
            attributes_ = std::move(tests);
            fixedRequired_ += 1;
        } else {
            broken_ += 1;
        }
    }
    readNumber("subject_id", subjectID_, hasSubjectID_);
    if (const Json::Value* v = member(root, "priority")) {
        long long priority = 0;
        if (numberOf(*v, priority)) priority_ = std::to_string(priority);
    }
}

bool EventCondition::dateMatches(const DateEntry& entry, const TriggerState& state) {
    return entry.valid && partMatches(entry.parts[0], state.year) && partMatches(entry.parts[1], state.month) &&
           partMatches(entry.parts[2], state.day);
}

EventCondition::Counts EventCondition::counts(const TriggerState& state, const std::string& eventID) const {
    Counts n;
    n.required = fixedRequired_;
    if (hasDate_) {
        // Every entry is tried: two matching entries add two.
        for (const DateEntry& entry : dates_) n.satisfied += dateMatches(entry, state) ? 1 : 0;
    }
    // Without a scene in the snapshot the key adds to neither total, so the other tests decide
    // alone.
    if (hasScene_ && state.scene) {
        n.required += 1;
        if (contains(scenes_, state.scene)) n.satisfied += 1;
    }
    for (const std::vector<std::string>& alternatives : tasks_) {
        for (const std::string& id : alternatives) {
            if (state.seen.count(id)) {
                n.satisfied += 1;
                // Stops at the first alternative seen: with both 12 and 15 seen, "12|15" still
                // adds one, matching the one it requires.
                break;
            }
        }
    }
    if (only_ && !state.seen.count(eventID)) n.satisfied += 1;
    if (topPerson_) {
        long long v = state.opinion[topPerson_];
        // A value of 0 doesn't count as top even when nobody stands higher. Ties do count: two
        // persons at 50 both pass.
        if (v != 0 && v >= state.highestOpinion) n.satisfied += 1;
    }
    for (const PeriodTest& test : periods_) {
        long long periods = 0;
        if (const eng::Value* entry = state.classDic ? state.classDic->find(test.key) : nullptr) {
            const eng::Value::Array& pair = entry->asArray();
            if (pair.size() >= 2) periods = pair[1].asInt64();
        }
        // The periods must be equal, not merely reached: 3 fails once she has 4. A subject with no
        // entry counts as 0.
        if (periods == test.periods) n.satisfied += 1;
    }
    for (const PersonTest& test : persons_) {
        long long v = state.opinion[test.person];
        // The sign picks the direction: 30 asks for at least 30, -30 for at most 30. A num of 0
        // meets neither side, so its test stays unsatisfied.
        if ((test.num > 0 && v >= test.num) || (test.num < 0 && v <= -test.num)) n.satisfied += 1;
    }
    for (const std::string& id : unseen_) n.satisfied += state.seen.count(id) ? 0 : 1;
    if (hasMoney_ && money_ <= state.gold) n.satisfied += 1;
    if (hasAttributes_) {
        bool all = true;
        for (const AttributeTest& test : attributes_) {
            // An attribute she lacks reads as 0, so it fails a bound of 5 but meets one of -20,
            // which means at most 20.
            long long v = state.dataDict ? storedInt(*state.dataDict, test.name) : 0;
            // A bound of 0 or less is an upper limit: {"sin": 0} means at most 0.
            bool holds = test.bound > 0 ? v >= test.bound : v <= -test.bound;
            if (!holds) {
                all = false;
                break;
            }
        }
        if (all) n.satisfied += 1;
    }
    if (hasSubjectID_ && subjectID_ == state.nowSubjectID) n.satisfied += 1;
    return n;
}

bool EventCondition::holds(const TriggerState& state, const std::string& eventID) const {
    Counts n = counts(state, eventID);
    // With nothing required, nothing is satisfied either, and 0 == 0 would let the event fire; 100
    // keeps the totals apart. This also covers a condition with only "scene" when the check names
    // none.
    if (n.required == 0) n.required = 100;
    return n.satisfied == n.required;
}
