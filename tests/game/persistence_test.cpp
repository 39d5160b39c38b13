// Saving and loading the player: key names and collection encodings, slots and the lasting
// values they share, a save read back by a fresh process, and a save killed half-way.
#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "KivUtils.h"
#include "Player.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/Random.h"

namespace {

using Texts = std::vector<std::string>;
using eng::Dictionary;
using eng::Value;

Value stockEntry(const char* tag, const char* reward) {
    // An entry of stock is a dictionary of two texts; the numbers in it are kept as strings too.
    return Value(Dictionary{{"tag", tag}, {"reward", reward}});
}

// A game in progress. The two variants differ in every saved field and in the sizes of the
// collections, so a mixture of the two can never pass for either.
void fillGame(Player& p, int variant) {
    // Has to come first: it sets up the full starting collections, and the lines below change
    // single entries in them. Called later, it would overwrite the game built here.
    p.newGameStart();
    const bool second = variant == 1;
    p.years = second ? 2049 : 2047;
    p.months = second ? 11 : 4;
    p.days = second ? 21 : 9;
    p.age = second ? 15 : 13;
    p.birth_months = second ? 2 : 7;
    p.birth_days = second ? 18 : 30;
    // Worked out from the birthday, so month and day must be set before it. For 30 July it gives
    // the "Leo" that the key test expects.
    p.setConstellation();
    p.call = second ? "Papa" : "Father";
    // The second name holds a semicolon and a bar on purpose, to show that such characters pass
    // through a save unharmed.
    p.name = second ? "Lin; the | second" : "Mia";
    p.bloodtype = second ? "AB" : "O";
    p.bloodType();
    p.dataDict.set("brains", Value(second ? "311" : "97"));
    p.dataDict.set("sin", Value(second ? "4.5" : "0"));
    p.opinionDict.set("boy2Feel", Value(second ? "-2.500000" : "7.250000"));
    p.nowDressingDict.set("nowDressing", Value(second ? "10" : "4"));
    p.classDic.set("13", Value(Value::Array{"1", second ? "22" : "3"}));
    p.classDic.set("5", Value(Value::Array{second ? "4" : "2", "40"}));
    // One class more than the first variant, so the stored count differs and a stale count would
    // be noticed.
    if (second) p.classDic.set("77", Value(Value::Array{"1", "0"}));
    p.eventArray = second ? Texts{"101", "102", "114", "2016"} : Texts{"101"};
    p.dayEventArray = second ? Texts{"61901"} : Texts{};
    p.lastShowTVDate = second ? 10 : 3;
    p.helpDict = second ? Dictionary{{"talkYear", "2049"}, {"talkMonth", "11"}, {"rivalry", "1"}}
                        : Dictionary{{"illYear", "2047"}};
    p.mThingsDic = second ? Dictionary{{"3001", "1"}} : Dictionary{{"3001", "1"}, {"3002", "1"}};
    if (second) {
        p.storeDict.set("foods", Value(Value::Array{stockEntry("2", "1002")}));
        // Each variant leaves a different list of stock empty, so loading has to bring back empty
        // lists as well as filled ones.
        p.storeDict.set("things", Value(Value::Array{}));
        p.storeDict.set("clothes", Value(Value::Array{stockEntry("13", "1513"), stockEntry("8", "1508")}));
        p.storeDict.set("storeYear", Value("2049"));
        p.storeDict.set("storeMonth", Value("11"));
    } else {
        p.storeDict.set("foods", Value(Value::Array{stockEntry("1", "1001"), stockEntry("3", "1003")}));
        p.storeDict.set("things", Value(Value::Array{stockEntry("5", "1105")}));
        p.storeDict.set("clothes", Value(Value::Array{}));
        p.storeDict.set("storeYear", Value("2047"));
        p.storeDict.set("storeMonth", Value("4"));
    }
    // Below zero on purpose: the sign must survive saving.
    p.gold = second ? -250 : 4321;
    p.clothesArray = second ? Texts{"0", "1", "4", "7", "10", "13"} : Texts{"0", "1", "4", "7", "10"};
    p._TaskDic.set("3", Value(second ? "2" : "1"));
    p.imageDict.set("event", Value(Value::Array{second ? "17" : "5"}));
    p.isMusicOn = !second;
}

// Every per-game field and the shared gold.
void expectSameGame(const Player& a, const Player& b, const std::string& what) {
    // Expectations that do not stop the test are used throughout, so one run names every field
    // that differs, and `what` tells which case it was.
    EXPECT_EQ(a.years, b.years) << what;
    EXPECT_EQ(a.months, b.months) << what;
    EXPECT_EQ(a.days, b.days) << what;
    EXPECT_EQ(a.age, b.age) << what;
    EXPECT_EQ(a.birth_months, b.birth_months) << what;
    EXPECT_EQ(a.birth_days, b.birth_days) << what;
    EXPECT_EQ(a.call, b.call) << what;
    EXPECT_EQ(a.name, b.name) << what;
    EXPECT_EQ(a.constellation, b.constellation) << what;
    EXPECT_EQ(a.bloodtype, b.bloodtype) << what;
    EXPECT_EQ(a.dataDict, b.dataDict) << what;
    EXPECT_EQ(a.opinionDict, b.opinionDict) << what;
    EXPECT_EQ(a.nowDressingDict, b.nowDressingDict) << what;
    EXPECT_EQ(a.classDic, b.classDic) << what;
    EXPECT_EQ(a.eventArray, b.eventArray) << what;
    EXPECT_EQ(a.dayEventArray, b.dayEventArray) << what;
    EXPECT_EQ(a.lastShowTVDate, b.lastShowTVDate) << what;
    EXPECT_EQ(a.helpDict, b.helpDict) << what;
    EXPECT_EQ(a.storeDict, b.storeDict) << what;
    EXPECT_EQ(a.mThingsDic, b.mThingsDic) << what;
    // Gold belongs to no single slot, but it is compared here too because it is written along with
    // each save.
    EXPECT_EQ(a.gold, b.gold) << what;
}

// Compares the values kept once for all slots. A new Player reads them from its store when it is
// made, with no slot loaded.
void expectSameLasting(const Player& a, const Player& b, const std::string& what) {
    EXPECT_EQ(a.gameVersion, b.gameVersion) << what;
    EXPECT_EQ(a.gold, b.gold) << what;
    EXPECT_EQ(a.isMusicOn, b.isMusicOn) << what;
    EXPECT_EQ(a.isEffectOn, b.isEffectOn) << what;
    EXPECT_EQ(a.clothesArray, b.clothesArray) << what;
    EXPECT_EQ(a._TaskDic, b._TaskDic) << what;
    EXPECT_EQ(a.imageDict, b.imageDict) << what;
}

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any Player is made, so that whatever game data a player looks up comes from
        // the test data.
        eng::Assets::instance().setSearchPaths({std::string(HEARTH_TEST_DATA) + "/player"});
        // Most tests need no file and share this in-memory store. The path below is for those that
        // reopen the store, lock it or let a child process write it.
        store_.open(eng::KeyValueStore::kMemoryPath);
        path_ = guard_.path("persistence.sqlite");
    }
    // The number of changes a save of `variant` writes, over however many flushes it makes.
    // The changes a save of `variant` into `slot` writes over the store as it is now (the store
    // writes only what differs), counted on a copy of its file.
    size_t changesInSave(int slot, int variant) {
        const std::string copy = path_ + ".counting";
        // The file is copied as it lies on disk, so the caller has to close its own store first,
        // as the kill test does. Working on a copy leaves the real slot as it was for the saves
        // that follow.
        std::filesystem::copy_file(path_, copy, std::filesystem::copy_options::overwrite_existing);
        size_t changes = 0;
        {
            eng::KeyValueStore store;
            store.open(copy);
            Player player(store);
            fillGame(player, variant);
            // Installed after the game is filled and just before the save, so that only the save's
            // changes are counted.
            store.setFlushProgress([&changes](size_t, size_t) { ++changes; });
            player.saveProfile(slot);
        }
        // Matches by the beginning of the path, which also catches the side files SQLite may leave
        // next to the database, such as a journal.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(copy).parent_path()))
            if (entry.path().string().rfind(copy, 0) == 0) std::filesystem::remove(entry.path());
        return changes;
    }
    // Saves `variant` into `slot` in a child process that then exits without cleaning up.
    // With `killAt` > 0 the child kills itself once that many changes of the save are written.
    // Returns the child's wait status.
    int saveInChild(int slot, int variant, size_t killAt) {
        pid_t child = fork();
        if (child == 0) {
            // The child opens a store of its own: an SQLite connection must not be carried across
            // a fork.
            eng::KeyValueStore store;
            store.open(path_);
            Player player(store);
            fillGame(player, variant);
            size_t written = 0;
            store.setFlushProgress([killAt, &written](size_t, size_t) {
                // Counting starts at 1, so a killAt of 0 never matches and the save runs to its
                // end. SIGKILL cannot be caught, so the process gets no chance to tidy up.
                if (++written == killAt) kill(getpid(), SIGKILL);
            });
            player.saveProfile(slot);
            // _exit skips destructors and exit handlers, so nothing can be written after the save
            // itself. Code 3 tells the parent that changes were still pending.
            _exit(store.pendingCount() == 0 ? 0 : 3);
        }
        int status = 0;
        // The status is handed back raw; the callers take it apart with the WIF macros, or compare
        // it with 0 for a normal exit with code 0.
        waitpid(child, &status, 0);
        return status;
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    eng::KeyValueStore store_;
    std::string path_;
};

TEST_F(PersistenceTest, PerSlotKeyIsNameUnderscoreSlot) {
    Player player(store_);
    const std::pair<int, const char*> cases[] = {{0, "years_0"}, {2, "years_2"}, {3, "years_3"}};
    for (const auto& [slot, key] : cases) {
        player.fileID = slot;
        EXPECT_EQ(player.saveUnForeverDataWithFileID("years"), key);
    }
    player.fileID = 1;
    // The slot always goes to the very end, even if the name already holds a number.
    EXPECT_EQ(player.saveUnForeverDataWithFileID("classDic_3_key"), "classDic_3_key_1");
}

TEST_F(PersistenceTest, SaveWritesTheDocumentedKeys) {
    Player player(store_);
    // In the keys below the numbers inside a collection are positions, not the game's own
    // identifiers: the class "17" is at position 3 and the class "13" happens to be at 13. The
    // slot sits last in classDic_3_key_2 but before the element in classDic_1_2_0.
    fillGame(player, 0);
    player.imageDict.erase("holiday");  // a missing album list is written as an empty one
    player.saveProfile(2);
    EXPECT_EQ(player.fileID, 2);

    // Integers are read back as their decimal text.
    const std::pair<const char*, const char*> keys[] = {
        {"playerInfo", "true"},
        {"years_2", "2047"},          {"months_2", "4"},             {"days_2", "9"},
        {"age_2", "13"},              {"birth_months_2", "7"},       {"birth_days_2", "30"},
        {"call_2", "Father"},         {"name_2", "Mia"},             {"constellation_2", "Leo"},
        {"bloodtype_2", "O"},         {"lastShowTVDate_2", "3"},
        {"dataDict_2_count", "19"},   {"dataDict_2_0_key", "height"}, {"dataDict_2_0", "146.000000"},
        {"dataDict_2_6_key", "brains"}, {"dataDict_2_6", "97"},
        {"dataDict_2_18_key", "tired"}, {"dataDict_2_18", "0.000000"},
        {"opinionDict_2_count", "6"}, {"opinionDict_2_4_key", "boy2Feel"}, {"opinionDict_2_4", "7.250000"},
        {"nowDressingDict_2_count", "3"}, {"nowDressingDict_2_2_key", "nowDressing"},
        {"nowDressingDict_2_2", "4"},
        {"dayEventArray_2_count", "0"},
        {"eventArray_2_count", "1"},  {"eventArray_2_0", "101"},
        {"helpDict_2_count", "1"},    {"helpDict_2_0_key", "illYear"}, {"helpDict_2_0", "2047"},
        {"mThingsDic_2_count", "2"},  {"mThingsDic_2_1_key", "3002"}, {"mThingsDic_2_1", "1"},
        {"gameVersion", "1.0"},       {"gold", "4321"},
        {"Yelna_isMusicOn", "true"},  {"Yelna_isEffectOn", "true"},
        {"_TaskDic_count", "40"},     {"_TaskDic_2_key", "3"},       {"_TaskDic_2", "1"},
        {"clothesArray_count", "5"},  {"clothesArray_4", "10"},
        {"classDic_count_2", "21"},   {"classDic_0_2_count", "2"},   {"classDic_0_2_0", "1"},
        {"classDic_0_2_1", "0"},      {"classDic_0_key_2", "1"},     {"classDic_3_key_2", "17"},
        {"classDic_1_2_0", "2"},      {"classDic_1_2_1", "40"},      {"classDic_13_key_2", "13"},
        {"classDic_13_2_1", "3"},
        {"storeDict_storeYear_2", "2047"}, {"storeDict_storeMonth_2", "4"},
        {"storeDict_foods_count_2", "2"}, {"storeDict_foods_1_2_count", "2"},
        {"storeDict_foods_1_2_0_key", "tag"}, {"storeDict_foods_1_2_0", "3"},
        {"storeDict_foods_1_2_1_key", "reward"}, {"storeDict_foods_1_2_1", "1003"},
        {"storeDict_things_count_2", "1"}, {"storeDict_things_0_2_1", "1105"},
        {"storeDict_clothes_count_2", "0"},
        {"ImageDict_eventArray_count", "1"}, {"ImageDict_eventArray_0", "5"},
        {"ImageDict_holidayArray_count", "0"}, {"ImageDict_endArray_count", "0"},
    };
    for (const auto& [key, value] : keys) {
        EXPECT_TRUE(store_.contains(key)) << key;
        // Every value is compared as text, whatever kind it was stored as.
        EXPECT_EQ(store_.getString(key), value) << key;
    }
    // Kinds as the store holds them.
    EXPECT_EQ(store_.getInt("classDic_count_2"), 21);
    EXPECT_TRUE(store_.getBool("playerInfo"));
    // Unsuffixed per-slot keys and other slots are not written.
    for (const char* key : {"years", "dataDict_count", "classDic_count", "years_0", "gold_2"}) {
        // No "gold_2": gold is written under one key for all slots.
        EXPECT_FALSE(store_.contains(key)) << key;
    }
    EXPECT_EQ(store_.pendingCount(), 0u);  // flushed
}

TEST_F(PersistenceTest, StoreStampsAndListsWrittenOnlyWhenPresent) {
    Player player(store_);
    player.newGameStart();
    // Of the three stock lists only this one is present, and there are no stamps, so each of the
    // other keys would have to be made up by the save.
    player.storeDict.set("things", Value(Value::Array{stockEntry("9", "1109")}));
    player.saveProfile(1);
    EXPECT_TRUE(store_.contains("storeDict_things_count_1"));
    for (const char* key : {"storeDict_storeYear_1", "storeDict_storeMonth_1", "storeDict_foods_count_1",
                            "storeDict_clothes_count_1"}) {
        EXPECT_FALSE(store_.contains(key)) << key;
    }
    // Reading gives all three lists and empty stamps.
    player.loadModelProfile(1);
    EXPECT_EQ(player.storeDict, (Dictionary{{"foods", Value(Value::Array{})},
                                            {"things", Value(Value::Array{stockEntry("9", "1109")})},
                                            {"clothes", Value(Value::Array{})},
                                            {"storeYear", ""},
                                            {"storeMonth", ""}}));
}

TEST_F(PersistenceTest, CollectionsRoundTripAnyText) {
    const Dictionary dictionary = {{"plain", "1"},    {"spaces", " a b  "}, {"bar", "3|6"},
                                   {"semi", "x;y;"},  {"empty", ""},        {"", "empty key"},
                                   {"unicode", "żółw 猫"}, {"line", "one\rtwo\nthree"}};
    // Each element and each key has an entry of its own in the store. No separator is ever
    // searched for, so empty texts, bars, semicolons and line breaks need no escaping.
    KivUtils::saveDictionary("d", dictionary, store_);
    EXPECT_EQ(KivUtils::loadDictionary("d", store_), dictionary);

    const Texts array = {"", "a|b", "c;d", "  ", "619"};
    KivUtils::saveArray("a", array, store_);
    EXPECT_EQ(KivUtils::loadArray("a", store_), array);
    EXPECT_EQ(store_.getInt("a_count"), 5);
    EXPECT_EQ(store_.getString("a_1"), "a|b");

    // Absent collections read as empty ones.
    EXPECT_TRUE(KivUtils::loadArray("never", store_).empty());
    EXPECT_TRUE(KivUtils::loadDictionary("never", store_).empty());
}

TEST_F(PersistenceTest, ShorterCollectionLeavesOldElementsUnread) {
    KivUtils::saveArray("a", Texts{"1", "2", "3"}, store_);
    KivUtils::saveArray("a", Texts{"9"}, store_);
    EXPECT_EQ(KivUtils::loadArray("a", store_), Texts{"9"});
    // Saving a shorter array writes the new count but does not remove the elements past it;
    // loading stops at the count. Replacing a whole slot does clear such leftovers, which
    // ANewGameSavedIntoASlotReplacesItWhole checks.
    EXPECT_EQ(store_.getString("a_2"), "3");
}

TEST_F(PersistenceTest, DamagedCountStopsAtTheFirstMissingElement) {
    KivUtils::saveArray("a", Texts{"1", "2"}, store_);
    // Trusting this count would mean two billion lookups. Loading has to stop at a_2, the first
    // element that does not exist, and keep the two before it.
    store_.setInt("a_count", 2000000000);
    KivUtils::saveDictionary("d", Dictionary{{"k", "v"}}, store_);
    store_.setInt("d_count", 2000000000);
    eng::LogCapture capture;
    EXPECT_EQ(KivUtils::loadArray("a", store_), (Texts{"1", "2"}));
    EXPECT_EQ(KivUtils::loadDictionary("d", store_), (Dictionary{{"k", "v"}}));
    // One line for the array and one for the dictionary: the damage is reported once, not per
    // missing element.
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(PersistenceTest, LoadSlotRestoresGameAndClearsTransients) {
    Player player(store_);
    fillGame(player, 0);
    player.saveProfile(3);
    // Filled the same way as the saved game but never saved or loaded, so it is an independent
    // picture of what slot 3 should bring back.
    Player expected(store_);
    fillGame(expected, 0);

    fillGame(player, 1);  // a different game in memory, including another month's stock
    // Changes waiting to be applied or shown belong to the game being left, so loading must clear
    // them.
    player.monthChangeDict.set("brains", Value("2.0"));
    player.changeDisplayDict.set("sin", Value("1"));
    player.loadModelProfile(3);

    EXPECT_EQ(player.fileID, 3);
    EXPECT_EQ(player.storeDict.get("storeYear").asString(), "2047");
    EXPECT_EQ(player.storeDict.get("storeMonth").asString(), "4");
    // Memory still holds the -250 of the second variant while the expected game has 4321, so the
    // comparison below would fail on gold alone.
    player.gold = expected.gold;  // the gold in memory is not reloaded (checked below)
    expectSameGame(player, expected, "slot 3");
    EXPECT_TRUE(player.monthChangeDict.empty());
    EXPECT_TRUE(player.changeDisplayDict.empty());
}

TEST_F(PersistenceTest, LoadingKeepsLastingValuesInMemory) {
    Player player(store_);
    fillGame(player, 0);
    player.saveProfile(1);
    // Changed after the save, so the store holds 4321. Reading 77 after loading shows that the
    // lasting values were not fetched again.
    player.gold = 77;
    player.clothesArray.push_back("22");
    player.loadModelProfile(1);
    EXPECT_EQ(player.gold, 77);
    EXPECT_EQ(player.clothesArray.back(), "22");
}

TEST_F(PersistenceTest, NeverWrittenSlotLoadsEmpty) {
    Player player(store_);
    fillGame(player, 1);
    // Puts a game into another slot, so the empty result for slot 2 does not come merely from an
    // empty store.
    player.saveProfile(0);
    player.loadModelProfile(2);
    // Memory held the second variant until now; an unused slot must wipe it and not leave the old
    // values standing.
    EXPECT_EQ(player.years, 0);
    EXPECT_EQ(player.name, "");
    EXPECT_EQ(player.bloodtype, "");
    EXPECT_TRUE(player.dataDict.empty());
    EXPECT_TRUE(player.classDic.empty());
    EXPECT_TRUE(player.eventArray.empty());
    EXPECT_TRUE(player.storeDict.get("foods").asArray().empty());
}

TEST_F(PersistenceTest, GoldSavedWithAnySlotIsSharedByAll) {
    Player player(store_);
    fillGame(player, 0);
    player.saveProfile(0);
    // 4321 - 1000 = 3321, saved along with slot 1 although slot 0 was saved while the gold was
    // still 4321.
    player.addGoldNum(-1000);
    player.saveProfile(1);

    Player fresh(store_);  // the lasting values come from the store, whatever the slot
    EXPECT_EQ(fresh.gold, 3321);
    fresh.loadModelProfile(0);
    // Slot 0 brings back its own date but not the gold of its day.
    EXPECT_EQ(fresh.gold, 3321);
    EXPECT_EQ(fresh.years, 2047);
}

TEST_F(PersistenceTest, AFailedSaveSaysSoAndTheNextSaveWritesItsChangesToo) {
    eng::KeyValueStore store;
    ASSERT_TRUE(store.open(path_));
    Player player(store);
    fillGame(player, 0);
    ASSERT_TRUE(player.saveProfile(1));

    // Another program holds the file: every write fails as it would on a full or read-only disk.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection keeps all others from writing until it ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // One shared value and one slot value are changed, so both kinds have to survive the failed
    // save.
    player.addGoldNum(500);
    player.months = 8;
    {
        eng::LogCapture log;
        EXPECT_FALSE(player.saveProfile(0));  // the automatic save
        EXPECT_TRUE(log.contains("save to slot 0 could not be written (the save file is in use by another program)"));
        EXPECT_EQ(log.levelOf("save to slot 0"), eng::LogLevel::Warning);
    }
    EXPECT_EQ(player.saveFailureMessage(), "Could not save: the save file is in use by another program");
    // The changes are kept for the next flush, not thrown away.
    EXPECT_GT(store.pendingCount(), 0u);
    // Lets go of the lock; without this the next save would fail as well.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The next save, of another slot, gets through and carries slot 0's changes with it.
    player.months = 9;
    ASSERT_TRUE(player.saveProfile(2));
    EXPECT_EQ(store.pendingCount(), 0u);
    // A flush that gets through also clears the message of the one that failed.
    EXPECT_EQ(store.lastFlushProblem(), "");
    store.close();
    // Read by a new store from the file, because the first one could answer from memory.
    eng::KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(path_));
    Player fresh(reopened);
    EXPECT_EQ(fresh.gold, player.gold);
    fresh.loadModelProfile(0);
    EXPECT_EQ(fresh.months, 8);
    fresh.loadModelProfile(2);
    EXPECT_EQ(fresh.months, 9);
    fresh.loadModelProfile(1);
    // Slot 1 still has the month of the first save, so the later saves touched only their own
    // slots.
    EXPECT_EQ(fresh.months, 4);
}

// Every key and value the store holds, as text.
std::map<std::string, std::string> contents(const eng::KeyValueStore& store) {
    std::map<std::string, std::string> all;
    // Reading each value as text makes stores comparable key by key, whatever kinds the values
    // have.
    for (const std::string& key : store.keys()) all[key] = store.getString(key);
    return all;
}

TEST_F(PersistenceTest, ANewGameSavedIntoASlotReplacesItWhole) {
    // The same new game saved into slot 2 over an old game, and into a slot never used: the
    // stores end up alike key for key, slot 1's old game untouched in both.
    auto play = [](eng::KeyValueStore& store, bool oldGameInSlot2) {
        Player player(store);
        // The second variant has stock stamps and longer collections than a new game, which are
        // just the keys that could be left over.
        fillGame(player, 1);  // stock, stamps and longer collections
        player.saveProfile(1);
        if (oldGameInSlot2) player.saveProfile(2);
        // Seeded right before the new game starts, so both runs draw the same values and any
        // difference comes from the old save.
        eng::Random::instance().seed(7);
        player.newGameStart();
        player.name = "New";
        EXPECT_TRUE(player.saveProfile(2));
        return contents(store);
    };
    eng::KeyValueStore fresh;
    fresh.open(eng::KeyValueStore::kMemoryPath);
    const auto overOld = play(store_, true);
    const auto intoUnused = play(fresh, false);
    // This direction finds keys of the old game that outlived the new save; the loop after it
    // finds keys that the new save failed to write.
    for (const auto& [key, value] : overOld) {
        auto other = intoUnused.find(key);
        if (other == intoUnused.end()) ADD_FAILURE() << "an old game's key came back: " << key << " = " << value;
        else EXPECT_EQ(value, other->second) << key;
    }
    for (const auto& [key, value] : intoUnused) EXPECT_TRUE(overOld.count(key)) << "missing " << key;

    Player loaded(store_);
    loaded.loadModelProfile(2);
    EXPECT_EQ(loaded.storeDict.get("storeYear").asString(), "");
    EXPECT_TRUE(loaded.storeDict.get("clothes").asArray().empty()) << "no old stock on load";
    loaded.loadModelProfile(1);
    EXPECT_EQ(loaded.storeDict.get("storeYear").asString(), "2049") << "the other slot keeps its game";
    // Slot 1 was saved from the second variant, which has two pieces of clothing in stock.
    EXPECT_EQ(loaded.storeDict.get("clothes").asArray().size(), 2u);
}

TEST_F(PersistenceTest, AChosenSaveThatFailsLeavesTheSlotAsItHeld) {
    eng::KeyValueStore store;
    ASSERT_TRUE(store.open(path_));
    Player player(store);
    fillGame(player, 0);
    ASSERT_TRUE(player.saveProfile(1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    fillGame(player, 1);
    // Set to 0 so that a failed save into slot 1 can be seen not to move the player to that slot.
    player.fileID = 0;
    EXPECT_FALSE(player.saveProfile(0));  // an automatic save fails first: its changes stay pending
    // Slot 0's changes are waiting in the store now. The chosen save has to take back its own
    // changes and only those, so this count must come out the same.
    const size_t pendingBefore = store.pendingCount();
    // Unlike saveProfile, a save into a chosen slot that fails leaves nothing pending. Otherwise a
    // later flush would overwrite a slot after the player was told that it was not saved.
    EXPECT_FALSE(player.saveChosenSlot(1));
    EXPECT_EQ(player.saveFailureMessage(), "Could not save: the save file is in use by another program");
    EXPECT_EQ(store.getString("name_1"), "Mia") << "the slot keeps what it held";
    EXPECT_EQ(store.pendingCount(), pendingBefore);
    EXPECT_EQ(player.fileID, 0);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone, this writes whatever is still pending: slot 0's game, and nothing for
    // slot 1.
    ASSERT_TRUE(store.flush());
    store.close();
    eng::KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(path_));
    EXPECT_EQ(reopened.getString("name_1"), "Mia");
    EXPECT_EQ(reopened.getString("name_0"), "Lin; the | second") << "the automatic save went with the next flush";
}

TEST(KeyValueStoreWords, FlushProblemsInPlainWords) {
    EXPECT_EQ(eng::KeyValueStore::problemInPlainWords(SQLITE_OK), "");
    EXPECT_EQ(eng::KeyValueStore::problemInPlainWords(SQLITE_FULL), "the disk is full");
    // This is an extended result code, which carries the primary code in its low byte, so
    // comparing with primary codes alone would not recognise it.
    EXPECT_EQ(eng::KeyValueStore::problemInPlainWords(SQLITE_IOERR_WRITE), "the disk is full or not writable");
    EXPECT_EQ(eng::KeyValueStore::problemInPlainWords(SQLITE_READONLY), "the save file is not writable");
    EXPECT_EQ(eng::KeyValueStore::problemInPlainWords(SQLITE_BUSY), "the save file is in use by another program");
}

TEST_F(PersistenceTest, LastingValuesLoadedByAFreshPlayer) {
    Player player(store_);
    fillGame(player, 1);
    player.saveProfile(0);
    // No slot is loaded: the constructor alone has to fetch the lasting values.
    Player fresh(store_);
    expectSameLasting(fresh, player, "fresh player");
    EXPECT_FALSE(fresh.isMusicOn);
}

TEST_F(PersistenceTest, SlotSavedByAnotherProcessIsReadBack) {
    // A raw status of 0 means both a normal exit and exit code 0; a signal or the code for pending
    // changes would give something else.
    ASSERT_EQ(saveInChild(1, 1, 0), 0);  // exited normally with nothing pending

    eng::KeyValueStore store;
    ASSERT_TRUE(store.open(path_));
    // Rules out a store that could not use the file and works in memory instead.
    ASSERT_FALSE(store.inMemory());
    Player loaded(store);
    loaded.loadModelProfile(1);

    // The expected player gets a store of its own in memory, so building it cannot touch the file
    // being checked.
    eng::KeyValueStore scratch;
    scratch.open(eng::KeyValueStore::kMemoryPath);
    Player expected(scratch);
    fillGame(expected, 1);
    expectSameGame(loaded, expected, "read by a fresh process");
    expectSameLasting(loaded, expected, "read by a fresh process");
}

TEST_F(PersistenceTest, SaveKilledMidwayLeavesSlotWhollyOldOrWhollyNew) {
    {
        eng::KeyValueStore store;
        ASSERT_TRUE(store.open(path_));
        Player player(store);
        fillGame(player, 0);
        player.saveProfile(1);
        // Closed so that everything is in the file before it is copied for counting and opened by
        // the child processes.
        store.close();
    }
    eng::KeyValueStore scratch;
    scratch.open(eng::KeyValueStore::kMemoryPath);
    // Both only serve for comparison and are never saved, so they can share one store.
    Player oldGame(scratch), newGame(scratch);
    fillGame(oldGame, 0);
    fillGame(newGame, 1);

    // Counted once for all cases. The number stays right because a killed save must leave the file
    // as it was, so each child starts from the same old game.
    const size_t changes = changesInSave(1, 1);
    ASSERT_GT(changes, 20u);  // enough for "half-way" to fall inside the transaction
    // All the kills expect the old game, even the one after the last change, because the whole
    // save is one transaction and counts only once committed. The uninterrupted save has to come
    // last: it puts the new game in the file, and the cases before it need the old one.
    struct Case {
        const char* what;
        size_t killAt;  // changes written before the kill; 0: not killed
        const Player* expected;
    } cases[] = {
        {"killed after the first change", 1, &oldGame},
        {"killed half-way", changes / 2, &oldGame},
        {"killed after the last change, before the commit", changes, &oldGame},
        {"not killed", 0, &newGame},
    };
    for (const Case& c : cases) {
        const int status = saveInChild(1, 1, c.killAt);
        if (c.killAt > 0) {
            // Checked first, so that a child that failed for some other reason cannot pass for an
            // interrupted save.
            ASSERT_TRUE(WIFSIGNALED(status)) << c.what;
            ASSERT_EQ(WTERMSIG(status), SIGKILL) << c.what;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
        }
        // A new store opens the file as the game would after a crash, and SQLite then rolls back
        // whatever the dead process left uncommitted.
        eng::KeyValueStore store;
        ASSERT_TRUE(store.open(path_)) << c.what;
        Player loaded(store);
        loaded.loadModelProfile(1);
        expectSameGame(loaded, *c.expected, c.what);
        // The values shared by all slots must come from the same game as the slot itself; old gold
        // with a new date would mean that the save was split.
        expectSameLasting(loaded, *c.expected, c.what);
    }
}

}  // namespace
