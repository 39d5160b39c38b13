// The one game manager every screen reaches: it owns the player and the in-memory tables, plays the
// sounds, routes to the screen that follows an event and keeps the play-time records.
// Depends on Player, the engine's Node, Dictionary, audio, key-value store and SceneRegistry.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "DialogueHistory.h"
#include "Player.h"
#include "eng/Action.h"
#include "eng/Dictionary.h"
#include "eng/FileStamp.h"
#include "eng/MenuItem.h"
#include "eng/Node.h"
#include "eng/Ref.h"

class EventCondition;
class PlayerSprite;

// Sound effect numbers 1..14 and background track numbers 1..28 (tables in GameManager.cpp).
using kEffects = int;
using kMusics = int;

// Targets of the loading screen.
enum TargetScenes : int {
    kTargetTitle = 1,
    kTargetMain = 2,
    kTargetExecute = 3,
    kTargetSetName = 4,
    kTargetStore = 5,
    kTargetMap = 6,
    kTargetSchedule = 7,
    kTargetPlace = 8,
    kTargetWardrobe = 9,
    kTargetState = 10,
    kTargetTask = 11,
};

// A Node only so that it can be the target of timed callbacks; it is never shown.
class GameManager : public eng::Node {
public:
    // The singleton, created on first use.
    static GameManager* sharedGameManager();
    // Drops the singleton so that the next sharedGameManager() builds a fresh one (tests, restarts).
    static void resetSharedGameManager();

    GameManager();
    ~GameManager() override;

    // --- sounds ---
    void playEffect(kEffects effect);
    void playBackgroundMusic(kMusics music);
    void stopMusic();
    void toggleSounds();
    // The file of an effect or track, "" for numbers that play nothing; `loops` tells whether the
    // track repeats.
    static std::string effectFile(kEffects effect);
    static std::string musicFile(kMusics music, bool* loops = nullptr);
    // A month's name in the game's language; monthNames[0] for a number outside 1..12.
    std::string monthName(int month) const;

    // --- routing: applies afterEventTarget ---
    void goScene();

    // --- time and play-time records ---
    static int getCurrentTime();
    static long getTodayTime();
    // Replaces the wall clock (seconds since 1970) behind getCurrentTime and getTodayTime, so that
    // tests can play on chosen calendar days; an empty function restores the real clock.
    static void setWallClock(std::function<long long()> now);
    void recordGameLastTime();
    void recordGameDuration();

    // --- tables (implemented in GameManagerTables.cpp) ---
    void readRewardCSV();
    void readTaskCSV();
    void readEndEvent();
    // Resolves one reward field: "" for "0" or empty, a random draw for a "lo|hi" range, else the text.
    std::string minORmax(const std::string& field);
    // Every column of the reward row with that ID, resolved by minORmax; empty when there is no row.
    eng::Dictionary getRewardDicByRewardID(const std::string& rewardID);

    // --- event triggers and the services of event hosts (GameManagerEvents.cpp) ---
    // Refills eventConditionDict from "database.sqlite", table `event`, when the file is not the
    // one last read (another path, size, modification time or file): an author's changed
    // database is seen at the next check, and a game does not reopen it at every check.
    void readEventDB();
    // The query's row callback: values are (condition, event). `context` is the GameManager whose
    // table is filled, the shared one when null. Returns 0 so that the query goes on.
    static int event_callback(void* context, int columnCount, char** values, char** columnNames);
    // Empty, or the one decimal ID of the event chosen for the scene; a null scene ignores "scene".
    std::vector<std::string> checkEventWithScene(const char* scene);
    // The chosen ID as an integer, 0 when none.
    int checkOneEvent(const char* scene);
    // Lays an overlay event player for the ID over `host` at the z-order and records the ID in
    // the player's eventArray; the figure, when given, is the player's middle slot.
    void addEvent(eng::Node* host, int eventID, int zOrder);
    void addEvent(eng::Node* host, int eventID, PlayerSprite* figure, int zOrder);
    // Enables or disables every menu that is a direct child of `node`.
    void toggleMenuTouchFrom(eng::Node* node, bool enabled);
    // Rising rows of attribute changes over `parent`, in the order of "AttributeName.plist",
    // added to the player's monthChangeDict; one started action per row.
    std::vector<eng::RefPtr<eng::Action>> getAction(const eng::Dictionary& changes, eng::Node* parent,
                                                    bool showGold);
    // Removes a finished row from its parent.
    void actionCallF1(eng::Node* row);
    // The end of a batch of rows needs nothing.
    void actionCallF2(const std::vector<eng::RefPtr<eng::Action>>& actions);

    // --- tasks (GameManagerTasks.cpp) ---
    // Marks "1" every task in state "0" whose condition holds now.
    void checkTaskComplicated();
    // True while some task waits for its gold to be collected (state "1").
    bool isTaskArchieved();

    // --- the month's end (GameManagerMonth.cpp) ---
    // Grows the body, moves the calendar to the first of the next month, saves slot 0 and goes
    // home, through the new-year event in January, or to the ending after the last year.
    void moveToNextMonth();
    // The New Year's event of the January of `year`: 114 in 2047, 77003 to 77006 in 2048 to 2051.
    static int newYearEvent(int year);

    // --- fields, in this order ---
    eng::RefPtr<Player> player;                  // owned
    eng::RefPtr<eng::MenuItem> pressedListItem;  // the list button held down, or null
    bool listTapsEnabled = true;                 // list buttons fire only while true
    int currentMusic = 0;                        // track a screen last started (kMusics)
    int afterEventTarget = 0;                    // what goScene does when an event ends
    eng::Dictionary eventConditionDict;          // event ID text -> condition text
    std::vector<eng::Dictionary> endingRows;     // ending rows in file order
    eng::Dictionary endingTable;                 // ending ID text -> row dictionary
    std::vector<std::string> monthNames;         // index 1..12; index 0 "unKnown"
    std::map<int, std::string> monthPlanDict;    // period 0..2 -> schedule item key
    eng::Dictionary taskTable;                   // task ID text -> row dictionary
    eng::Dictionary rewardTable;                 // reward ID text -> row dictionary
    std::string inputText;                       // the name or call field of the new-game screens
    bool inGame = false;                         // from the home screen until the title is built
    DialogueHistory dialogueHistory;             // what this month's events said, for their history
    // Parsed conditions by their enciphered text, valid for the key they were deciphered with.
    std::unordered_map<std::string, std::shared_ptr<const EventCondition>> conditionCache;
    std::string conditionCacheKey;
    // Which file eventConditionDict was last read from ("" path: not read, or the read failed).
    struct TriggerFileIdentity {
        std::string path;
        eng::FileStamp stamp;
        bool operator==(const TriggerFileIdentity& o) const { return path == o.path && stamp == o.stamp; }
    } triggerFileRead;
    // The parsed condition of each row of eventConditionDict, in its order, so that a check looks
    // nothing up by text; made again when the table is read again (tableReads counts the reads),
    // changes size or is deciphered under another key.
    std::vector<std::shared_ptr<const EventCondition>> rowConditions;
    unsigned tableReads = 0;
    unsigned rowConditionsRead = 0;  // the read rowConditions were made for
};
