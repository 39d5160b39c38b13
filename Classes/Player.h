// The game's state in memory: the daughter's calendar, identity, attributes, relationships,
// wardrobe and progress, plus the values shared by every game (gold, clothes, tasks, album).
// Depends on the engine's Dictionary, Value, RefCounted and KeyValueStore; saving is PlayerSave.cpp.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "PlayerSettings.h"
#include "eng/Dictionary.h"
#include "eng/KeyValueStore.h"
#include "eng/Ref.h"
#include "eng/Value.h"

// Every number kept in the dictionaries and arrays below is a decimal text.
class Player : public eng::RefCounted {
public:
    // Loads the lasting values from `store` when it holds a save ("playerInfo"), otherwise sets
    // their very-first-start values. No game is started here.
    explicit Player(eng::KeyValueStore& store = eng::KeyValueStore::instance());

    // --- rules ---
    void newWorld();
    void newGameStart();
    void bloodType();
    void setConstellation();
    int getAgeGroup() const;
    bool isIll() const;
    // Applies a resolved reward dictionary (decimal or empty texts) to the attributes,
    // relationships and gold.
    void mergeRewardValues(const eng::Dictionary& reward);
    void addGoldNum(int n);

    // --- shopping and dressing (PlayerDressing.cpp); `names` is "AttributeName.plist", whose keys
    //     other than "goldChange" are the attributes an article or clothes can change ---
    // Food or goods: each attribute the reward sets moves by it, kept within 0..999.
    void changeAtt(const eng::Dictionary& reward, const eng::Dictionary& names);
    // Clothes bought and worn at once: each attribute moves by new bonus - old bonus, unbounded;
    // changeDisplayDict is left holding the differences and "nowDressing" the new number.
    void wearBoughtClothes(const std::string& number, const eng::Dictionary& newReward,
                           const eng::Dictionary& oldReward, const eng::Dictionary& names);
    // Clothes put on in the wardrobe: the same differences, kept within 0..999 as whole numbers.
    void changeAttribute(const std::string& number, const eng::Dictionary& newReward,
                         const eng::Dictionary& oldReward, const eng::Dictionary& names);

    // --- persistence (PlayerSave.cpp) ---
    // Writes the game into `slot`, replacing whatever the slot held, and flushes the store. False
    // when the flush failed: the changes stay pending and the next save writes them all;
    // saveFailureMessage() says why for the player.
    bool saveProfile(int slot);
    // A save the player chose on the save screen: like saveProfile, but when it cannot be written
    // its changes are taken back, so that the slot keeps what it held.
    bool saveChosenSlot(int slot);
    // "Could not save: the disk is full" and the like, for the last save that failed; the static
    // one for a flush of the store that failed with `problem` (the store's words, "" when unknown).
    std::string saveFailureMessage() const;
    static std::string saveFailureMessage(const std::string& problem);
    void loadModelProfile(int slot);
    void loadForeverProfile();
    // name + "_" + fileID, the key of a per-slot value.
    std::string saveUnForeverDataWithFileID(const std::string& name) const;
    void saveClassDic();
    void loadClassDic();
    void saveStoreDict();
    void loadStoreDict();
    void saveImageDict();
    void loadImageDict();

    eng::KeyValueStore& store() const { return store_; }
    // Heard after every save that was written, with its slot (the save screen's pictures follow it).
    std::function<void(int slot)> onSaveWritten;

    // --- per game (saved in the game's slot) ---
    int years = 0;
    int months = 0;
    int days = 0;                  // day of the month
    int age = 0;                   // years
    int birth_months = 0;          // 1..12
    int birth_days = 0;
    std::string call;              // how she addresses her father
    std::string name;
    std::string constellation;     // star sign
    std::string bloodtype;         // "A", "B", "O" or "AB"
    eng::Dictionary dataDict;      // attribute and body-measure key -> decimal text
    eng::Dictionary opinionDict;   // relationship key -> decimal text
    eng::Dictionary nowDressingDict;  // "eyeColor", "hairColor", "nowDressing"
    eng::Dictionary classDic;      // schedule item key -> array [level, periods done]
    std::vector<std::string> eventArray;     // event IDs already seen
    std::vector<std::string> dayEventArray;  // happenings of this month already shown
    int lastShowTVDate = 0;        // `months` of the last rewarded video
    eng::Dictionary helpDict;      // per-game stamps and flags
    eng::Dictionary storeDict;     // "storeYear", "storeMonth", arrays "foods", "things", "clothes"
    eng::Dictionary mThingsDic;    // mystical goods key -> "1" while for sale

    // --- transient (never saved) ---
    int fileID = 0;                // save slot of the game in memory
    eng::Dictionary monthChangeDict;    // attribute key -> change accumulated this month
    eng::Dictionary changeDisplayDict;  // attribute key -> change the home screen shows next
    int nowSubjectID = 0;          // class or job of the passing day, 0 otherwise
    int storeOrigin = 0;           // 0 the home screen, 1 a story event
    int outingCount = 0;           // places visited in the current free-time block
    int currentPlace = 0;          // number of the place being visited
    int holidayKind = 0;           // 1 spring festival, 2 national day
    int contestKind = 0;           // the tag of the chosen contest's button
    int monthStartGold = -1;       // the purse on the month's first day, -1 before it

    // --- lasting (shared by every game and slot) ---
    std::string gameVersion;
    int gold = 0;
    bool isMusicOn = true;
    bool isEffectOn = true;
    PlayerSettings settings;       // the volumes; written the moment they change
    static constexpr const char* kOpeningSeenKey = "Hearth_openingSeen";
    static constexpr const char* kGuideDoneKey = "Hearth_guideDone";
    bool openingSeen = false;      // the prologue was played to its end once: later games may skip it
    bool guideDone = false;        // the first month's guide was followed or skipped once
    std::vector<std::string> clothesArray;  // numbers of the clothes owned
    eng::Dictionary _TaskDic;      // task number "1".."40" -> state, "0" not done
    eng::Dictionary imageDict;     // album: "event", "holiday", "end" -> arrays of picture numbers

    // The attribute keys of dataDict in the order a new game writes them, and the relationship
    // keys of opinionDict.
    static const std::vector<std::string>& attributeKeys();
    static const std::vector<std::string>& relationshipKeys();
    // "height", "weight", "bust", "waist" and "hips": kept with their tenths.
    static bool isBodyMeasure(const std::string& key);
    // The attributes the ending table bounds, in the order of its columns: attributeKeys() but the
    // body measures and magic_value.
    static const std::vector<std::string>& endingAttributeKeys();
    // Position of an attribute (or "goldChange") in the icon pictures "att%d_1.png" /
    // "att%d_2.png"; 0 when it has none.
    static int iconNumber(const std::string& key);

    // A schedule item's entry in classDic is [level, periods done at that level]: its level, 0
    // when it has none (locked), and its periods, 0 when not recorded.
    int levelOf(const std::string& key) const;
    int periodsOf(const std::string& key) const;
    // Whether the event of this number has been seen (it stands in eventArray).
    bool hasSeenEvent(long long eventID) const;
    // Adds the event to eventArray unless it stands there already.
    void noteEventSeen(long long eventID);

    // Sets a lasting flag and writes it at once, so that it holds even if no save follows.
    void rememberOpeningSeen();
    void rememberGuideDone();

private:
    eng::KeyValueStore& store_;
    bool saveFailureLogged_ = false;  // the current streak of failed saves was logged
    bool chosenSave_ = false;         // saveChosenSlot is saving
    // The keys the last save of each slot wrote, while the store's contents are those it saw:
    // the next save of the slot removes those it does not write again, without asking every key.
    struct SlotWrites {
        uint64_t generation = 0;
        std::unordered_set<std::string> keys;
    };
    std::map<int, SlotWrites> slotWrites_;
};
