// The player's rules: the values of a new world and a new game, starting attributes by blood
// type, star sign, age group, illness and applying rewards. Saving and loading: PlayerSave.cpp.
// Depends on the engine's Log and PropertyList (the mystical goods of "mstore.plist").
#include "Player.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "KivUtils.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/TextFormat.h"

namespace {

// Prints six decimals, so 80 is stored as "80.000000"; starting attributes and relationships keep
// this form until something rewrites them.
std::string floatText(double value) { return eng::format("%f", value); }

// Accepts a numeric value as it is and parses anything else as text. Empty or non-numeric text
// yields 0, so an empty reward entry adds nothing.
double floatOf(const eng::Value& v) {
    if (v.isNumber()) return v.asDouble();
    return std::strtod(v.asString().c_str(), nullptr);
}

// The rows below fill these fields by position, so reordering the members without reordering every
// row would silently swap attributes.
struct StartingValues {
    const char* bloodtype;
    int height, weight, bust, waist, hips, physical_power, brains, glamour, temperament,
        proper_pride, morality;
};

// Looked up by the blood type text in bloodType(), so the order of the rows does not matter.
constexpr StartingValues kStartingValues[] = {
    {"A", 142, 39, 50, 38, 51, 80, 50, 50, 60, 36, 64},
    {"B", 140, 42, 48, 39, 52, 86, 52, 90, 56, 20, 26},
    {"O", 146, 40, 52, 40, 56, 70, 96, 54, 92, 28, 20},
    {"AB", 148, 41, 51, 41, 54, 82, 88, 72, 52, 18, 28},
};

// The limit day itself still belongs to the first sign.
struct SignBorder {
    int limit;
    const char* first;
    const char* second;
};

// Index = month - 1: the first sign up to the limit day, the second after it.
constexpr SignBorder kSignBorders[12] = {
    {19, "Capricorn", "Aquarius"}, {18, "Aquarius", "Pisces"},     {20, "Pisces", "Aries"},
    {19, "Aries", "Taurus"},       {20, "Taurus", "Gemini"},       {21, "Gemini", "Cancer"},
    {22, "Cancer", "Leo"},         {22, "Leo", "Virgo"},           {22, "Virgo", "Librae"},
    {23, "Librae", "Scorpius"},    {22, "Scorpius", "Sagitarius"}, {21, "Sagitarius", "Capricorn"},
};

// Items that newGameStart() enters at level 1; those in the next list are entered at level 0,
// which levelOf() reports just like a missing entry.
const char* const kUnlockedItems[] = {"1", "5", "9", "17", "21", "25", "29",
                                      "30", "32", "48", "49", "50", "99"};
const char* const kLockedItems[] = {"13", "34", "36", "38", "40", "42", "44", "46"};

// Builds the [level, periods] pair that levelOf() and periodsOf() read back by index; the periods
// start at "0".
eng::Value itemProgress(const char* level) { return eng::Value(eng::Value::Array{level, "0"}); }

}  // namespace

const std::vector<std::string>& Player::attributeKeys() {
    static const std::vector<std::string> keys = {
        "height",      "weight",     "bust",         "waist",          "hips",
        "physical_power", "brains",  "force",        "magic",          "glamour",
        "temperament", "proper_pride", "morality",   "feel",           "thoughtfulness",
        "popularity",  "sin",        "magic_value",  "tired"};
    return keys;
}

const std::vector<std::string>& Player::endingAttributeKeys() {
    static const std::vector<std::string> keys = {"tired",       "brains",  "physical_power", "force",  "proper_pride",
                                                  "magic",       "feel",    "glamour",        "thoughtfulness",
                                                  "temperament", "sin",     "morality",       "popularity"};
    return keys;
}

// The array position plus one is the icon number: "physical_power" gives 1 and "goldChange" gives
// 15. Inserting a key in the middle would shift the pictures of all later ones.
int Player::iconNumber(const std::string& key) {
    static const char* const order[] = {"physical_power", "brains",     "force",       "magic", "glamour",
                                        "temperament",    "morality",   "proper_pride", "feel",  "thoughtfulness",
                                        "sin",            "popularity", "magic_value", "tired", "goldChange"};
    for (int i = 0; i < static_cast<int>(sizeof order / sizeof order[0]); ++i) {
        if (key == order[i]) return i + 1;
    }
    return 0;
}

int Player::levelOf(const std::string& key) const {
    const eng::Value::Array& progress = classDic.get(key).asArray();
    return progress.empty() ? 0 : progress[0].asInt();
}

// Needs two elements, since the periods stand second; a shorter or empty array counts as no
// periods done.
int Player::periodsOf(const std::string& key) const {
    const eng::Value::Array& progress = classDic.get(key).asArray();
    return progress.size() < 2 ? 0 : progress[1].asInt();
}

// IDs are compared as decimal text, so an entry written in another form, such as "07" for 7, would
// not match.
bool Player::hasSeenEvent(long long eventID) const {
    const std::string id = std::to_string(eventID);
    return std::find(eventArray.begin(), eventArray.end(), id) != eventArray.end();
}

void Player::noteEventSeen(long long eventID) {
    if (!hasSeenEvent(eventID)) eventArray.push_back(std::to_string(eventID));
}

const std::vector<std::string>& Player::relationshipKeys() {
    static const std::vector<std::string> keys = {"girl1Feel", "girl2Feel", "girl3Feel",
                                                  "boy1Feel",  "boy2Feel",  "boy3Feel"};
    return keys;
}

// With a save, the lasting values come from the store. Without one, newWorld() sets them first and
// only the two flags are then read from their own keys.
Player::Player(eng::KeyValueStore& store) : settings(store), store_(store) {
    if (store_.getBool("playerInfo")) {
        loadForeverProfile();
    } else {
        newWorld();
        // Written the moment they are earned, before any save may have set "playerInfo".
        openingSeen = store_.getBool(kOpeningSeenKey);
        guideDone = store_.getBool(kGuideDoneKey);
    }
}

// Sets only values shared by all games; the calendar, attributes and schedule progress are left to
// newGameStart().
void Player::newWorld() {
    gameVersion = "1.0";
    gold = 8888;
    isMusicOn = true;
    isEffectOn = true;
    clothesArray = {"0", "1", "4", "7", "10"};
    _TaskDic.clear();
    // Tasks are numbered from 1 to 40 inclusive, each starting as "0".
    for (int task = 1; task <= 40; ++task) _TaskDic.set(std::to_string(task), eng::Value("0"));
    imageDict.clear();
    for (const char* list : {"event", "holiday", "end"}) {
        imageDict.set(list, eng::Value(eng::Value::Array{}));
    }
}

// Resets one game's state while leaving gold, owned clothes, tasks and album alone. The order
// matters: the birth date is set before setConstellation() reads it, and dataDict and opinionDict
// are emptied before bloodType() fills them.
void Player::newGameStart() {
    age = 12;
    years = 2046;
    months = 1;
    days = 1;
    call.clear();
    name.clear();
    storeOrigin = 0;
    birth_months = 10;
    birth_days = 1;
    // With the 1st of October set just above, this gives "Librae", as day 1 is within that month's
    // limit of 23.
    setConstellation();
    dataDict = eng::Dictionary();
    opinionDict = eng::Dictionary();
    nowDressingDict = eng::Dictionary();
    classDic = eng::Dictionary();
    dayEventArray.clear();
    eventArray.clear();
    helpDict = eng::Dictionary();
    storeDict = eng::Dictionary();
    mThingsDic = eng::Dictionary();
    bloodtype = "A";
    bloodType();
    monthChangeDict = eng::Dictionary();
    changeDisplayDict = eng::Dictionary();
    monthStartGold = -1;
    for (const char* item : kUnlockedItems) classDic.set(item, itemProgress("1"));
    for (const char* item : kLockedItems) classDic.set(item, itemProgress("0"));
    nowDressingDict.set("eyeColor", eng::Value("1"));
    nowDressingDict.set("hairColor", eng::Value("1"));
    nowDressingDict.set("nowDressing", eng::Value("0"));
    const eng::Dictionary catalogue = eng::PropertyList::readDictionary("mstore.plist");
    // Only the keys of the catalogue are used here; each good starts as for sale, whatever its
    // entry holds.
    for (const auto& entry : catalogue.get("things").asDictionary()) {
        mThingsDic.set(entry.first, eng::Value("1"));
    }
    // Months count from 1, so 0 equals no calendar month.
    lastShowTVDate = 0;
}

// Rewrites the attributes from the row matching bloodtype. An unknown type keeps the attributes
// and logs a warning, but the relationships go back to zero in either case.
void Player::bloodType() {
    const StartingValues* start = nullptr;
    for (const StartingValues& row : kStartingValues) {
        if (bloodtype == row.bloodtype) start = &row;
    }
    if (start) {
        // Zeroing every key first gives the attributes outside the table, such as "force", "magic"
        // and "tired", an entry too. mergeRewardValues() only changes keys already present, so a
        // missing one could never receive a reward.
        for (const std::string& key : attributeKeys()) dataDict.set(key, eng::Value(floatText(0)));
        const std::pair<const char*, int> values[] = {
            {"height", start->height},
            {"weight", start->weight},
            {"bust", start->bust},
            {"waist", start->waist},
            {"hips", start->hips},
            {"physical_power", start->physical_power},
            {"brains", start->brains},
            {"glamour", start->glamour},
            {"temperament", start->temperament},
            {"proper_pride", start->proper_pride},
            {"morality", start->morality},
        };
        for (const auto& [key, value] : values) dataDict.set(key, eng::Value(floatText(value)));
    } else {
        eng::logWarningf("Player::bloodType: unknown blood type \"%s\", attributes left as they are",
                  bloodtype.c_str());
    }
    for (const std::string& key : relationshipKeys()) opinionDict.set(key, eng::Value(floatText(0)));
}

// Needs birth_months and birth_days set beforehand. A month outside 1..12 would index past the
// table, so it ends early with "Unknown".
void Player::setConstellation() {
    if (birth_months < 1 || birth_months > 12) {
        constellation = "Unknown";
        return;
    }
    const SignBorder& border = kSignBorders[birth_months - 1];
    // For March the limit is 20: day 20 gives "Pisces", day 21 "Aries". A day below 1 takes the
    // second sign.
    constellation = (birth_days >= 1 && birth_days <= border.limit) ? border.first : border.second;
}

// Ages up to 13 are group 1, 14 and 15 are group 2, and 16 upwards is group 3.
int Player::getAgeGroup() const {
    if (age <= 13) return 1;
    if (age <= 15) return 2;
    return 3;
}

// The comparison is strict: tiredness equal to physical power is not yet illness. A new game with
// type "A" compares 80 with 0.
bool Player::isIll() const {
    return floatOf(dataDict.get("physical_power")) < floatOf(dataDict.get("tired"));
}

// Walks the player's own keys, not the reward's, so reward keys unknown to dataDict and
// opinionDict are ignored, apart from "goldChange". The values are changed in place and no key is
// added during the loops.
void Player::mergeRewardValues(const eng::Dictionary& reward) {
    // Attributes the reward does not mention pass through the clamping and formatting below as
    // well, so every merge leaves the whole dictionary in range.
    for (auto& [key, value] : dataDict) {
        std::string text = value.asString();
        if (const eng::Value* change = reward.find(key)) {
            const std::string r = change->asString();
            if (!r.empty()) {
                // The sum is made in floating point before any rounding: "142.3" with a reward of
                // "0.4" becomes "142.700000", which the body branch stores as "142.7".
                text = floatText(std::strtod(r.c_str(), nullptr) + floatOf(value));
                eng::logf(">>>>>value = %s", r.c_str());
            }
        }
        if (isBodyMeasure(key)) {
            // The body grows by tenths each month: a merge must not wipe that growth.
            double measure = std::strtod(text.c_str(), nullptr);
            if (measure < 0) measure = 0;
            if (measure > 999) measure = 999;
            value = eng::Value(eng::format("%.1f", measure));
            continue;
        }
        // All other attributes are stored as whole numbers within 0..999: 990 with a reward of 20
        // ends at "999".
        long long whole = KivUtils::leadingInteger(text);
        if (whole < 0) whole = 0;
        if (whole > 999) whole = 999;
        value = eng::Value(std::to_string(whole));
    }
    // Relationships have no bounds here, so they may go negative, and they keep their six
    // decimals.
    for (auto& [key, value] : opinionDict) {
        if (const eng::Value* change = reward.find(key)) {
            value = eng::Value(floatText(floatOf(*change) + floatOf(value)));
        }
    }
    if (const eng::Value* change = reward.find("goldChange")) {
        long long n = KivUtils::leadingInteger(change->asString());
        // Clamped while still a long long, because the cast to int further down would otherwise
        // change an oversized amount.
        if (n > INT_MAX) n = INT_MAX;
        if (n < INT_MIN) n = INT_MIN;
        // A loss takes at most what the purse holds: gold never goes below 0.
        if (n < 0 && -n > gold) n = gold > 0 ? -static_cast<long long>(gold) : 0;
        addGoldNum(static_cast<int>(n));
    }
}

// Decides in mergeRewardValues() which attributes keep one decimal instead of becoming whole
// numbers.
bool Player::isBodyMeasure(const std::string& key) {
    return key == "height" || key == "weight" || key == "bust" || key == "waist" || key == "hips";
}

// Does not stop at 0: a negative n larger than the purse leaves gold negative. The floor at 0 is
// applied in mergeRewardValues(), so a direct caller must check the price first if debt is not
// wanted.
void Player::addGoldNum(int n) {
    // Unbounded by the rules; only kept inside the int range so the sum stays defined.
    long long sum = static_cast<long long>(gold) + n;
    if (sum > INT_MAX) sum = INT_MAX;
    if (sum < INT_MIN) sum = INT_MIN;
    gold = static_cast<int>(sum);
}
