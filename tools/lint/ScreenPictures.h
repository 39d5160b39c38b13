// Checks that the pictures the screens name exist in the shipped folder: each screen lists what
// it can show (by its own tables and the folder's "Class.plist"). Depends on LintContext and the
// screens' picture lists in the game library.
#pragma once

#include <string>
#include <vector>

#include "LintContext.h"

namespace lint {

class ScreenPictures {
public:
    // The pictures the screens can show with this folder's data, each once, in a stable order.
    static std::vector<std::string> needed(const AssetIndex& assets);
    // One fault per missing picture, against the screen that names it.
    static void check(LintContext& context);
};

}  // namespace lint
