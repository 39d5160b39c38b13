// What the front-end screen tests share: finding the running screen's layer, the effects heard, a
// node's box on the screen, tapping nodes by tag or text, and playing a whole-screen event to its
// end by tapping as a player would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "EventLayer.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/MenuItem.h"
#include "eng/Node.h"
#include "eng/Scene.h"
#include "eng/SceneDriver.h"
#include "RunningLayer.h"

namespace frontend {

using ::runningLayer;  // the running scene's first child of a type (tests/support)

// How many buttons show the picture (a button's own images show it too and are not counted).
inline size_t countButtons(eng::SceneDriver& driver, const std::string& picture) {
    size_t n = 0;
    for (eng::Node* node : driver.findAllByPicture(picture))
        if (dynamic_cast<eng::MenuItem*>(node)) ++n;
    return n;
}

// How many effects the silent audio has been told to play.
inline int effectsPlayed() {
    int n = 0;
    for (const std::string& call : eng::SilentAudio::shared().calls()) n += call.rfind("effect ", 0) == 0;
    return n;
}

// The box a node covers on the screen, in window points.
inline eng::Rect worldBox(const eng::Node& node) {
    return node.nodeToWorldTransform().applyToRect(eng::Rect({0, 0}, node.contentSize()));
}

inline bool tapNode(eng::SceneDriver& driver, eng::Node* node) {
    if (!node || !driver.visibleInScene(*node)) return false;
    driver.tap(eng::SceneDriver::worldCenter(*node));
    return true;
}

inline bool tapTag(eng::SceneDriver& driver, int tag) {
    for (eng::Node* node : driver.findAllByTag(tag))
        if (driver.visibleInScene(*node)) return tapNode(driver, node);
    return false;
}

// Taps the event on the running scene whenever it waits (the first choice for a choice),
// until the scene holds no event player any more; false if it never ends.
inline bool playEventToEnd(eng::SceneDriver& driver, int maxFrames = 60 * 600) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        EventLayer* event = runningLayer<EventLayer>();
        if (!event) return true;
        eng::Node* target = event->waitingFor() == EventLayer::Wait::None ? nullptr : event->tapTarget(0);
        if (target) {
            driver.tap(eng::SceneDriver::worldCenter(*target));
        } else {
            driver.stepFrames(1);
        }
    }
    return false;
}

}  // namespace frontend
