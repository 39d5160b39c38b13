// The layout-grid conversions; the window height comes from eng::Director.
#include "KivStatic.h"

#include "eng/Director.h"

namespace {
constexpr float kBaseHeight = 960;  // the design height the grid was laid out for
constexpr int kGridScale = 2;       // design points per grid unit

float windowHeight() { return eng::Director::instance().winSize().height; }
}  // namespace

eng::Vec2 KivStatic::spr(int x, int y) {
    return {static_cast<float>(kGridScale * x), kGridScale * y * windowHeight() / kBaseHeight};
}

eng::Vec2 KivStatic::spr_up(int x, int y) { return spr(x, y); }

eng::Vec2 KivStatic::sprs(int x, int y) {
    return {static_cast<float>(kGridScale * x), static_cast<float>(kGridScale * y)};
}

int KivStatic::r() { return kGridScale; }

float KivStatic::getOffSet() { return windowHeight() / kBaseHeight; }

eng::RefPtr<eng::DigitLabel> KivStatic::digits(const std::string& text, const char* strip, float cellW, float cellH,
                                               eng::Vec2 anchor, eng::Vec2 at) {
    const float scale = static_cast<float>(r());
    auto label = eng::DigitLabel::create(text, strip, cellW * scale, cellH * scale, '0');
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}
