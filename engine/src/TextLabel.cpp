// TextLabel: measures on every change so layout can read the size before anything is drawn,
// and keeps one rendered picture until the text, the style or the pixel scale changes.
#include "eng/TextLabel.h"

#include "eng/Director.h"
#include "eng/Renderer.h"
#include "eng/Texture.h"

namespace eng {

RefPtr<TextLabel> TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    TextStyle style;
    style.font = fontName;
    style.fontSize = fontSize;
    return make<TextLabel>(text, style);
}

RefPtr<TextLabel> TextLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                    Size boxSize, HAlign hAlign, VAlign vAlign) {
    TextStyle style;
    style.font = fontName;
    style.fontSize = fontSize;
    style.box = boxSize;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    return make<TextLabel>(text, style);
}

TextLabel::TextLabel(const std::string& text, const TextStyle& style) : text_(text), style_(style) {
    setAnchorPoint({0.5f, 0.5f});
    restyle();
}

void TextLabel::restyle() {
    texture_ = nullptr;
    renderedBy_ = nullptr;
    measuredBy_ = TextBackend::current();
    setContentSize(measuredBy_ ? measuredBy_->measure(text_, style_) : FallbackTextMetrics::measure(text_, style_));
}

void TextLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    restyle();
}

void TextLabel::setFontName(const std::string& fontName) {
    if (fontName == style_.font) return;
    style_.font = fontName;
    restyle();
}

void TextLabel::setFontSize(float fontSize) {
    if (fontSize == style_.fontSize) return;
    style_.fontSize = fontSize;
    restyle();
}

void TextLabel::setBoxSize(Size boxSize) {
    if (boxSize == style_.box) return;
    style_.box = boxSize;
    restyle();
}

void TextLabel::setHAlign(HAlign hAlign) {
    if (hAlign == style_.hAlign) return;
    style_.hAlign = hAlign;
    restyle();
}

void TextLabel::setVAlign(VAlign vAlign) {
    if (vAlign == style_.vAlign) return;
    style_.vAlign = vAlign;
    restyle();
}

void TextLabel::draw(Renderer& renderer, const DrawState& state) {
    TextBackend* backend = TextBackend::current();
    if (!backend) return;
    // A backend installed after this label was laid out measures differently from the fallback.
    if (backend != measuredBy_) restyle();
    if (text_.empty()) return;
    float scale = Director::instance().viewScale();
    // A failed render is not retried every frame: only a change asks again.
    if (backend != renderedBy_ || scale != renderedScale_) {
        texture_ = backend->render(text_, style_, scale);
        renderedBy_ = backend;
        renderedScale_ = scale;
    }
    if (!texture_) return;
    Rect source(0, 0, static_cast<float>(texture_->pixelWidth()), static_cast<float>(texture_->pixelHeight()));
    renderer.drawTexture(*texture_, source, Rect({0, 0}, contentSize()), state);
}

}  // namespace eng
