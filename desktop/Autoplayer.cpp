// The automatic player's bookkeeping: starting, the per-frame look, progress and stalls, the
// month lines and the summary, recording, replay and the monkey. What it does on each screen is
// in AutoplayerScreens.cpp.
// Depends on Autoplayer.h, GameManager, Player, EventLayer and the engine's store and director.
#include "Autoplayer.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "EventLayer.h"
#include "ExecuteLayer.h"
#include "GameManager.h"
#include "Player.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/Scene.h"
#include "eng/TextFormat.h"
#include "eng/TextureCache.h"

namespace desktop {

namespace {

constexpr double kLookEvery = 0.25;  // seconds between two looks: a quick but human rhythm
constexpr double kUnknownLimit = 60;  // seconds a screen may stay unknown before the game fails
constexpr long long kFirstDay = 1798113600;  // a noon in UTC: the day the player's calendar starts

// Steady seconds from an arbitrary origin, so only a difference of two readings means something.
// It serves the summary's wall time; every limit and rhythm here runs on clock_, the sum of the dt
// values given to beforeStep().
double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Goes through the value's text and cuts the fraction off toward zero, so "49.7" is printed as 49.
std::string attribute(const eng::Dictionary& values, const char* key) {
    return eng::format("%d", static_cast<int>(std::atof(values.get(key).asString().c_str())));
}

std::string attribute(const Player& p, const char* key) { return attribute(p.dataDict, key); }

// The word written to a recording for each input. Recordings are read back through typeOf(), so a
// word changed here must change there too, and recordings made before the change will be refused.
const char* typeName(eng::InputEvent::Type t) {
    switch (t) {
    case eng::InputEvent::Type::TouchBegan: return "began";
    case eng::InputEvent::Type::TouchMoved: return "moved";
    case eng::InputEvent::Type::TouchEnded: return "ended";
    case eng::InputEvent::Type::TouchCancelled: return "cancelled";
    case eng::InputEvent::Type::CancelAllTouches: return "cancelall";
    case eng::InputEvent::Type::BackKey: return "back";
    case eng::InputEvent::Type::TextInserted: return "text";
    case eng::InputEvent::Type::TextDeletedBackward: return "delete";
    case eng::InputEvent::Type::EnterBackground: return "background";
    case eng::InputEvent::Type::EnterForeground: return "foreground";
    case eng::InputEvent::Type::ConfirmKey: return "confirm";
    case eng::InputEvent::Type::TextCommitted: return "commit";
    case eng::InputEvent::Type::FocusUp: return "up";
    case eng::InputEvent::Type::FocusDown: return "down";
    case eng::InputEvent::Type::FocusLeft: return "left";
    case eng::InputEvent::Type::FocusRight: return "right";
    // The automatic player never presses these; a recording has no words for them.
    case eng::InputEvent::Type::KeyPressed: return "keydown";
    case eng::InputEvent::Type::KeyReleased: return "keyup";
    case eng::InputEvent::Type::ScrollWheel: return "wheel";
    }
    return "?";
}

// The reverse of typeName(), without "keydown", "keyup" and "wheel": a recording line with one of
// those, or with an unknown word, gives nullopt and makes start() refuse the whole recording.
std::optional<eng::InputEvent::Type> typeOf(const std::string& word) {
    using T = eng::InputEvent::Type;
    static const std::map<std::string, T> words = {
        {"began", T::TouchBegan},  {"moved", T::TouchMoved}, {"ended", T::TouchEnded},
        {"cancelled", T::TouchCancelled}, {"cancelall", T::CancelAllTouches}, {"back", T::BackKey},
        {"text", T::TextInserted}, {"delete", T::TextDeletedBackward}, {"background", T::EnterBackground},
        {"foreground", T::EnterForeground}, {"confirm", T::ConfirmKey}, {"commit", T::TextCommitted},
        {"up", T::FocusUp}, {"down", T::FocusDown}, {"left", T::FocusLeft}, {"right", T::FocusRight}};
    auto it = words.find(word);
    if (it == words.end()) return std::nullopt;
    return it->second;
}

}  // namespace

Autoplayer::Autoplayer(AutoplayOptions options, Printer print, Screenshot screenshot, std::string failureShotPath)
    : options_(std::move(options)),
      print_(std::move(print)),
      screenshot_(std::move(screenshot)),
      failureShotPath_(std::move(failureShotPath)),
      director_(eng::Director::instance()) {}

// The clock that start() installs captures this object, so it has to be taken out before the
// object goes; otherwise the game would ask a destroyed player for the date.
Autoplayer::~Autoplayer() { GameManager::setWallClock(nullptr); }

// Prepares everything that can fail before setting started_. On false the reason has been printed
// and beforeStep() stays idle. A recording to replay is read to its end here, so a bad line is
// refused before any input has reached the game.
bool Autoplayer::start() {
    strategy_ = AutoplayStrategy::named(options_.strategy, options_.seed);
    if (strategy_) strategy_->setChoices(options_.choices);
    if (!strategy_) {
        std::string known;
        for (const std::string& n : AutoplayStrategy::names()) known += (known.empty() ? "" : ", ") + n;
        print_("autoplay: no strategy is called \"" + options_.strategy + "\" (" + known + ")");
        return false;
    }
    if (!options_.replayPath.empty()) {
        std::ifstream in(options_.replayPath);
        if (!in) {
            print_("autoplay: cannot read the recording " + options_.replayPath);
            return false;
        }
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string head;
            words >> head;
            // Blank lines, the header and remarks are passed over. The "#" must stand alone as the
            // first word: "# note" is skipped, while "#note" would be taken for a frame number.
            if (head.empty() || head == "#" || head == "hearth-recording") continue;
            Recorded r{};
            r.frame = std::strtoull(head.c_str(), nullptr, 10);
            std::string type;
            words >> type;
            if (type == "tap") {
                float x = 0, y = 0;
                if (!(words >> x >> y)) {
                    print_("autoplay: the recording has a line it does not understand: " + line);
                    return false;
                }
                // A short form for recordings written by hand: "120 tap 300 200" becomes a touch
                // that begins and ends at (300, 200), both in frame 120, with finger 3.
                r.event = {eng::InputEvent::Type::TouchBegan, 3, {x, y}, {}};
                replay_.push_back(r);
                r.event.type = eng::InputEvent::Type::TouchEnded;
                replay_.push_back(r);
                continue;
            }
            auto t = typeOf(type);
            if (!t) {
                print_("autoplay: the recording has a line it does not understand: " + line);
                return false;
            }
            r.event.type = *t;
            // A line cut short (a recording copied in part) must not replay as a touch at 0,0.
            if (!(words >> r.event.id >> r.event.point.x >> r.event.point.y)) {
                print_("autoplay: the recording has a line it does not understand: " + line);
                return false;
            }
            // The text is whatever follows the coordinates, inner spaces included. Only the one
            // space that queue() puts before it is removed, so typed text that itself starts with
            // a space comes back whole.
            std::string rest;
            std::getline(words, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            r.event.text = rest;
            replay_.push_back(r);
        }
        print_("autoplay: replaying " + std::to_string(replay_.size()) + " inputs from " + options_.replayPath);
    }
    if (!options_.recordPath.empty()) {
        // Truncates at once, so an earlier recording at this path is gone even if the run then
        // fails. It comes after the replay has been read, which is already in memory by now.
        record_.open(options_.recordPath, std::ios::trunc);
        if (!record_) {
            print_("autoplay: cannot write the recording " + options_.recordPath);
            return false;
        }
        // recordedSeed() reads the first three words of this line by position, so the magic word,
        // "seed" and the number must stay first and in this order.
        record_ << "hearth-recording seed " << options_.seed << " strategy " << options_.strategy << " name "
                << options_.name << "\n";
    }
    // The player's calendar: one day of play for each month of the game, from a fixed noon, so
    // the daily gift counts up and a game repeats exactly whatever the real date is.
    GameManager::setWallClock([this] { return kFirstDay + 86400LL * monthsPlayed_; });
    // Frames in a recording count from here, not from the program's start. A replay subtracts its
    // own base, so it fits even when a different number of frames passed before start().
    frameBase_ = director_.frameCount();
    startedWall_ = wallNow();
    started_ = true;
    print_("autoplay: strategy " + options_.strategy + ", seed " + std::to_string(options_.seed) +
           (options_.monkey ? ", with the monkey" : ""));
    return true;
}

// Called once per frame, before the game's own step. Bookkeeping comes first, then exactly one
// source of input: the recording, the monkey, or a look at the screen through act().
void Autoplayer::beforeStep(double dt) {
    if (!started_ || done_) return;
    clock_ += dt;
    noteTextures();
    noteMonth();
    // The scene walks of the bookkeeping run at the rhythm of the looks, not every frame.
    if (clock_ >= nextBookkeeping_) {
        nextBookkeeping_ = clock_ + kLookEvery;
        noteEvents();
        noteProgress();
    }
    // noteProgress() may just have declared a stall; nothing more may be tapped after that.
    if (done_) return;
    // The path is tested as well as the list: a recording without a single input must end as a
    // replay, not turn into a live game.
    if (!replay_.empty() || !options_.replayPath.empty()) {
        replayStep();
        return;
    }
    // A person does one thing at a time: after the monkey's gesture the player looks at what it
    // did before tapping (a tap aimed at the screen before a back key lands on what that opened).
    if (options_.monkey && monkeyStep(dt)) {
        nextLook_ = std::max(nextLook_, clock_ + kLookEvery);
        return;
    }
    if (clock_ < nextLook_) return;
    nextLook_ = clock_ + kLookEvery;
    if (act()) {
        unknownSince_ = -1;
        return;
    }
    // The count starts at the first look that act() could not answer, and only an answered look
    // clears it. With the first such look at 100 s, the game fails at the first look after 160 s.
    // Monkey gestures delay looks but do not reset the count.
    if (unknownSince_ < 0) unknownSince_ = clock_;
    if (clock_ - unknownSince_ > kUnknownLimit) fail("a screen waits for a tap the player does not understand");
}

// Sends an input and records it under the current frame, in the form start() parses: "152 began 7
// 310.000000 200.000000 " and then the text, if there is any.
void Autoplayer::queue(const eng::InputEvent& event) {
    director_.queueEvent(event);
    recordLine(std::string(typeName(event.type)) + ' ' + std::to_string(event.id) + ' ' +
               std::to_string(event.point.x) + ' ' + std::to_string(event.point.y) + ' ' + event.text);
}

void Autoplayer::recordLine(const std::string& what) {
    // A stream that was never opened still tests true at first. Its first write fails and marks it
    // bad, and from then on this does nothing, so callers need not ask whether a recording is
    // being made.
    if (record_) record_ << (director_.frameCount() - frameBase_) << ' ' << what << '\n';
}

uint32_t Autoplayer::recordedSeed(const std::string& path) {
    std::ifstream in(path);
    std::string head, word;
    uint32_t seed = 1;
    // All three words must be read before they are compared, so a file that is missing, cut short
    // or of another kind falls through to the default.
    if (in >> head >> word >> seed && head == "hearth-recording" && word == "seed") return seed;
    // The constant, not the variable: a failed number extraction overwrites seed.
    return 1;
}

void Autoplayer::replayStep() {
    uint64_t frame = director_.frameCount() - frameBase_;
    // Sends everything due by now, in file order, so inputs sharing a frame stay together. The
    // lines must be in rising frame order, since one with a later frame holds back all that follow
    // it.
    while (replayNext_ < replay_.size() && replay_[replayNext_].frame <= frame) {
        // Goes straight to the director and not through queue(), so a replay is not written to a
        // recording again.
        director_.queueEvent(replay_[replayNext_].event);
        ++replayNext_;
    }
    // After the last input the game gets time to play on to its ending: the replay closes only
    // when noteProgress() has seen no change for more than 5 virtual seconds.
    if (replayNext_ >= replay_.size() && clock_ - lastProgress_ > 5) finish();
}

// Makes at most one gesture and returns true if it did, which tells beforeStep() to put off the
// player's next look.
bool Autoplayer::monkeyStep(double) {
    if (clock_ < monkeyNext_) return false;
    // The monkey plays on top of a game; it never answers the title's "quit?" for the player.
    if (!askedNewGame_ && visible("button_newgame.png") && visible("button_cancel.png")) return false;
    // The monkey draws from the strategy's own generator, so switching it on also changes the
    // strategy's later random choices for the same seed.
    AutoplayStrategy& s = *strategy_;
    monkeyNext_ = clock_ + 0.4 + (s.next() % 1000) / 250.0;  // one gesture every 0.4 to 4.4 s
    eng::Size size = director_.winSize();
    auto somewhere = [&] {
        return eng::Vec2(static_cast<float>(s.next() % static_cast<uint32_t>(size.width)),
                         static_cast<float>(s.next() % static_cast<uint32_t>(size.height)));
    };
    constexpr int kMonkeyFinger = 7;
    // Of ten draws, one is the back key, one a trip to the background and back within a frame, two
    // are drags and the other six taps.
    switch (s.next() % 10) {
    case 0:
        backKey();
        break;
    case 1: {
        queue({eng::InputEvent::Type::EnterBackground, 0, {}, {}});
        queue({eng::InputEvent::Type::EnterForeground, 0, {}, {}});
        break;
    }
    case 2: case 3: {  // a drag
        eng::Vec2 from = somewhere(), to = somewhere();
        queue({eng::InputEvent::Type::TouchBegan, kMonkeyFinger, from, {}});
        // One halfway point makes it a drag: from (100, 40) to (300, 200) the finger passes (200,
        // 120).
        queue({eng::InputEvent::Type::TouchMoved, kMonkeyFinger, (from + to) * 0.5f, {}});
        queue({eng::InputEvent::Type::TouchEnded, kMonkeyFinger, to, {}});
        break;
    }
    default: {
        eng::Vec2 p = somewhere();
        queue({eng::InputEvent::Type::TouchBegan, kMonkeyFinger, p, {}});
        queue({eng::InputEvent::Type::TouchEnded, kMonkeyFinger, p, {}});
        break;
    }
    }
    return true;
}

void Autoplayer::noteTextures() {
    // What the cache holds against what the screens on show actually use: the difference is
    // pictures a screen kept after it stopped showing them.
    eng::TextureCache& cache = eng::TextureCache::instance();
    size_t held = cache.bytesHeld(), used = cache.bytesInUse();
    // Taken every frame, because a peak may last less than the time between two looks. The two
    // peaks are kept apart and may come from different moments.
    textureHighWater_ = std::max(textureHighWater_, held);
    largestScreen_ = std::max(largestScreen_, used);
}

void Autoplayer::noteProgress() {
    GameManager* manager = GameManager::sharedGameManager();
    const Player& p = *manager->player;
    // Everything that counts as progress goes into one string. A screen that only animates leaves
    // it the same, so it counts as stalled. Anything slow but legitimate has to show up here, or
    // stallSeconds must be longer than it takes.
    std::ostringstream f;
    f << static_cast<const void*>(director_.runningScene()) << ' ' << director_.sceneCount() << ' ' << p.years << '/'
      << p.months << '/' << p.days << ' ' << p.gold << ' ' << p.eventArray.size() << ' ' << plannedPeriods_;
    // Row and page are included so that reading through a long event, which may change neither
    // date nor gold, is still progress.
    for (EventLayer* layer : eventLayers()) f << " e" << layer->eventID() << ':' << layer->currentRowNumber() << '.' << layer->pageIndex();
    std::string fingerprint = f.str();
    if (fingerprint != lastFingerprint_) {
        lastFingerprint_ = fingerprint;
        lastProgress_ = clock_;
    } else if (clock_ - lastProgress_ > options_.stallSeconds) {
        fail("nothing changed for " + std::to_string(static_cast<int>(options_.stallSeconds)) + " virtual seconds");
    }
}

// Reports a month when the next one is first seen, so the figures are those she carries into the
// new month. The month in which the game ends gets no line of its own.
void Autoplayer::noteMonth() {
    const Player& p = *GameManager::sharedGameManager()->player;
    if (p.years < 2046) return;  // no game yet (title, prologue)
    // Year and month in one number: March 2047 is 204703, which the report splits again by / 100
    // and % 100. Zero means no month has been noted, so the first one prints nothing.
    int key = p.years * 100 + p.months;
    if (key == monthKey_) return;
    if (monthKey_ != 0) {
        // Events whose IDs were not yet in the list when the month began; one already there is not
        // named again.
        std::string seen;
        for (const std::string& id : p.eventArray)
            if (!eventsAtMonthStart_.count(id)) seen += (seen.empty() ? "" : ",") + id;
        std::string line = eng::format(
                      "%04d-%02d gold %d plan %s | stamina %s brains %s strength %s magic %s charm %s grace %s "
                      "morals %s fame %s sin %s tired %s | events %s | short %d",
                      monthKey_ / 100, monthKey_ % 100, p.gold, planText_.empty() ? "-" : planText_.c_str(),
                      attribute(p, "physical_power").c_str(), attribute(p, "brains").c_str(),
                      attribute(p, "force").c_str(), attribute(p, "magic").c_str(), attribute(p, "glamour").c_str(),
                      attribute(p, "temperament").c_str(), attribute(p, "morality").c_str(),
                      attribute(p, "popularity").c_str(), attribute(p, "sin").c_str(), attribute(p, "tired").c_str(),
                      seen.empty() ? "-" : seen.c_str(), p.helpDict.get(ExecuteLayer::kShortfallsKey).asInt());
        print_(line);
    }
    monthKey_ = key;
    // This also moves the calendar installed in start() on by one day, the first month noted
    // included. The resets below must follow the report, which still needs the old plan and the
    // old event list.
    ++monthsPlayed_;
    planText_.clear();
    eventsAtMonthStart_ = std::set<std::string>(p.eventArray.begin(), p.eventArray.end());
}

// The first failure wins, and it also shuts out finish(), so a failed game prints no summary.
void Autoplayer::fail(const std::string& why) {
    if (done_) return;
    done_ = true;
    failed_ = true;
    print_("autoplay: FAILED: " + why);
    print_("autoplay: screen: " + describeScreen());
    for (EventLayer* layer : eventLayers()) {
        std::string row;
        for (const std::string& field : layer->currentRow()) row += field + ";";
        print_("autoplay: event " + std::to_string(layer->eventID()) + " at row " +
               std::to_string(layer->currentRowNumber()) + ": " + row);
    }
    if (screenshot_ && !failureShotPath_.empty()) {
        screenshot_(failureShotPath_);
        print_("autoplay: screenshot " + failureShotPath_);
    }
}

std::string Autoplayer::storeHash() {
    // FNV-1a over the slot-0 game and the lasting values; play-time records and the daily gift's
    // calendar stamps follow the wall clock and are left out.
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const std::string& text) {
        for (unsigned char ch : text) hash = (hash ^ ch) * 1099511628211ull;
        // Closes each text with a byte that UTF-8 never contains, so that "ab" then "c" and "a"
        // then "bc" give different hashes. The order of the keys matters to the result too.
        hash = (hash ^ 0xff) * 1099511628211ull;
    };
    for (const std::string& key : store.keys()) {
        bool slot = key.size() > 2 && key.compare(key.size() - 2, 2, "_0") == 0;
        // Judged by the ending alone: "gold_2" is left out, "gold_0" and "gold" are kept. A
        // lasting value whose key ended in _1, _2 or _3 would be left out as well.
        bool otherSlot = key.size() > 2 && key[key.size() - 2] == '_' && key.back() >= '1' && key.back() <= '3';
        if (otherSlot || key == "play_last" || key == "play_duration" || key.rfind("Yelna_", 0) == 0) continue;
        (void)slot;
        mix(key);
        mix(store.getString(key));
    }
    return eng::format("%016" PRIx64, hash);
}

// Ends the game once. A replay prints only its ending and the store hash, and counts as failed
// without an ending; a played game prints the full summary.
void Autoplayer::finish() {
    if (done_) return;
    done_ = true;
    GameManager* manager = GameManager::sharedGameManager();
    const Player& p = *manager->player;
    eng::KeyValueStore::instance().flush();
    if (!options_.replayPath.empty()) {
        print_("autoplay: replay ended at ending " + std::to_string(ending_) + "; store hash " + storeHash());
        if (ending_ == 0) {
            // The inputs ran out before the game ended: the recording was cut short, or is another game's.
            failed_ = true;
            print_("autoplay: FAILED: the recording " + options_.replayPath + " ran out after " +
                   std::to_string(replay_.size()) + " inputs, before the game reached an ending");
        }
        return;
    }
    std::string endingName = "?";
    std::vector<std::string> names = eng::PropertyList::read("endname.plist").asStrings();
    // Endings count from 1 and the list from 0; with no ending, or one beyond the list, the name
    // stays "?".
    if (ending_ >= 1 && ending_ <= static_cast<int>(names.size())) {
        endingName = names[static_cast<size_t>(ending_ - 1)];
        for (char& ch : endingName)
            if (ch == '/') ch = ' ';
    }
    int paid = 0;
    // The comparison adds 1 for each task whose state is "-1".
    for (const auto& [task, state] : p._TaskDic) paid += state.asString() == "-1";
    size_t album = 0;
    for (const auto& [list, pictures] : p.imageDict) album += pictures.asArray().size();
    std::string relationships;
    for (const std::string& key : Player::relationshipKeys())
        relationships += " " + key + " " + attribute(p.opinionDict, key.c_str());
    std::string line = eng::format("autoplay: ending %d (%s) | gold %d | tasks paid %d | album %zu pictures | "
                                   "ill %d months, short of money %d periods | virtual %.0f s, wall %.2f s",
                                   ending_, endingName.c_str(), p.gold, paid, album, illnesses_,
                                   // The game keeps its own count of the periods that could not be paid.
                                   p.helpDict.get(ExecuteLayer::kShortfallsKey).asInt(), clock_,
                                   wallNow() - startedWall_);
    print_(line);
    std::string attributes;
    for (const std::string& key : Player::attributeKeys()) attributes += " " + key + " " + attribute(p, key.c_str());
    print_("autoplay: attributes" + attributes);
    print_("autoplay: relationships" + relationships);
    // The ratio compares the two peaks: 96 MB held against 64 MB used prints 1.50 times. It is 0
    // when no use was ever noted, which avoids dividing by zero.
    std::string textures = eng::format(
                  "autoplay: textures: high-water %.1f MB, the most the screens used at once %.1f MB (%.2f times)",
                  textureHighWater_ / 1048576.0, largestScreen_ / 1048576.0,
                  largestScreen_ ? static_cast<double>(textureHighWater_) / static_cast<double>(largestScreen_) : 0.0);
    print_(textures);
    print_("autoplay: store hash " + storeHash());
}

}  // namespace desktop
