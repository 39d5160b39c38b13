// A bitmap-digit label: each character of its text is one cell cut from a strip picture.
// Character c shows cell (c - firstChar), counting left to right and then row by row.
// Glyphs are spaced by their own inked widths (a "1" is narrower than a "0"), read once from the
// strip's pixels; a blank cell, or a strip whose pixels cannot be read, keeps the whole cell.
// The strip comes from TextureCache; the size follows the text even when the strip is missing.
#pragma once

#include <string>
#include <vector>

#include "eng/Node.h"

namespace eng {

class Texture;

class DigitLabel : public Node {
public:
    static RefPtr<DigitLabel> create(const std::string& text, const std::string& stripPictureName,
                                     float cellWidth, float cellHeight, char firstChar);
    DigitLabel(const std::string& text, const std::string& stripPictureName, float cellWidth, float cellHeight,
               char firstChar);

    // One cell per byte; the strips hold ASCII characters.
    void setString(const std::string& text);
    std::string text() const override { return text_; }
    std::string pictureName() const override { return stripName_; }
    float cellWidth() const { return cellWidth_; }
    float cellHeight() const { return cellHeight_; }
    char firstChar() const { return firstChar_; }
    // How many cells the strip holds (0 when it is missing).
    int stripCellCount() const;
    // The strip's pixel rectangle (top-left origin) character `c` is drawn from; false when the
    // strip has no such cell and the character leaves its cell blank.
    bool cellFor(char c, Rect& source) const;
    // Where character i of the text is drawn, in points from the label's left edge, and the
    // strip rectangle it is drawn from; false when it draws nothing.
    bool glyphAt(size_t i, Rect& source, Rect& quad) const;

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void resize();
    int columns() const;
    void readInk();
    // Inked columns of one cell, in strip pixels from the cell's left edge; width 0 when blank.
    struct Ink {
        float left = 0;
        float width = 0;
    };
    // The cell's ink, or none (the whole cell) when the strip's pixels were not read.
    Ink inkOf(int cellIndex) const;
    float gap() const;

    std::string text_;
    std::string stripName_;
    float cellWidth_;   // design points, also the cell's width in the strip's pixels
    float cellHeight_;
    char firstChar_;
    RefPtr<Texture> strip_;  // null when the picture is missing
    std::vector<Ink> ink_;   // per cell; empty when the strip's pixels could not be read
    std::vector<float> penX_;  // left edge of each character's glyph, points
};

}  // namespace eng
