// The font names the game's screens ask for and the installed families that draw them:
// metric-compatible or look-alike families from the Debian font packages the build installs.
// The desktop host gives them to its text backend. Depends on the engine's TextBackend.
#pragma once

#include <vector>

#include "eng/TextBackend.h"

class GameFonts {
public:
    static const std::vector<eng::FontAlias>& aliases();
};
