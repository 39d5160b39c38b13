// The fixture of the month's end-to-end tests: a new game with its state set before the screen is
// built, the running screen's layer, waiting on the virtual clock, and taps on what waits for one
// (an event's bubble, caption or first choice, the change rows, the month summary's close button).
#pragma once

#include <functional>
#include <string>

#include "EventLayer.h"
#include "ExecuteLayer.h"
#include "ScreenTest.h"
#include "eng/MenuItem.h"

class MonthTest : public ScreenTest {
protected:
    // A new game (through the planner's opener), so a test can set the player before building.
    void newGame() { open("planner"); }

    // The month's execution built on the player as it stands, with its first frame run.
    ExecuteLayer* startMonth(const std::string& plan) {
        ExecuteLayer::planFromText(plan);
        eng::Director::instance().replaceScene(ExecuteLayer::scene());
        driver.stepFrames(1);
        return execute();
    }

    template <class T>
    T* runningLayer() const {
        eng::Scene* scene = eng::Director::instance().runningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->children()) {
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        }
        return nullptr;
    }
    ExecuteLayer* execute() const { return runningLayer<ExecuteLayer>(); }

    // Any event player in the running scene that waits for a tap, pushed or laid over a screen.
    EventLayer* waitingEvent() const {
        eng::Scene* scene = eng::Director::instance().runningScene();
        EventLayer* found = nullptr;
        std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
            for (const auto& child : node->children()) {
                if (found) return;
                auto* event = dynamic_cast<EventLayer*>(child.get());
                if (event && event->waitingFor() != EventLayer::Wait::None) {
                    found = event;
                    return;
                }
                walk(child.get());
            }
        };
        if (scene) walk(scene);
        return found;
    }

    // What the autotapping finger taps: nothing, only the events, or the change rows as well.
    enum class Tap { Nothing, Events, Everything };

    // One tap for whatever waits for the player, as a player would; false when nothing waits.
    bool tapWhatWaits(Tap what = Tap::Everything) {
        if (what == Tap::Nothing) return false;
        if (EventLayer* event = waitingEvent()) {
            if (eng::Node* target = event->tapTarget(0)) {
                driver.tap(eng::SceneDriver::worldCenter(*target));
                return true;
            }
        }
        ExecuteLayer* layer = execute();
        if (what == Tap::Everything && layer && layer->changeMenu()) {
            const eng::Size win = eng::Director::instance().winSize();
            driver.tap({win.width / 2, win.height / 2});
            return true;
        }
        return false;
    }

    // Steps frames, tapping what waits, until `done` holds; false after `seconds`.
    bool runUntil(const std::function<bool()>& done, double seconds, Tap what = Tap::Everything) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (!tapWhatWaits(what)) driver.stepFrames(1);
        }
        return done();
    }

    // Until the day has been played (the calendar stands on the day after it).
    bool playThrough(int day, Tap what = Tap::Everything) {
        return runUntil([&] { return player->days > day; }, 120, what);
    }

    // Until no event waits and the days pass again.
    bool eventsDone() {
        return runUntil([&] { return !waitingEvent() && execute() && execute()->isPassingDays(); }, 120, Tap::Events);
    }

    // Replaces a row of the reward table by these fields (every other column empty).
    void setRewardRow(int rewardID, const std::map<std::string, std::string>& fields) {
        eng::Value* row = manager->rewardTable.find(std::to_string(rewardID));
        ASSERT_NE(row, nullptr) << "no reward row " << rewardID;
        eng::Dictionary* columns = row->dictionaryOrNull();
        for (auto& entry : *columns) {
            if (entry.first != "rewardID" && entry.first != "name") entry.second = std::string();
        }
        for (const auto& [name, value] : fields) columns->set(name, value);
    }

    bool sawEvent(int eventID) const {
        const std::string id = std::to_string(eventID);
        for (const std::string& seen : player->eventArray) {
            if (seen == id) return true;
        }
        return false;
    }

    void setProgress(const std::string& key, int level, int done) {
        player->classDic.set(key, eng::Value(eng::Value::Array{std::to_string(level), std::to_string(done)}));
    }
    int levelOf(const std::string& key) const { return player->classDic.get(key).asArray()[0].asInt(); }
    int doneOf(const std::string& key) const { return player->classDic.get(key).asArray()[1].asInt(); }
};
