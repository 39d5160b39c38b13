// A text label: a node showing one string in a named font, measured at once (through the
// installed TextBackend, else the fallback metric) and rendered lazily by the backend.
// Glyphs come back white and are tinted by the node's colour as it is drawn.
#pragma once

#include <string>

#include "eng/Node.h"
#include "eng/TextBackend.h"

namespace eng {

class Texture;

class TextLabel : public Node {
public:
    static RefPtr<TextLabel> create(const std::string& text, const std::string& fontName, float fontSize);
    // A label laid out in a box: wraps to the box width, aligned inside it.
    static RefPtr<TextLabel> create(const std::string& text, const std::string& fontName, float fontSize,
                                    Size boxSize, HAlign hAlign, VAlign vAlign);
    TextLabel(const std::string& text, const TextStyle& style);

    void setString(const std::string& text);
    std::string text() const override { return text_; }
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    void setBoxSize(Size boxSize);
    void setHAlign(HAlign hAlign);
    void setVAlign(VAlign vAlign);
    const TextStyle& style() const { return style_; }

    void draw(Renderer& renderer, const DrawState& state) override;

    // The picture drawn last (null before the first draw or without a backend).
    Texture* renderedTexture() const { return texture_.get(); }

private:
    void restyle();

    std::string text_;
    TextStyle style_;
    TextBackend* measuredBy_ = nullptr;  // not owned: the backend that gave the content size
    RefPtr<Texture> texture_;
    TextBackend* renderedBy_ = nullptr;  // not owned; null until rendered for the current text and style
    float renderedScale_ = 0;            // pixels per point of `texture_`
};

}  // namespace eng
