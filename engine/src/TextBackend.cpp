// The installed text backend and the fallback metric that headless layout and tests rely on.
// Depends only on the style types in TextBackend.h; text is UTF-8 (a stray byte counts as one
// narrow character, so bad text still measures).
#include "eng/TextBackend.h"

#include <algorithm>
#include <cstdint>

namespace eng {
namespace {

TextBackend*& installedBackend() {
    static TextBackend* backend = nullptr;
    return backend;
}

struct Glyph {
    size_t offset;  // first byte in the text
    size_t length;  // bytes
    bool wide;      // U+0800 and above: one whole font size wide
    bool space;
};

// Splits one line (no "\n") into code points.
std::vector<Glyph> decode(const std::string& s) {
    std::vector<Glyph> out;
    size_t i = 0;
    while (i < s.size()) {
        auto lead = static_cast<uint8_t>(s[i]);
        size_t len = 1;
        uint32_t cp = lead;
        if (lead >= 0xC0 && lead < 0xE0) len = 2, cp = lead & 0x1Fu;
        else if (lead >= 0xE0 && lead < 0xF0) len = 3, cp = lead & 0x0Fu;
        else if (lead >= 0xF0 && lead < 0xF8) len = 4, cp = lead & 0x07u;
        bool valid = len > 1 && i + len <= s.size();
        for (size_t k = 1; valid && k < len; ++k) {
            auto cont = static_cast<uint8_t>(s[i + k]);
            if ((cont & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (cont & 0x3Fu);
        }
        if (!valid) len = 1, cp = lead < 0x80 ? lead : 0x7F;
        out.push_back({i, len, cp >= 0x800, cp == ' '});
        i += len;
    }
    return out;
}

float glyphWidth(const Glyph& g, float fontSize) { return g.wide ? fontSize : fontSize * 0.5f; }

std::vector<std::string> splitParagraphs(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t nl = s.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, nl - start));
        start = nl + 1;
    }
}

// Greedy wrap of one paragraph. Words are runs of narrow non-space characters; each wide
// character is a word of its own, so lines may break on either side of it. Spaces where a line
// breaks are dropped; a word wider than the box is cut between characters.
void wrapParagraph(const std::string& text, float fontSize, float boxWidth, std::vector<std::string>& lines) {
    std::vector<Glyph> glyphs = decode(text);
    std::string line;
    float width = 0;          // of `line`
    bool hasWord = false;     // `line` holds at least one word
    std::string spaces;       // spaces waiting for the next word on this line
    float spacesWidth = 0;
    auto flush = [&] {
        lines.push_back(line);
        line.clear();
        width = 0;
        hasWord = false;
        spaces.clear();
        spacesWidth = 0;
    };
    size_t i = 0;
    while (i < glyphs.size()) {
        if (glyphs[i].space) {
            spaces += ' ';
            spacesWidth += glyphWidth(glyphs[i], fontSize);
            ++i;
            continue;
        }
        size_t end = i + 1;
        if (!glyphs[i].wide)
            while (end < glyphs.size() && !glyphs[end].wide && !glyphs[end].space) ++end;
        float wordWidth = 0;
        for (size_t k = i; k < end; ++k) wordWidth += glyphWidth(glyphs[k], fontSize);
        if (hasWord && width + spacesWidth + wordWidth > boxWidth) flush();
        if (!hasWord && spacesWidth + wordWidth > boxWidth) spaces.clear(), spacesWidth = 0;
        line += spaces;
        width += spacesWidth;
        spaces.clear();
        spacesWidth = 0;
        for (size_t k = i; k < end; ++k) {
            float w = glyphWidth(glyphs[k], fontSize);
            if (width > 0 && width + w > boxWidth) flush();
            line.append(text, glyphs[k].offset, glyphs[k].length);
            width += w;
        }
        hasWord = true;
        i = end;
    }
    if (!hasWord) line += spaces;  // a paragraph of spaces only keeps them
    lines.push_back(line);
}

}  // namespace

TextBackend* TextBackend::current() { return installedBackend(); }

void TextBackend::install(TextBackend* backend) { installedBackend() = backend; }

float FallbackTextMetrics::lineWidth(const std::string& utf8, float fontSize) {
    float w = 0;
    for (const Glyph& g : decode(utf8)) w += glyphWidth(g, fontSize);
    return w;
}

std::vector<std::string> FallbackTextMetrics::wrap(const std::string& utf8, const TextStyle& style) {
    std::vector<std::string> lines;
    if (utf8.empty()) return lines;
    for (const std::string& paragraph : splitParagraphs(utf8)) {
        if (style.box.width > 0) wrapParagraph(paragraph, style.fontSize, style.box.width, lines);
        else lines.push_back(paragraph);
    }
    return lines;
}

Size FallbackTextMetrics::measure(const std::string& utf8, const TextStyle& style) {
    std::vector<std::string> lines = wrap(utf8, style);
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, lineWidth(line, style.fontSize));
    float height = static_cast<float>(lines.size()) * style.fontSize * 1.25f;
    return {style.box.width > 0 ? style.box.width : widest, style.box.height > 0 ? style.box.height : height};
}

}  // namespace eng
