// The way every pop-up panel of the game appears: from nothing it swells to 1.1 in 0.2 s, settles
// to 0.9 in 0.1 s and to its own size in 0.1 s. Depends on the engine's actions.
#pragma once

#include "eng/Action.h"
#include "eng/Node.h"

class PopInAction {
public:
    static constexpr double kSeconds = 0.4;  // the whole pop

    // The pop's action (scale steps only; the node should start at scale 0).
    static eng::RefPtr<eng::Action> create();
    // Sets the node to scale 0 and runs the pop on it.
    static void run(eng::Node& panel);
};
