// The command line the small asset tools share: "--assets DIR" points the asset search (and so the
// settings file) at a folder, the named flags are recognised, everything else is a file.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "eng/Assets.h"

struct ToolArguments {
    std::vector<std::string> files;
    std::set<std::string> flags;  // those of `known` that were given
    std::string error;            // a bad --assets: the tool says it and exits 1

    ToolArguments(int argc, char** argv, const std::set<std::string>& known = {}) {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--assets") {
                if (i + 1 >= argc) {
                    error = "--assets needs a folder";
                    continue;
                }
                const std::string folder = argv[++i];
                std::error_code ec;
                // A missing folder would silently mean the built-in settings: a wrong key, wrong files.
                if (!std::filesystem::is_directory(folder, ec)) error = "--assets " + folder + " is not a folder";
                eng::Assets::instance().setSearchPaths({folder});
            } else if (known.count(arg)) {
                flags.insert(arg);
            } else {
                files.push_back(arg);
            }
        }
    }
    bool has(const std::string& flag) const { return flags.count(flag) != 0; }

    // The text of an input file; none, with the reason in `why`, when it is missing, not a regular
    // file (a folder reads as nothing at all) or unreadable.
    static std::optional<std::string> readInput(const std::string& path, std::string* why) {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            *why = path + " is a folder, not a file";
            return std::nullopt;
        }
        std::optional<std::string> text = eng::Assets::readFile(path);
        if (!text) *why = "cannot read " + path;
        return text;
    }
    // An output path that names a folder cannot be written as a file.
    static bool outputIsFolder(const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_directory(path, ec);
    }
};
