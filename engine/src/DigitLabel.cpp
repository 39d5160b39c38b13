// DigitLabel: cuts cells from a strip held by TextureCache. The strip is asked for once, so a
// missing picture gives the cache's one log line and never a line per frame.
#include "eng/DigitLabel.h"

#include <cmath>

#include "eng/Log.h"
#include "eng/Renderer.h"
#include "eng/Texture.h"
#include "eng/TextureCache.h"

namespace eng {

// Draws a string by copying fixed-size cells out of one strip picture, where cells follow the
// character codes from firstChar_ row by row. The constructor settles the cell size and fetches
// the strip, setString changes only the text and content size, and draw asks cellFor where each
// character's cell lies.
RefPtr<DigitLabel> DigitLabel::create(const std::string& text, const std::string& stripPictureName,
                                      float cellWidth, float cellHeight, char firstChar) {
    return make<DigitLabel>(text, stripPictureName, cellWidth, cellHeight, firstChar);
}

DigitLabel::DigitLabel(const std::string& text, const std::string& stripPictureName, float cellWidth,
                       float cellHeight, char firstChar)
    : text_(text), stripName_(stripPictureName), cellWidth_(cellWidth), cellHeight_(cellHeight),
      firstChar_(firstChar) {
    // Negated tests refuse NaN too. The zero size then makes the cell count 0, so nothing is
    // drawn.
    if (!(cellWidth_ > 0) || !(cellHeight_ > 0)) {
        logf("DigitLabel: bad cell size %g x %g for %s", cellWidth_, cellHeight_, stripName_.c_str());
        cellWidth_ = cellHeight_ = 0;
    }
    setAnchorPoint({0.5f, 0.5f});
    strip_ = TextureCache::instance().get(stripName_);
    resize();
}

void DigitLabel::resize() {
    setContentSize({static_cast<float>(text_.size()) * cellWidth_, cellHeight_});
}

void DigitLabel::setString(const std::string& text) {
    text_ = text;
    resize();
}

int DigitLabel::columns() const {
    if (!strip_ || cellWidth_ <= 0) return 0;
    // A strip a rounding error short of a whole cell still holds that cell.
    return static_cast<int>(std::floor(static_cast<float>(strip_->pixelWidth()) / cellWidth_ + 1e-4f));
}

int DigitLabel::stripCellCount() const {
    if (!strip_ || cellHeight_ <= 0) return 0;
    int rows = static_cast<int>(std::floor(static_cast<float>(strip_->pixelHeight()) / cellHeight_ + 1e-4f));
    return columns() * rows;
}

bool DigitLabel::cellFor(char c, Rect& source) const {
    // Both sides go through unsigned char so that codes above 127 do not turn negative.
    int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(firstChar_);
    // This also guards the division below: with no columns the count is 0 and no index gets
    // through.
    if (index < 0 || index >= stripCellCount()) return false;
    int cols = columns();
    // With firstChar_ '0', 5 columns and 10 x 20 cells, '7' has index 7: column 2, row 1, so its
    // cell starts at 20, 20.
    source = Rect(static_cast<float>(index % cols) * cellWidth_, static_cast<float>(index / cols) * cellHeight_,
                  cellWidth_, cellHeight_);
    return true;
}

void DigitLabel::draw(Renderer& renderer, const DrawState& state) {
    if (!strip_) return;
    Rect source;
    for (size_t i = 0; i < text_.size(); ++i) {
        // A character without a cell leaves a gap, as i still sets the place of the next.
        if (!cellFor(text_[i], source)) continue;
        renderer.drawTexture(*strip_, source, Rect(static_cast<float>(i) * cellWidth_, 0, cellWidth_, cellHeight_),
                             state);
    }
}

}  // namespace eng
