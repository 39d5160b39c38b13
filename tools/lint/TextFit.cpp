// TextFit: the sizes are those of the event player's layout: the bubble's label is 32-point
// "Helvetica-Bold" in a box 384 wide and 140 x (height / 960) high, a choice 24-point in 350 by
// 94 x (height / 960), the place title 48-point anchored at x = 440 of the 640-point screen.
#include "TextFit.h"

#include "KivUtils.h"
#include "eng/TextBackend.h"

namespace lint {

namespace {

constexpr float kSmallestHeight = 960;  // design height of the shorter screens; boxes scale with it

int linesIn(const std::string& text, float fontSize, float boxWidth) {
    eng::TextStyle style;
    style.font = "Helvetica-Bold";
    style.fontSize = fontSize;
    style.box = eng::Size(boxWidth, 0);
    return static_cast<int>(eng::FallbackTextMetrics::wrap(TextFit::withLongNames(text), style).size());
}

int linesShown(float fontSize, float boxHeight) { return static_cast<int>(boxHeight / (fontSize * 1.25f)); }

}  // namespace

std::string TextFit::withLongNames(const std::string& text) {
    std::string out = KivUtils::m_replace(text, "Margaret", "$girlname");
    return KivUtils::m_replace(out, "Highness", "$myname");
}

int TextFit::pageLines(const std::string& page) { return linesIn(page, 32, 384); }
int TextFit::bubbleLines() { return linesShown(32, 140 * kSmallestHeight / 960); }
int TextFit::choiceLines(const std::string& text) { return linesIn(text, 24, 350); }
int TextFit::choiceBoxLines() { return linesShown(24, 94 * kSmallestHeight / 960); }

bool TextFit::captionCutsWords(const std::string& line) {
    std::string text = withLongNames(line);
    if (text.size() <= 33) return false;
    for (unsigned char c : text)
        if (c < 0x80) return true;
    return false;
}

float TextFit::titleWidth(const std::string& title) { return eng::FallbackTextMetrics::lineWidth(title, 48); }
float TextFit::titleRoom() { return 640 - 440; }

}  // namespace lint
