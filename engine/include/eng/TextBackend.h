// How labels measure and draw text. The SDL_ttf backend draws real glyphs; without one,
// a fixed fallback metric keeps headless layout deterministic:
//   each code point below U+0800 is 0.5 x font size wide, every other one 1.0 x font size;
//   a line is 1.25 x font size high; words wrap at spaces (and anywhere between wide
//   characters) to fit a box width; an explicit "\n" breaks a line.
#pragma once

#include <string>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Ref.h"

namespace eng {

class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    std::string font = "Helvetica";  // the game's font names: "Helvetica", "Helvetica-Bold", "Marker Felt"
    float fontSize = 12;             // design points
    Size box;                        // 0 x 0: one line per "\n", as wide as the text; width > 0: wrap
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

// A font name a game's texts ask for and the installed family that draws it ("Helvetica" ->
// "Liberation Sans"); the game gives its table to the text backend.
struct FontAlias {
    std::string name;
    std::string family;
    bool bold = false;
};

class TextBackend {
public:
    virtual ~TextBackend() = default;
    // Size in design points of the text as it would be drawn (the box size when a box is set).
    virtual Size measure(const std::string& utf8, const TextStyle& style) = 0;
    // White glyphs on transparent pixels, covering the measured size (the label tints them).
    // `pixelsPerPoint` asks for a sharper picture on a scaled window.
    virtual RefPtr<Texture> render(const std::string& utf8, const TextStyle& style, float pixelsPerPoint) = 0;
    // Forgets what the backend keeps of texts already laid out (screens purge it with their
    // pictures, so a long game does not hold every text it ever showed).
    virtual void purgeLayouts() {}

    // True when every character of `utf8` has a glyph in the font the backend would draw it with
    // (an emoji without a colour font is an empty box). Without fonts to ask, everything is.
    virtual bool canDraw(const std::string& utf8, const std::string& fontName) {
        (void)utf8;
        (void)fontName;
        return true;
    }

    // The backend in use; null when none is installed (fallback metric, nothing drawn).
    static TextBackend* current();
    static void install(TextBackend* backend);  // not owned
};

// The fallback metric described above, shared by headless runs and tests.
class FallbackTextMetrics {
public:
    static Size measure(const std::string& utf8, const TextStyle& style);
    // The lines the text breaks into, with their widths.
    static std::vector<std::string> wrap(const std::string& utf8, const TextStyle& style);
    static float lineWidth(const std::string& utf8, float fontSize);
};

}  // namespace eng
