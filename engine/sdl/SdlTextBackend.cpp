// SdlTextBackend: picks a font per text by glyph coverage, wraps lines, and draws them with
// TTF_RenderUTF8_Blended into a white image whose alpha is the glyph coverage.
#include "SdlTextBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "eng/Log.h"
#include "eng/Texture.h"

namespace eng {
namespace {
// Text is measured with the font opened at this many pixels per point, so hinting and rounding
// of single glyphs barely move the measured size, whatever scale it is later drawn at.
constexpr float kMeasureScale = 4;
// How far a line measured whole may differ from the sum of its pieces beyond their rounding, in
// ems: kerning across a space is rare and small.
constexpr float kKerningSlackEm = 0.1f;

// Decodes UTF-8; malformed bytes come out as U+FFFD one byte at a time.
std::vector<uint32_t> codePoints(const std::string& s, std::vector<size_t>* starts = nullptr) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
        bool valid = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 0x2) valid = false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (starts) starts->push_back(i);
        if (!valid) {
            out.push_back(0xFFFD);
            i += 1;
        } else {
            out.push_back(cp);
            i += static_cast<size_t>(extra) + 1;
        }
    }
    if (starts) starts->push_back(s.size());
    return out;
}

// Ideographs, kana, hangul and full-width forms: a line may break between any two of them.
bool isCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

std::string trimTrailingSpaces(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::vector<std::string> paragraphsOf(const std::string& utf8) {
    std::vector<std::string> out(1);
    for (char c : utf8) {
        if (c == '\n') {
            out.emplace_back();
        } else if (c != '\r') {
            out.back() += c;
        }
    }
    return out;
}

int pixelCount(float points, float pixelsPerPoint) {
    // A hair under a whole pixel is float noise, not another column.
    return std::max(0, static_cast<int>(std::ceil(points * pixelsPerPoint - 1e-3f)));
}

// Copies a surface's alpha into the image at (x, y), keeping the stronger coverage where lines touch.
void blitAlpha(SDL_Surface* line, Image& image, int x, int y) {
    SDL_Surface* argb = line->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? line
                            : SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        int iy = y + row;
        if (iy < 0 || iy >= image.height) continue;
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(row) * static_cast<size_t>(argb->pitch));
        for (int col = 0; col < argb->w; ++col) {
            int ix = x + col;
            if (ix < 0 || ix >= image.width) continue;
            auto alpha = static_cast<uint8_t>(src[col] >> 24);
            uint8_t& dst = image.rgba[(static_cast<size_t>(iy) * static_cast<size_t>(image.width) + static_cast<size_t>(ix)) * 4 + 3];
            dst = std::max(dst, alpha);
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    if (argb != line) SDL_FreeSurface(argb);
}
// Draws `line`, rendered at `factor` times the target resolution, into the image by averaging each
// factor x factor block of coverage: glyphs keep the measured advance at any small scale, where a
// font opened at a few pixels would come out wider and lose its last letters.
void blitAlphaReduced(SDL_Surface* line, Image& image, int x, int y, float factor) {
    SDL_Surface* argb = line->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? line
                            : SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    auto alphaAt = [&](int col, int row) -> uint32_t {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(row) * static_cast<size_t>(argb->pitch));
        return src[col] >> 24;
    };
    int outW = static_cast<int>(std::ceil(static_cast<float>(argb->w) / factor));
    int outH = static_cast<int>(std::ceil(static_cast<float>(argb->h) / factor));
    for (int ty = 0; ty < outH; ++ty) {
        int iy = y + ty;
        if (iy < 0 || iy >= image.height) continue;
        int r0 = static_cast<int>(static_cast<float>(ty) * factor);
        int r1 = std::min(argb->h, std::max(r0 + 1, static_cast<int>(static_cast<float>(ty + 1) * factor)));
        for (int tx = 0; tx < outW; ++tx) {
            int ix = x + tx;
            if (ix < 0 || ix >= image.width) continue;
            int c0 = static_cast<int>(static_cast<float>(tx) * factor);
            int c1 = std::min(argb->w, std::max(c0 + 1, static_cast<int>(static_cast<float>(tx + 1) * factor)));
            uint32_t sum = 0, n = 0;
            for (int row = r0; row < r1; ++row) {
                for (int col = c0; col < c1; ++col) {
                    sum += alphaAt(col, row);
                    ++n;
                }
            }
            if (n == 0) continue;
            auto alpha = static_cast<uint8_t>((sum + n / 2) / n);
            uint8_t& dst = image.rgba[(static_cast<size_t>(iy) * static_cast<size_t>(image.width) + static_cast<size_t>(ix)) * 4 + 3];
            dst = std::max(dst, alpha);
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    if (argb != line) SDL_FreeSurface(argb);
}
}  // namespace

void SdlTextBackend::setFontAliases(std::vector<FontAlias> aliases) {
    locator_->setAliases(std::move(aliases));
    layouts_.clear();
}

SdlTextBackend::SdlTextBackend() : SdlTextBackend(std::make_unique<FontLocator>()) {}

SdlTextBackend::SdlTextBackend(std::unique_ptr<FontLocator> locator) : locator_(std::move(locator)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) logWarningf("SDL_ttf cannot start (%s); text is measured by the fallback metric and not drawn", TTF_GetError());
}

SdlTextBackend::~SdlTextBackend() {
    for (auto& entry : fonts_) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    if (ready_) TTF_Quit();
}

TTF_Font* SdlTextBackend::font(const FontFace& face, int pixelSize) {
    if (!ready_ || !face.found()) return nullptr;
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_tuple(face.path, face.index, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (opened) {
        // Light hinting with sub-pixel placement keeps widths proportional to the size.
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT_SUBPIXEL);
    } else {
        bool seenBefore = std::any_of(fonts_.begin(), fonts_.end(), [&](const auto& e) {
            return std::get<0>(e.first) == face.path && std::get<1>(e.first) == face.index && !e.second;
        });
        if (!seenBefore) logWarningf("cannot open font file %s: %s", face.path.c_str(), TTF_GetError());
    }
    fonts_.emplace(key, opened);
    return opened;
}

TTF_Font* SdlTextBackend::measuringFont(const FontFace& face, float fontSize) {
    return font(face, static_cast<int>(std::lround(fontSize * kMeasureScale)));
}

const FontFace& SdlTextBackend::faceFor(const std::string& utf8, const std::string& fontName) {
    static const FontFace none;
    const FontFace& named = locator_->face(fontName);
    // Glyph coverage does not depend on the size; any opened size answers.
    TTF_Font* namedFont = font(named, 16);
    std::vector<uint32_t> wanted;
    for (uint32_t cp : codePoints(utf8)) {
        if (cp >= 0x20 && cp != 0x7F) wanted.push_back(cp);
    }
    auto covered = [&](TTF_Font* f) {
        if (!f) return -1;
        int n = 0;
        for (uint32_t cp : wanted) n += TTF_GlyphIsProvided32(f, cp) ? 1 : 0;
        return n;
    };
    int namedCount = covered(namedFont);
    if (namedFont && namedCount == static_cast<int>(wanted.size())) return named;
    const FontFace& cjk = locator_->cjkFace();
    TTF_Font* cjkFont = font(cjk, 16);
    int cjkCount = covered(cjkFont);
    if (cjkFont && cjkCount == static_cast<int>(wanted.size())) return cjk;
    if (!namedFont && !cjkFont) return none;
    return cjkCount > namedCount ? cjk : named;
}

bool SdlTextBackend::canDraw(const std::string& utf8, const std::string& fontName) {
    TTF_Font* f = font(faceFor(utf8, fontName), 16);
    if (!f) return true;
    for (uint32_t cp : codePoints(utf8))
        if (cp >= 0x20 && cp != 0x7F && !TTF_GlyphIsProvided32(f, cp)) return false;
    return true;
}

float SdlTextBackend::widthOf(TTF_Font* f, const std::string& text) const {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w) / kMeasureScale;
}

void SdlTextBackend::wrapParagraph(TTF_Font* f, const std::string& paragraph, float maxWidth,
                                   std::vector<std::string>& out) {
    // Pieces end where a line may break: after a run of spaces, and between two CJK characters.
    std::vector<size_t> starts;
    std::vector<uint32_t> cps = codePoints(paragraph, &starts);
    std::vector<std::string> pieces;
    bool pieceHasSpace = false;
    for (size_t i = 0; i < cps.size(); ++i) {
        std::string ch = paragraph.substr(starts[i], starts[i + 1] - starts[i]);
        bool space = cps[i] == ' ';
        bool breakBefore = pieces.empty() || (!space && pieceHasSpace) ||
                           (!space && i > 0 && isCjk(cps[i]) && isCjk(cps[i - 1]));
        if (breakBefore) {
            pieces.emplace_back();
            pieceHasSpace = false;
        }
        pieces.back() += ch;
        pieceHasSpace = pieceHasSpace || space;
    }

    // A line's width is the sum of its pieces' to within their rounding (pieces meet after a
    // space, where fonts do not kern), so each piece is measured once and a whole line only when
    // the sum comes too near the edge to tell: the breaks are those of measuring every line whole,
    // without shaping each line again for every word added to it.
    std::string line;
    float lineSum = 0;  // the pieces of `line`, spaces included
    size_t linePieces = 0;
    const float emSlack = kKerningSlackEm * static_cast<float>(TTF_FontHeight(f)) / kMeasureScale;
    auto fits = [&](const std::string& text) { return widthOf(f, trimTrailingSpaces(text)) <= maxWidth; };
    auto fitsAfterLine = [&](const std::string& piece) {
        const float estimate = lineSum + pieceWidth(f, trimTrailingSpaces(piece));
        const float slack = static_cast<float>(linePieces + 2) / kMeasureScale + (linePieces ? emSlack : 0);
        if (estimate + slack <= maxWidth) return true;
        if (estimate - slack > maxWidth) return false;
        return fits(line + piece);
    };
    auto startLine = [&](const std::string& text) {
        line = text;
        lineSum = text.empty() ? 0 : pieceWidth(f, text);
        linePieces = text.empty() ? 0 : 1;
    };
    for (const auto& piece : pieces) {
        if (fitsAfterLine(piece)) {
            line += piece;
            lineSum += pieceWidth(f, piece);
            ++linePieces;
            continue;
        }
        if (!line.empty()) {
            out.push_back(trimTrailingSpaces(line));
            startLine({});
        }
        if (pieceWidth(f, trimTrailingSpaces(piece)) <= maxWidth) {  // just measured, and kept
            startLine(piece);
            continue;
        }
        // A word wider than the box is cut between characters rather than spill over its edge.
        std::vector<size_t> at;
        codePoints(piece, &at);
        for (size_t k = 0; k + 1 < at.size(); ++k) {
            std::string ch = piece.substr(at[k], at[k + 1] - at[k]);
            if (!line.empty() && !fits(line + ch)) {
                out.push_back(trimTrailingSpaces(line));
                line.clear();
            }
            line += ch;
        }
        startLine(line);
    }
    out.push_back(trimTrailingSpaces(line));
}

float SdlTextBackend::pieceWidth(TTF_Font* f, const std::string& piece) {
    if (piece.empty()) return 0;
    std::string key(reinterpret_cast<const char*>(&f), sizeof f);
    key += piece;
    auto found = pieceWidths_.find(key);
    if (found != pieceWidths_.end()) return found->second;
    if (pieceWidths_.size() >= kMostPieceWidthsKept) pieceWidths_.clear();
    const float width = widthOf(f, piece);
    pieceWidths_.emplace(std::move(key), width);
    return width;
}

namespace {
// Every field of the style that the layout depends on, then the text.
std::string layoutKey(const std::string& utf8, const TextStyle& style) {
    char head[96];
    std::snprintf(head, sizeof head, "%a|%a|%a|%d|%d|", static_cast<double>(style.fontSize),
                  static_cast<double>(style.box.width), static_cast<double>(style.box.height),
                  static_cast<int>(style.hAlign), static_cast<int>(style.vAlign));
    std::string key = head;
    key += style.font;
    key += '\0';
    key += utf8;
    return key;
}
}  // namespace

const SdlTextBackend::Layout& SdlTextBackend::layout(const std::string& utf8, const TextStyle& style) {
    std::string key = layoutKey(utf8, style);
    auto found = layouts_.find(key);
    if (found != layouts_.end()) return found->second;
    if (layouts_.size() >= kMostLayoutsKept) layouts_.clear();
    return layouts_.emplace(std::move(key), computeLayout(utf8, style)).first->second;
}

SdlTextBackend::Layout SdlTextBackend::computeLayout(const std::string& utf8, const TextStyle& style) {
    Layout result;
    result.face = &faceFor(utf8, style.font);
    result.font = measuringFont(*result.face, style.fontSize);
    if (!result.font) return result;
    // An empty text has no line at all, as in the fallback metric.
    for (const auto& paragraph : utf8.empty() ? std::vector<std::string>() : paragraphsOf(utf8)) {
        if (style.box.width > 0) {
            wrapParagraph(result.font, paragraph, style.box.width, result.lines);
        } else {
            result.lines.push_back(paragraph);
        }
    }
    result.lineHeight = static_cast<float>(TTF_FontLineSkip(result.font)) / kMeasureScale;
    float widest = 0;
    for (const auto& line : result.lines) {
        result.widths.push_back(widthOf(result.font, line));
        widest = std::max(widest, result.widths.back());
    }
    float height = result.lineHeight * static_cast<float>(result.lines.size());
    result.size = Size(style.box.width > 0 ? style.box.width : widest, style.box.height > 0 ? style.box.height : height);
    return result;
}

std::vector<std::string> SdlTextBackend::lines(const std::string& utf8, const TextStyle& style) {
    const Layout& l = layout(utf8, style);
    return l.font ? l.lines : FallbackTextMetrics::wrap(utf8, style);
}

Size SdlTextBackend::measure(const std::string& utf8, const TextStyle& style) {
    const Layout& l = layout(utf8, style);
    return l.font ? l.size : FallbackTextMetrics::measure(utf8, style);
}

RefPtr<Texture> SdlTextBackend::render(const std::string& utf8, const TextStyle& style, float pixelsPerPoint) {
    if (utf8.empty() || !(pixelsPerPoint > 0)) return nullptr;
    const Layout& l = layout(utf8, style);
    if (!l.font) return nullptr;
    Image image;
    image.width = pixelCount(l.size.width, pixelsPerPoint);
    image.height = pixelCount(l.size.height, pixelsPerPoint);
    if (image.width == 0 || image.height == 0) return nullptr;
    // Below the measuring resolution the lines are drawn with the measuring font and reduced, so
    // that what is drawn has exactly the measured widths; above it, a font of the drawing size.
    const bool reduce = pixelsPerPoint < kMeasureScale;
    TTF_Font* drawFont = reduce ? l.font : font(*l.face, static_cast<int>(std::lround(style.fontSize * pixelsPerPoint)));
    if (!drawFont) return nullptr;
    const float factor = kMeasureScale / pixelsPerPoint;
    image.rgba.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 255);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 0;

    float blockHeight = l.lineHeight * static_cast<float>(l.lines.size());
    float top = style.vAlign == VAlign::Top      ? 0
                : style.vAlign == VAlign::Center ? (l.size.height - blockHeight) / 2
                                                 : l.size.height - blockHeight;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < l.lines.size(); ++i) {
        if (l.lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(drawFont, l.lines[i].c_str(), white);
        if (!line) continue;
        int lineWidth = reduce ? static_cast<int>(std::ceil(static_cast<float>(line->w) / factor)) : line->w;
        int spare = image.width - lineWidth;
        int x = style.hAlign == HAlign::Left ? 0 : style.hAlign == HAlign::Center ? spare / 2 : spare;
        // When a line comes out a pixel wider than measured, keep its start and lose the end.
        x = std::max(0, x);
        int y = static_cast<int>(std::lround((top + l.lineHeight * static_cast<float>(i)) * pixelsPerPoint));
        if (reduce) {
            blitAlphaReduced(line, image, x, y, factor);
        } else {
            blitAlpha(line, image, x, y);
        }
        SDL_FreeSurface(line);
    }
    return make<Texture>("text " + style.font, std::move(image));
}

}  // namespace eng
