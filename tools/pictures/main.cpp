// The pictures tool: draws every registered picture and frames list into the asset folder.
// pictures --out DIR --data DIR [--only PATTERN[,PATTERN...]] [--list] [--jpeg-quality 1-100]
// Depends on Registry (and, through it, every ui_*.cpp / scene_*.cpp recipe group).
#include <fnmatch.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Registry.h"
#include "Settings.h"
#include "eng/Assets.h"
#include "eng/Log.h"

namespace {

std::vector<std::string> splitPatterns(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

bool matches(const pic::Recipe& r, const std::vector<std::string>& patterns) {
    if (patterns.empty()) return true;
    for (const std::string& p : patterns) {
        if (fnmatch(p.c_str(), r.name.c_str(), 0) == 0) return true;
        if (!r.picture.empty() && fnmatch(p.c_str(), r.picture.c_str(), 0) == 0) return true;
    }
    return false;
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

int usage() {
    std::fprintf(stderr, "usage: pictures --out DIR --data DIR [--only PATTERN[,PATTERN...]] [--list | --labels] [--figures-alone] [--jpeg-quality 1-100]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    eng::setLogThreshold(eng::LogLevel::Debug);  // a tool's log lines are its messages
    std::string out, data;
    std::vector<std::string> only;
    bool list = false, labels = false;  // --labels: the words each labelled picture carries
    bool figuresAlone = false;          // --figures-alone: ending pictures as her figure on white
    int jpegQuality = pic::Canvas::kJpegQuality;  // --jpeg-quality: of the ".jpg" outputs
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) out = argv[++i];
        else if (a == "--data" && hasValue) data = argv[++i];
        else if (a == "--only" && hasValue) only = splitPatterns(argv[++i]);
        else if (a == "--list") list = true;
        else if (a == "--labels") labels = true;
        else if (a == "--figures-alone") figuresAlone = true;
        else if (a == "--jpeg-quality" && hasValue) {
            const std::string text = argv[++i];
            char* end = nullptr;
            const long q = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || q < 1 || q > 100) {
                std::fprintf(stderr, "pictures: --jpeg-quality wants a whole number from 1 to 100, not \"%s\"\n", text.c_str());
                return 2;
            }
            jpegQuality = static_cast<int>(q);
        }
        else return usage();
    }
    if (out.empty() && !list && !labels) return usage();
    // A data folder that is not there would quietly mean built-in defaults for every picture.
    if (!data.empty() && !isFolder(data)) {
        std::fprintf(stderr, "pictures: --data %s is not a folder\n", data.c_str());
        return 1;
    }
    if (!out.empty() && std::filesystem::exists(out) && !isFolder(out)) {
        std::fprintf(stderr, "pictures: --out %s is not a folder\n", out.c_str());
        return 1;
    }

    // Enciphered tables of the data folder are read under that folder's own settings.
    if (!data.empty()) {
        eng::Assets::instance().setSearchPaths({data});
        Settings::instance().reload();
    }
    pic::PictureContext context;
    context.dataDir = data;
    context.figuresAlone = figuresAlone;
    context.jpegQuality = jpegQuality;
    pic::Registry& registry = pic::Registry::instance();
    registry.fill(context);

    if (labels) {
        for (const pic::Recipe& r : registry.recipes()) {
            if (matches(r, only) && !r.label.empty()) std::printf("%s\t%s\n", r.name.c_str(), r.label.c_str());
        }
        return 0;
    }
    if (list) {
        // One line per output: name, family, width, height, pattern (and the packed picture of a list).
        for (const pic::Recipe& r : registry.recipes()) {
            if (!matches(r, only)) continue;
            std::printf("%s %s %d %d %s%s%s\n", r.name.c_str(), r.family.c_str(), r.width, r.height,
                        r.pattern.c_str(), r.picture.empty() ? "" : " ", r.picture.c_str());
        }
        return 0;
    }

    int written = 0, failed = 0;
    for (const pic::Recipe& r : registry.recipes()) {
        if (!matches(r, only)) continue;
        if (pic::writeRecipe(r, out, context)) ++written;
        else ++failed;
    }
    if (!only.empty() && written == 0 && failed == 0) {
        eng::log("pictures: no recipe matches --only");
        return 1;
    }
    std::printf("pictures: wrote %d outputs to %s\n", written, out.c_str());
    if (failed) {
        std::printf("pictures: %d outputs failed\n", failed);
        return 1;
    }
    return 0;
}
