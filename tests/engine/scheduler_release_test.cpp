// Scheduler: a one-shot timer whose callback holds the last reference to its own node, as a
// layer that removes itself from its parent on a timer does; the release must not corrupt the lists.
#include <gtest/gtest.h>

#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Scene.h"

using namespace eng;

TEST(SchedulerRelease, TimerHoldingTheLastReferenceToItsNode) {
    Director& director = Director::instance();
    director.reset();
    auto scene = Scene::create();
    director.runWithScene(scene);
    int fired = 0;
    bool destroyed = false;
    struct Probe : Layer {
        bool* destroyed = nullptr;
        ~Probe() override { *destroyed = true; }
    };
    {
        auto probe = make<Probe>();
        probe->destroyed = &destroyed;
        scene->addChild(probe);
        RefPtr<Probe> self = probe;
        probe->scheduleOnce("leave", [self, &fired](float) {
            ++fired;
            self->removeFromParent();
        }, 0);
        // A second node's timer beside it, so the lists hold more than the dying one.
        scene->schedule("other", [](float) {}, 0);
    }
    director.step(1.0 / 60);
    director.step(1.0 / 60);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(scene->isScheduled("other"));
    director.reset();
}
