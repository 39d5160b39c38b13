// The text backend that draws real glyphs: SDL_ttf fonts found through FontLocator.
// Depends on SDL2, SDL_ttf and fontconfig; install it with eng::TextBackend::install.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "FontLocator.h"
#include "eng/TextBackend.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlTextBackend : public TextBackend {
public:
    SdlTextBackend();  // the system's fonts
    explicit SdlTextBackend(std::unique_ptr<FontLocator> locator);
    ~SdlTextBackend() override;
    SdlTextBackend(const SdlTextBackend&) = delete;
    SdlTextBackend& operator=(const SdlTextBackend&) = delete;

    Size measure(const std::string& utf8, const TextStyle& style) override;
    // Null when there is nothing to draw (empty text, zero size, no font).
    RefPtr<Texture> render(const std::string& utf8, const TextStyle& style, float pixelsPerPoint) override;
    // Every character has a glyph in the face faceFor chooses (true when no font can be opened:
    // then nothing is drawn at all and the fallback metric measures).
    bool canDraw(const std::string& utf8, const std::string& fontName) override;
    // The pieces' widths stay: a few bytes each, asked for again by every screen's texts.
    void purgeLayouts() override { layouts_.clear(); }
    size_t layoutsKept() const { return layouts_.size(); }

    // The face a text is drawn with: the named font when it has every glyph, else the CJK font
    // when that has them all, else whichever of the two has more. Not found when neither exists.
    const FontFace& faceFor(const std::string& utf8, const std::string& fontName);
    // The lines the text breaks into for this style.
    std::vector<std::string> lines(const std::string& utf8, const TextStyle& style);

    FontLocator& locator() { return *locator_; }
    // The game's font names and the families that draw them (see FontLocator::setAliases).
    void setFontAliases(std::vector<FontAlias> aliases);

private:
    struct Layout {
        TTF_Font* font = nullptr;  // at the measuring size; null when no font could be opened
        const FontFace* face = nullptr;
        std::vector<std::string> lines;
        std::vector<float> widths;  // design points, per line
        float lineHeight = 0;       // design points
        Size size;                  // the measured size
    };
    // Laid out once per text and style, then kept: labels measure the same texts again and again.
    const Layout& layout(const std::string& utf8, const TextStyle& style);
    Layout computeLayout(const std::string& utf8, const TextStyle& style);
    void wrapParagraph(TTF_Font* font, const std::string& paragraph, float maxWidth, std::vector<std::string>& out);
    float widthOf(TTF_Font* font, const std::string& text) const;  // design points at the measuring size
    float pieceWidth(TTF_Font* font, const std::string& piece);     // widthOf, kept per font and piece
    // Opened once per face and pixel size; null (logged once) when the file cannot be opened.
    TTF_Font* font(const FontFace& face, int pixelSize);
    TTF_Font* measuringFont(const FontFace& face, float fontSize);

    std::unique_ptr<FontLocator> locator_;
    bool ready_ = false;  // TTF_Init succeeded
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;  // (file, face index, pixel size), owned
    static constexpr size_t kMostLayoutsKept = 4096;  // then the cache starts again
    std::unordered_map<std::string, Layout> layouts_;  // by text and style (layoutKey)
    static constexpr size_t kMostPieceWidthsKept = 16384;
    std::unordered_map<std::string, float> pieceWidths_;  // by font (its address) and piece
};

}  // namespace eng
