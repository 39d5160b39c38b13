// The automatic player: plays whole games headless through the real screens, by taps and typed
// text only, as a person would. Before each frame it looks at what the running scene shows (by
// picture names and the event player's own state), decides with its strategy and queues the
// touches a finger would make. It prints a line per month and a summary at the ending, and
// fails (with what it saw) when nothing moves for ten virtual minutes or a screen waits for a
// tap it does not understand. It can record its input and play a recording back.
// Depends on the engine's Director and scene graph, the game's GameManager and Player, and
// AutoplayStrategy; the desktop loop calls it (DesktopApp).
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AutoplayStrategy.h"
#include "eng/Director.h"
#include "eng/Geometry.h"

class EventLayer;
namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace desktop {

struct AutoplayOptions {
    std::string strategy = "balanced";
    uint32_t seed = 1;
    std::string name = "Emma";         // typed on the name screen
    std::string recordPath;            // --record FILE: the seed and every input with its frame
    std::string replayPath;            // --replay FILE: play those inputs back instead of deciding
    bool monkey = false;               // random taps, drags, back keys and pauses on top
    std::string choices;               // "first", "last" or "random" event answers; empty: the strategy's
    double stallSeconds = 600;         // virtual time without progress that counts as a stall
};

class Autoplayer {
public:
    using Printer = std::function<void(const std::string& line)>;
    // Asked for when a game fails: write a picture of the frame to that path.
    using Screenshot = std::function<void(const std::string& path)>;

    Autoplayer(AutoplayOptions options, Printer print, Screenshot screenshot, std::string failureShotPath);
    ~Autoplayer();

    // False, with a line printed, when the options cannot be used (unknown strategy, unreadable
    // recording).
    bool start();
    // Looks and acts; called before every frame with that frame's time step.
    void beforeStep(double dt);
    bool isDone() const { return done_; }
    // 0 when an ending was reached (or a replay ran to its end); 1 otherwise.
    int exitStatus() const { return failed_ ? 1 : 0; }

    // The hash of slot 0 and the lasting values, as printed at the end (replays compare it).
    static std::string storeHash();
    // The seed a recording was made with (1 when the file does not say).
    static uint32_t recordedSeed(const std::string& path);

private:
    // --- acting (AutoplayerScreens.cpp): one look at the scene, at most one gesture ---
    bool act();
    bool actOnEvent();
    static std::vector<std::string> rewardsOfChoice(const EventLayer& layer, const std::vector<std::string>& choice);
    bool actOnPopups();
    bool actOnTitle();
    bool actOnSetup();
    bool actOnHome();
    bool actOnPlanner();
    bool actOnExecution();
    bool actOnTown();
    bool actOnFestival();
    bool actOnShops();
    bool actOnTasks();
    bool actOnAside();
    bool actOnEnding();
    bool actOnSaveScreen();

    // --- finding and tapping ---
    eng::Node* visible(const std::string& picture) const;  // the first visible node showing it
    std::vector<eng::Node*> allVisible(const std::string& picture) const;
    bool tapPicture(const std::string& picture);
    bool tapTopmost(const std::string& picture);  // the last drawn, enabled one
    bool tapPictureWithin(const std::string& picture, eng::Node& container);
    void tap(eng::Node& node);
    void tapPoint(eng::Vec2 point);
    void typeText(const std::string& text);
    void backKey();
    void queue(const eng::InputEvent& event);
    void recordLine(const std::string& what);  // one line of the recording at this frame
    std::vector<EventLayer*> eventLayers() const;
    std::string describeScreen() const;
    // Every visible node of the running scene in drawing order, with the picture it shows, walked
    // once per frame: a look asks dozens of questions of the same, unchanged scene.
    struct Shown {
        eng::Node* node;
        std::string picture;
    };
    const std::vector<Shown>& shown() const;

    // --- bookkeeping (Autoplayer.cpp) ---
    void noteProgress();
    void noteTextures();
    void noteEvents();  // the ending reached, the periods short of money
    void noteMonth();
    void fail(const std::string& why);
    void finish();
    bool monkeyStep(double dt);  // true when it made a gesture
    void replayStep();

    AutoplayOptions options_;
    Printer print_;
    Screenshot screenshot_;
    std::string failureShotPath_;
    std::optional<AutoplayStrategy> strategy_;
    eng::Director& director_;

    bool started_ = false, done_ = false, failed_ = false;
    double clock_ = 0;             // virtual seconds since the start
    double nextLook_ = 0;          // when the player looks again
    double nextBookkeeping_ = 0;   // when progress and the events on show are noted again
    double lastProgress_ = 0;      // when something last changed
    double unknownSince_ = -1;     // since when no rule knew the screen
    std::string lastFingerprint_;
    mutable std::vector<Shown> shown_;
    mutable std::vector<EventLayer*> shownEvents_;
    mutable const eng::Scene* shownScene_ = nullptr;
    mutable uint64_t shownFrame_ = UINT64_MAX;  // the frame shown_ was walked at

    // The game as the player follows it.
    int monthKey_ = 0;              // years * 100 + months of the month being played
    long long monthsPlayed_ = 0;    // months seen so far: the player's calendar days
    std::set<std::string> eventsAtMonthStart_;
    std::string planText_;
    int talkedMonth_ = 0, shoppedMonth_ = 0, savedMonth_ = 0, tasksMonth_ = 0;
    int plannedPeriods_ = 0;
    std::array<std::string, 3> plan_;
    int planMonthKey_ = 0;
    bool typedName_ = false, typedCall_ = false;
    int birthdayStep_ = 0;
    int setupTaps_ = 0;
    int ending_ = 0;                // the ending seen (row number), 0 until then
    bool endingSeen_ = false;
    int illnesses_ = 0;
    std::set<int> illMonths_;
    // Texture memory: the most the cache ever held, and the most the screens used at once.
    size_t textureHighWater_ = 0, largestScreen_ = 0;
    int storeTaps_ = 0;
    // The title's question is one the player asked for (new game's "replace?"); any other there
    // (the back key's "quit?") it declines, and the monkey leaves alone.
    bool askedNewGame_ = false;
    bool continuing_ = false;       // tapped "continue": the load screen follows, take slot 0
    double startedWall_ = 0;

    // Recording and replay.
    std::ofstream record_;
    struct Recorded {
        uint64_t frame;
        eng::InputEvent event;
    };
    std::vector<Recorded> replay_;
    size_t replayNext_ = 0;
    uint64_t frameBase_ = 0;
    double monkeyNext_ = 0;
};

}  // namespace desktop
