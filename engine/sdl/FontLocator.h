// Finds the font file behind each of the game's font names through fontconfig, or, in a build
// that ships its fonts (HEARTH_BUNDLED_FONTS: the browser), in the shipped font folder by the
// files' own names. The SDL_ttf text backend opens the files it returns.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "eng/TextBackend.h"

#if HEARTH_BUNDLED_FONTS
#define FC_WEIGHT_REGULAR 80  // fontconfig's own values, so callers read the same either way
#define FC_WEIGHT_BOLD 200
#else
#include <fontconfig/fontconfig.h>
#endif

namespace eng {

// One face inside a font file.
struct FontFace {
    std::string path;    // empty when no font at all could be found
    int index = 0;       // the face within a collection file (.ttc)
    std::string family;  // the family name fontconfig reports for the face
    std::string style;   // "Regular", "Bold", ...
    bool found() const { return !path.empty(); }
};

class FontLocator {
public:
    // Where a build with shipped fonts finds them (the page's packed data).
    static constexpr const char* kBundledFontFolder = "/fonts";
    // Every font the system's fontconfig setup knows (with shipped fonts: the shipped folder).
    FontLocator();
    // Only the fonts inside `folders` (fonts shipped with a program; an empty list finds none).
    explicit FontLocator(const std::vector<std::string>& folders);
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    // The game's font names and the families that draw them; faces already found are forgotten.
    void setAliases(std::vector<FontAlias> aliases);
    // The face for a font name: an alias's family, else the name taken as a family, with a
    // "-Bold" suffix meaning the bold weight. A family that is not installed gets fontconfig's
    // nearest match, logged once per name; finding no font at all is logged once.
    const FontFace& face(const std::string& fontName);
    // The face for Chinese, Japanese and Korean text; it covers Latin letters as well.
    const FontFace& cjkFace();

    // fontconfig's best match for a family and weight (FC_WEIGHT_*); not cached, never logs.
    FontFace match(const std::string& family, int weight) const;

private:
    struct Wanted {
        std::string family;
        int weight;
    };
    Wanted wantedFor(const std::string& fontName) const;
    const FontFace& lookup(const std::string& key, const Wanted& wanted);

#if HEARTH_BUNDLED_FONTS
    std::vector<std::string> folders_;  // where the shipped font files are
#else
    FcConfig* config_ = nullptr;  // owned
#endif
    std::vector<FontAlias> aliases_;
    std::map<std::string, FontFace> faces_;  // by font name, misses included
    bool noFontReported_ = false;
};

}  // namespace eng
