// Plays every event on the running screen to its end as a player would: taps the bubble, the
// caption or the first choice whenever an event waits, lets time pass otherwise. Works the same
// whether the event scripts exist yet or not, so screen tests do not depend on story content.
#pragma once

#include <vector>

#include "EventLayer.h"
#include "eng/Director.h"
#include "eng/Node.h"
#include "eng/SceneDriver.h"

namespace playthrough {

inline void collectEvents(eng::Node& node, std::vector<EventLayer*>& found) {
    if (auto* event = dynamic_cast<EventLayer*>(&node)) {
        if (!event->isFinished()) found.push_back(event);
    }
    for (const eng::RefPtr<eng::Node>& child : node.children()) collectEvents(*child, found);
}

inline std::vector<EventLayer*> runningEvents() {
    std::vector<EventLayer*> found;
    if (eng::Scene* scene = eng::Director::instance().runningScene()) collectEvents(*scene, found);
    return found;
}

// Taps and waits until no event plays on the running screen; false when some event is still
// playing after `seconds` of game time.
inline bool finishEvents(eng::SceneDriver& driver, double seconds = 600) {
    const double step = 0.25;
    for (double waited = 0; waited < seconds; waited += step) {
        std::vector<EventLayer*> events = runningEvents();
        if (events.empty()) {
            driver.stepFrames(2);  // what follows an ending event happens on the next frames
            if (runningEvents().empty()) return true;
            continue;
        }
        if (eng::Node* target = events.back()->tapTarget(0)) {
            driver.tap(eng::SceneDriver::worldCenter(*target));
        } else {
            driver.stepSeconds(step);
        }
    }
    return runningEvents().empty();
}

}  // namespace playthrough
