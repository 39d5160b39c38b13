// DigitLabel: cuts cells from a strip held by TextureCache. The strip is asked for once, so a
// missing picture gives the cache's one log line and never a line per frame.
#include "eng/DigitLabel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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
    if (!(cellWidth_ > 0) || !(cellHeight_ > 0)) {
        logf("DigitLabel: bad cell size %g x %g for %s", cellWidth_, cellHeight_, stripName_.c_str());
        cellWidth_ = cellHeight_ = 0;
    }
    setAnchorPoint({0.5f, 0.5f});
    strip_ = TextureCache::instance().get(stripName_);
    readInk();
    resize();
}

void DigitLabel::readInk() {
    ink_.clear();
    if (!strip_ || cellWidth_ <= 0 || cellHeight_ <= 0) return;
    // Read once per strip and cell size: the pixels need not stay in memory after.
    using Key = std::tuple<std::string, int, int, float, float>;
    static std::map<Key, std::vector<Ink>> known;
    const Key key{strip_->name(), strip_->pixelWidth(), strip_->pixelHeight(), cellWidth_, cellHeight_};
    auto found = known.find(key);
    if (found != known.end()) {
        ink_ = found->second;
        return;
    }
    const bool hadPixels = strip_->hasPixels();
    if (!hadPixels && !strip_->ensurePixels()) return;
    const Image& image = strip_->image();
    const int count = stripCellCount();
    const int cols = columns();
    std::vector<Ink> cells(static_cast<size_t>(count));
    bool anyInk = false;
    for (int index = 0; index < count; ++index) {
        const int x0 = static_cast<int>(static_cast<float>(index % cols) * cellWidth_);
        const int y0 = static_cast<int>(static_cast<float>(index / cols) * cellHeight_);
        const int w = static_cast<int>(cellWidth_);
        const int h = static_cast<int>(cellHeight_);
        int first = -1, last = -1;
        for (int x = 0; x < w && x0 + x < image.width; ++x) {
            for (int y = 0; y < h && y0 + y < image.height; ++y) {
                const size_t at = (static_cast<size_t>(y0 + y) * static_cast<size_t>(image.width) + (x0 + x)) * 4 + 3;
                if (at < image.rgba.size() && image.rgba[at] > 32) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        }
        if (first >= 0) {
            cells[static_cast<size_t>(index)] = Ink{static_cast<float>(first), static_cast<float>(last - first + 1)};
            anyInk = true;
        }
    }
    // A picture decoded ahead is drawn soon after: its pixels stay for the upload, if it has none yet.
    if (!hadPixels && (strip_->upload || !TextureCache::instance().decodesAhead())) strip_->dropPixels();
    // A strip with no ink at all (a placeholder) keeps whole cells.
    if (!anyInk) cells.clear();
    known.emplace(key, cells);
    ink_ = cells;
}

DigitLabel::Ink DigitLabel::inkOf(int cellIndex) const {
    if (cellIndex < 0 || static_cast<size_t>(cellIndex) >= ink_.size()) return Ink{0, cellWidth_};
    const Ink& ink = ink_[static_cast<size_t>(cellIndex)];
    return ink.width > 0 ? ink : Ink{0, 0};
}

// The strips' glyphs carry their own outline, which already parts them: a gap of a twenty-fifth of
// the cell (at least a point) keeps "14" reading as one number.
float DigitLabel::gap() const { return std::max(1.0f, std::round(cellWidth_ * 0.04f)); }

void DigitLabel::resize() {
    penX_.assign(text_.size(), 0);
    float pen = 0;
    float width = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        penX_[i] = pen;
        const int index = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(firstChar_);
        const Ink ink = ink_.empty() || index < 0 || index >= static_cast<int>(ink_.size()) ? Ink{0, cellWidth_}
                                                                                              : inkOf(index);
        // Whole cells without ink data; a glyph takes its ink and a small gap, never more than its
        // cell; a blank cell (a space) takes half a cell.
        if (ink_.empty()) {
            width = pen + cellWidth_;
            pen += cellWidth_;
        } else if (ink.width > 0) {
            width = pen + ink.width;
            pen += std::min(cellWidth_, ink.width + gap());
        } else {
            width = pen + cellWidth_ / 2;
            pen += cellWidth_ / 2;
        }
    }
    setContentSize({width, cellHeight_});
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

bool DigitLabel::glyphAt(size_t i, Rect& source, Rect& quad) const {
    if (i >= text_.size() || i >= penX_.size()) return false;
    if (!cellFor(text_[i], source)) return false;
    if (ink_.empty()) {
        quad = Rect(penX_[i], 0, cellWidth_, cellHeight_);
        return true;
    }
    const int index = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(firstChar_);
    const Ink ink = inkOf(index);
    if (ink.width <= 0) return false;
    source = Rect(source.origin.x + ink.left, source.origin.y, ink.width, source.size.height);
    quad = Rect(penX_[i], 0, ink.width, cellHeight_);
    return true;
}

void DigitLabel::draw(Renderer& renderer, const DrawState& state) {
    if (!strip_) return;
    Rect source;
    Rect quad;
    for (size_t i = 0; i < text_.size(); ++i) {
        if (glyphAt(i, source, quad)) renderer.drawTexture(*strip_, source, quad, state);
    }
}

}  // namespace eng
