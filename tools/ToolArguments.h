// The command line the small asset tools share: "--assets DIR" points the asset search (and so the
// settings file) at a folder, the named flags are recognised, everything else is a file.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "eng/Assets.h"

struct ToolArguments {
    std::vector<std::string> files;
    std::set<std::string> flags;  // those of `known` that were given

    ToolArguments(int argc, char** argv, const std::set<std::string>& known = {}) {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--assets" && i + 1 < argc) {
                eng::Assets::instance().setSearchPaths({argv[++i]});
            } else if (known.count(arg)) {
                flags.insert(arg);
            } else {
                files.push_back(arg);
            }
        }
    }
    bool has(const std::string& flag) const { return flags.count(flag) != 0; }
};
