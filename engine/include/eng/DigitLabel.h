// A bitmap-digit label: each character of its text is one cell cut from a strip picture.
// Character c shows cell (c - firstChar), counting left to right and then row by row.
// The strip comes from TextureCache; the size follows the text even when the strip is missing.
#pragma once

#include <string>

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

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void resize();
    int columns() const;

    std::string text_;
    std::string stripName_;
    float cellWidth_;   // design points, also the cell's width in the strip's pixels
    float cellHeight_;
    char firstChar_;
    RefPtr<Texture> strip_;  // null when the picture is missing
};

}  // namespace eng
