// One trigger condition, parsed once from its JSON text into the tests it names, and the snapshot
// of the player it is tested against. Counting follows the trigger rules: each key adds to a
// required and a satisfied total; the condition holds when the totals are equal.
// Depends on Player (read only) and JsonCpp (in the source only).
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "eng/Dictionary.h"

class Player;
namespace Json {
class Value;
}

// What every condition of one check is tested against, taken from the player once per check.
struct TriggerState {
    static TriggerState of(const Player& player, const char* scene);

    const char* scene = nullptr;           // null: "scene" keys are ignored
    std::string year, month, day;          // game year (years - 2045), month and day as decimal text
    std::unordered_set<std::string> seen;  // the player's eventArray
    long long opinion[10] = {};            // relationship values of persons 4..9
    long long highestOpinion = 0;          // the highest value in opinionDict
    bool hasOpinions = false;              // opinionDict holds at least one value
    long long gold = 0;
    long long nowSubjectID = 0;
    const eng::Dictionary* dataDict = nullptr;  // attributes; the player's own
    const eng::Dictionary* classDic = nullptr;  // schedule item key -> [level, periods]
};

class EventCondition {
public:
    struct Counts {
        int required = 0;
        int satisfied = 0;
    };

    // Text that does not parse as one JSON object (trailing junk included) gives a condition
    // without keys. Never throws.
    static EventCondition fromText(const std::string& json);

    // The raw totals of the tests, before an empty condition is given its 100.
    Counts counts(const TriggerState& state, const std::string& eventID) const;
    // True when the totals are equal; a condition without tests never holds.
    bool holds(const TriggerState& state, const std::string& eventID) const;
    // "priority" as decimal text, "0" when missing or not a number.
    const std::string& priority() const { return priority_; }

    // The person number's key in opinionDict ("boy1Feel" for 4 ... "girl3Feel" for 9), "" otherwise.
    static const char* personKey(long long person);
    // The classDic key of subject 1..18, "" otherwise.
    static const char* subjectKey(long long subject);

private:
    struct DateEntry {
        bool valid = false;                  // three parts joined by "|"
        std::vector<std::string> parts[3];   // year, month, day lists; "n" matches anything
    };
    struct PeriodTest {
        std::string key;                     // classDic key
        long long periods = 0;
    };
    struct PersonTest {
        int person = 0;
        long long num = 0;
    };
    struct AttributeTest {
        std::string name;
        long long bound = 0;
    };

    static bool dateMatches(const DateEntry& entry, const TriggerState& state);
    // The steps of fromText, each over a group of keys of the parsed object.
    void readWhenAndWhere(const Json::Value& root);
    void readLists(const Json::Value& root);
    void readBounds(const Json::Value& root);

    int broken_ = 0;       // required counts of keys or entries of the wrong shape: never satisfied
    int fixedRequired_ = 0;  // every required count except "scene"
    bool hasDate_ = false;
    std::vector<DateEntry> dates_;
    bool hasScene_ = false;
    std::vector<std::string> scenes_;
    std::vector<std::vector<std::string>> tasks_;  // alternatives of each entry
    bool only_ = false;
    int topPerson_ = 0;    // 0: no "opinion_top" test
    std::vector<PeriodTest> periods_;
    std::vector<PersonTest> persons_;
    std::vector<std::string> unseen_;  // "else"
    bool hasMoney_ = false;
    long long money_ = 0;
    bool hasAttributes_ = false;
    std::vector<AttributeTest> attributes_;
    bool hasSubjectID_ = false;
    long long subjectID_ = 0;
    std::string priority_ = "0";
};
