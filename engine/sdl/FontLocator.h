// Finds the font file behind each of the game's font names through fontconfig.
// Depends on fontconfig only; the SDL_ttf text backend opens the files it returns.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>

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
    // Every font the system's fontconfig setup knows.
    FontLocator();
    // Only the fonts inside `folders` (fonts shipped with a program; an empty list finds none).
    explicit FontLocator(const std::vector<std::string>& folders);
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    // The face for one of the game's names ("Helvetica", "Helvetica-Bold", "Marker Felt"); other
    // names are taken as a family, with a "-Bold" suffix meaning the bold weight. A family that is
    // not installed gets fontconfig's nearest match, logged once per name; finding no font at all
    // is logged once.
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
    static Wanted wantedFor(const std::string& fontName);
    const FontFace& lookup(const std::string& key, const Wanted& wanted);

    FcConfig* config_ = nullptr;  // owned
    std::map<std::string, FontFace> faces_;  // by font name, misses included
    bool noFontReported_ = false;
};

}  // namespace eng
