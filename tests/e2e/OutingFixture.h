// The fixture of the outing and festival screen tests: the shipped assets behind a folder of the
// test's own, whose trigger database holds only the rows a test names (so the story's triggers
// never decide a test), probes for the screens this one hands over to when they are not built
// into the program, and helpers that play events out as a player would, by tapping.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "EventLayer.h"
#include "GameManager.h"
#include "SceneRegistry.h"
#include "ScreenTest.h"
#include "Settings.h"
#include "TriggerDatabase.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/Node.h"

class OutingFixture : public ScreenTest {
protected:
    static constexpr const char* kProbeName = "screen-probe";

    void SetUp() override {
        ScreenTest::SetUp();
        folder_ = guard_.folder();
        setTriggers({});
        eng::Assets::instance().setSearchPaths({folder_.string(), HEARTH_SHIPPED_ASSETS});
        for (int target : {kTargetExecute, kTargetMain}) {
            if (SceneRegistry::instance().contains(target)) continue;
            SceneRegistry::instance().add(target, [target] {
                eng::RefPtr<eng::Scene> scene = eng::Scene::create();
                eng::RefPtr<eng::Node> probe = eng::Node::create();
                probe->setName(kProbeName);
                probe->setTag(target);
                scene->addChild(probe);
                return scene;
            });
            probes_.push_back(target);
        }
    }

    void TearDown() override {
        for (int target : probes_) SceneRegistry::instance().remove(target);
        ScreenTest::TearDown();
    }

    // Replaces the test's trigger database: (event, condition JSON) rows.
    void setTriggers(const std::vector<std::pair<std::string, std::string>>& rows) {
        std::vector<TriggerDatabase::Row> table;
        for (const auto& [event, condition] : rows) table.push_back({event, condition, 0});
        std::string fault;
        ASSERT_TRUE(TriggerDatabase::write(table, Settings::instance().eventKey(),
                                           (folder_ / "database.sqlite").string(), fault))
            << fault;
    }

    // Every node of the running scene that is a T, depth first.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> found;
        eng::Scene* scene = eng::Director::instance().runningScene();
        if (!scene) return found;
        std::vector<eng::Node*> pending = {scene};
        while (!pending.empty()) {
            eng::Node* node = pending.back();
            pending.pop_back();
            if (auto* t = dynamic_cast<T*>(node)) found.push_back(t);
            for (auto it = node->children().rbegin(); it != node->children().rend(); ++it) pending.push_back(it->get());
        }
        return found;
    }
    template <class T>
    T* find() const {
        std::vector<T*> found = all<T>();
        return found.empty() ? nullptr : found.front();
    }

    // Plays every event on screen to its end, tapping where it waits (the first choice when it
    // offers some), until no event is left; false when one is still playing after `seconds`.
    bool playEvents(double seconds = 120) {
        for (double t = 0; t < seconds; t += eng::SceneDriver::kFrame) {
            EventLayer* event = find<EventLayer>();
            if (!event) {
                driver.stepFrames(1);
                if (!find<EventLayer>()) return true;
                continue;
            }
            if (eng::Node* target = event->waitingFor() != EventLayer::Wait::None ? event->tapTarget(0) : nullptr) {
                driver.tap(eng::SceneDriver::worldCenter(*target));
            } else {
                driver.stepFrames(1);
            }
        }
        return false;
    }

    // Plays on (tapping where an event waits) until no T is on screen any more, and not a frame
    // longer, so that the screen that follows has not yet played its first frame; false when a T
    // is still there after `seconds`.
    template <class T>
    bool playUntilGone(double seconds = 120) {
        for (double t = 0; t < seconds && find<T>(); t += eng::SceneDriver::kFrame) {
            EventLayer* event = find<EventLayer>();
            eng::Node* target = event && event->waitingFor() != EventLayer::Wait::None ? event->tapTarget(0) : nullptr;
            if (target) {
                driver.tap(eng::SceneDriver::worldCenter(*target));
            } else {
                driver.stepFrames(1);
            }
        }
        return !find<T>();
    }

    // The target whose screen is running when it is one of the probes, else 0.
    int probeShown() const {
        eng::Scene* scene = eng::Director::instance().runningScene();
        if (!scene) return 0;
        for (const auto& child : scene->children())
            if (child->name() == kProbeName) return child->tag();
        return 0;
    }
    // The program may hold the real screen of a target: then that screen runs instead of a probe.
    bool showsTarget(int target) const {
        if (std::find(probes_.begin(), probes_.end(), target) != probes_.end()) return probeShown() == target;
        return probeShown() == 0;
    }

    bool seen(int event) const {
        const std::string id = std::to_string(event);
        return std::find(player->eventArray.begin(), player->eventArray.end(), id) != player->eventArray.end();
    }
    // The seen events from `first` to `last`.
    int seenIn(int first, int last) const {
        int n = 0;
        for (int id = first; id <= last; ++id) n += seen(id) ? 1 : 0;
        return n;
    }
    void markSeen(int event) {
        if (!seen(event)) player->eventArray.push_back(std::to_string(event));
    }

    std::filesystem::path folder_;  // the test's own (the guard's)
    std::vector<int> probes_;
};
