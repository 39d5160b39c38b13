// FontLocator: font names mapped onto installed families (by the aliases the game gives),
// looked up with FcFontMatch.
#include "FontLocator.h"

#include <strings.h>

#include <cstdio>

#include "eng/Log.h"

namespace eng {
namespace {
constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";
constexpr const char* kCjkKey = "\x01cjk";  // cannot clash with a font name from game data

#if HEARTH_BUNDLED_FONTS
// The files the build ships (from the same Debian font packages the desktop finds through
// fontconfig), by family and weight; the first row is the nearest face for any other name.
struct ShippedFile {
    const char* family;
    int weight;
    const char* file;
    const char* style;
};
const ShippedFile kShippedFiles[] = {
    {"Liberation Sans", FC_WEIGHT_REGULAR, "LiberationSans-Regular.ttf", "Regular"},
    {"Liberation Sans", FC_WEIGHT_BOLD, "LiberationSans-Bold.ttf", "Bold"},
    {"Comic Neue", FC_WEIGHT_REGULAR, "ComicNeue-Regular.otf", "Regular"},
    {"WenQuanYi Micro Hei", FC_WEIGHT_REGULAR, "wqy-microhei-subset.ttf", "Regular"},
};

bool fileExists(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}
#else
bool hasFamily(FcPattern* pattern, const std::string& family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0) return true;
    }
    return false;
}

std::string stringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}
#endif
}  // namespace

#if HEARTH_BUNDLED_FONTS
FontLocator::FontLocator() : folders_{kBundledFontFolder} {}

FontLocator::FontLocator(const std::vector<std::string>& folders) : folders_(folders) {}

FontLocator::~FontLocator() = default;
#else
// A configuration of our own rather than fontconfig's process-wide one, so that destroying the
// locator frees everything it loaded.
FontLocator::FontLocator() : config_(FcInitLoadConfigAndFonts()) {
    if (!config_) config_ = FcConfigCreate();
}

FontLocator::FontLocator(const std::vector<std::string>& folders) : config_(FcConfigCreate()) {
    for (const auto& folder : folders) {
        FcConfigAppFontAddDir(config_, reinterpret_cast<const FcChar8*>(folder.c_str()));
    }
}

FontLocator::~FontLocator() {
    if (config_) FcConfigDestroy(config_);
}
#endif

void FontLocator::setAliases(std::vector<FontAlias> aliases) {
    aliases_ = std::move(aliases);
    faces_.clear();
}

FontLocator::Wanted FontLocator::wantedFor(const std::string& fontName) const {
    for (const FontAlias& alias : aliases_) {
        if (fontName == alias.name) return {alias.family, alias.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR};
    }
    const std::string bold = "-Bold";
    if (fontName.size() > bold.size() && fontName.compare(fontName.size() - bold.size(), bold.size(), bold) == 0) {
        return {fontName.substr(0, fontName.size() - bold.size()), FC_WEIGHT_BOLD};
    }
    return {fontName, FC_WEIGHT_REGULAR};
}

const FontFace& FontLocator::face(const std::string& fontName) { return lookup(fontName, wantedFor(fontName)); }

const FontFace& FontLocator::cjkFace() { return lookup(kCjkKey, {kCjkFamily, FC_WEIGHT_REGULAR}); }

const FontFace& FontLocator::lookup(const std::string& key, const Wanted& wanted) {
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    FontFace found = match(wanted.family, wanted.weight);
    const std::string shownName = key == kCjkKey ? wanted.family : key;
    if (!found.found()) {
        // fontconfig answers with its nearest font whenever it has any, so a miss means none at all.
        if (!noFontReported_) logWarning("no font files found; text is measured by the fallback metric and not drawn");
        noFontReported_ = true;
    } else if (strcasecmp(found.family.c_str(), wanted.family.c_str()) != 0) {
        logWarningf("font \"%s\" (%s) is not installed; using %s %s", shownName.c_str(), wanted.family.c_str(),
             found.family.c_str(), found.style.c_str());
    }
    return faces_.emplace(key, std::move(found)).first->second;
}

#if HEARTH_BUNDLED_FONTS
FontFace FontLocator::match(const std::string& family, int weight) const {
    // The exact family and weight, else the family in any weight, else the first shipped face.
    const ShippedFile* best = nullptr;
    for (const ShippedFile& file : kShippedFiles) {
        if (strcasecmp(file.family, family.c_str()) != 0) continue;
        if (file.weight == weight) {
            best = &file;
            break;
        }
        if (!best) best = &file;
    }
    FontFace face;
    for (const ShippedFile* candidate : {best, &kShippedFiles[weight >= FC_WEIGHT_BOLD ? 1 : 0]}) {
        if (!candidate) continue;
        for (const std::string& folder : folders_) {
            std::string path = folder + "/" + candidate->file;
            if (!fileExists(path)) continue;
            face.path = path;
            face.family = candidate->family;
            face.style = candidate->style;
            return face;
        }
    }
    return face;
}
#else
FontFace FontLocator::match(const std::string& family, int weight) const {
    FontFace face;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return face;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* best = FcFontMatch(config_, pattern, &result);
    if (best) {
        face.path = stringOf(best, FC_FILE);
        int index = 0;
        if (FcPatternGetInteger(best, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
        // A match may list several family names (localised ones); prefer the one asked for.
        face.family = hasFamily(best, family) ? family : stringOf(best, FC_FAMILY);
        face.style = stringOf(best, FC_STYLE);
        FcPatternDestroy(best);
    }
    FcPatternDestroy(pattern);
    return face;
}

#endif

}  // namespace eng
