// The demonstration scene and the small pictures it paints for itself.
#include "DemoScene.h"

#include "GameManager.h"
#include "LoadingLayer.h"
#include "SceneRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "eng/Actions.h"
#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/Eases.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemSprite.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"
#include "eng/TextureCache.h"

namespace desktop {

using eng::Color3;
using eng::Color4;
using eng::RefPtr;
using eng::Size;
using eng::Vec2;

namespace {

// Marks the button's scale action so that scaleTo can find and stop it without touching other
// actions on the same node.
constexpr int kScaleActionTag = 1;
constexpr Color4 kButtonFace{255, 178, 102, 255}, kButtonPressedFace{255, 206, 150, 255}, kButtonRim{196, 104, 56, 255};

// An RGBA canvas of 4 bytes per pixel, rows from top to bottom, that starts out fully transparent.
// Each fill goes over what is there already, so the order of the calls is the order of the layers,
// back to front.
struct Painter {
    eng::Image image;
    Painter(int w, int h) {
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    }
    // Blends a colour over one pixel with coverage a (0..1).
    void blend(int x, int y, Color4 c, float a) {
        // Pixels outside the image are skipped, so a shape may run past the edges.
        if (x < 0 || y < 0 || x >= image.width || y >= image.height || a <= 0) return;
        uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        // Source-over blending with straight alpha. Over an empty pixel, a colour of alpha 150 at
        // full coverage gives sa = outA = 0.588, so the pixel stores alpha 150 and the colour
        // unchanged.
        float sa = a * c.a / 255.f, da = p[3] / 255.f;
        float outA = sa + da * (1 - sa);
        if (outA <= 0) return;
        // Dividing by outA takes the alpha weighting back out of the stored channels. The check
        // above keeps outA from being zero here.
        auto mix = [&](uint8_t s, uint8_t d) {
            return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / outA));
        };
        p[0] = mix(c.r, p[0]);
        p[1] = mix(c.g, p[1]);
        p[2] = mix(c.b, p[2]);
        p[3] = static_cast<uint8_t>(std::lround(outA * 255));
    }
    // Fills the pixels for which inside(x, y) gives a signed distance <= 0, antialiased by one pixel.
    template <typename Shape>
    void fill(Color4 c, Shape distance) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // The distance is sampled at the pixel's centre, and 0.5 - d turns it into
                // coverage: full at -0.5 and below, half at 0, none from 0.5 on.
                float d = distance(x + 0.5f, y + 0.5f);
                blend(x, y, c, std::clamp(0.5f - d, 0.f, 1.f));
            }
        }
    }
};

// Signed distance to a box with half-width hw, half-height hh and corner radius r, negative
// inside; r must not exceed hw or hh. For the button rim (centre 120, 42, half sizes 118 and 40,
// radius 30) the point (238, 42) has qx = 30 and qy = -10, which gives 30 + 0 - 30 = 0: on the
// edge.
float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// A heart of height ~2s centred at (cx, cy), pixel rows top to bottom.
float heart(float x, float y, float cx, float cy, float s) {
    // The subtraction is turned round for y because pixel rows grow downwards while the curve's v
    // grows upwards.
    float u = (x - cx) / s, v = (cy - y) / s + 0.25f;
    // The curve (u² + v² - 1)³ - u²v³ is negative inside the heart. The exponent is a whole
    // number, so std::pow accepts the negative base found there.
    float f = std::pow(u * u + v * v - 1, 3.f) - u * u * v * v * v;
    // The cube root flattens the cubic growth into something close to pixels. Only the sign is
    // exact; the size is an estimate, good enough for the one-pixel edge in fill. At the centre
    // with s = 24, f is about -0.82 and the result about -13.5.
    return std::cbrt(f) * s * 0.6f;
}

// Paints the house on the first call and hands out the cached texture afterwards. The parts go on
// back to front: the roof covers the chimney's foot, and the wall covers the roof's lower edge.
RefPtr<eng::Texture> housePicture() {
    const std::string name = "demo/house.png";
    if (RefPtr<eng::Texture> painted = eng::TextureCache::instance().find(name)) return painted;
    Painter p(240, 220);
    const Color4 wall{246, 226, 196, 255}, roof{196, 84, 64, 255}, door{120, 74, 48, 255};
    const Color4 window{255, 214, 120, 255}, chimney{150, 70, 56, 255}, smoke{255, 255, 255, 150};
    p.fill(chimney, [](float x, float y) { return roundedBox(x, y, 172, 62, 12, 26, 2); });
    p.fill(roof, [](float x, float y) {
        // A triangle with its apex at (120, 20) and its base from (16, 104) to (224, 104).
        float l = ((120 - x) * 84 - (y - 20) * 104) / 133.7f;
        // 133.7 is about the length of (84, 104), the normal of the slanted edges, so l and r come
        // out in pixels like y - 104 does.
        float r = ((x - 120) * 84 - (y - 20) * 104) / 133.7f;
        // A point is inside only when it is on the inner side of all three edges, hence the
        // largest value. At (120, 62) l and r are about -32.7 and the base gives -42, so the
        // result is -32.7.
        return std::max({l, r, y - 104});
    });
    p.fill(wall, [](float x, float y) { return roundedBox(x, y, 120, 154, 84, 52, 4); });
    p.fill(door, [](float x, float y) { return roundedBox(x, y, 120, 176, 18, 30, 6); });
    p.fill(window, [](float x, float y) { return roundedBox(x, y, 72, 146, 18, 16, 3); });
    p.fill(window, [](float x, float y) { return roundedBox(x, y, 168, 146, 18, 16, 3); });
    p.fill(wall, [](float x, float y) { return heart(x, y, 120, 72, 14); });
    p.fill(smoke, [](float x, float y) { return std::hypot(x - 184, y - 24) - 9; });
    return eng::TextureCache::instance().add(name, std::move(p.image));
}

// The cache key is the name alone. A second call with the same name and other colours gets the
// first picture, so each pair of colours needs its own name.
RefPtr<eng::Texture> buttonPicture(const std::string& name, Color4 face, Color4 rim) {
    // Painted once: the scene is built again each time the loading screen returns to it.
    if (RefPtr<eng::Texture> painted = eng::TextureCache::instance().find(name)) return painted;
    Painter p(240, 84);
    // The face lies over the rim and sits 2 pixels higher, which leaves 4 pixels of rim above it
    // and 8 below, like a raised edge.
    p.fill(rim, [](float x, float y) { return roundedBox(x, y, 120, 42, 118, 40, 30); });
    p.fill(face, [](float x, float y) { return roundedBox(x, y, 120, 40, 112, 34, 26); });
    return eng::TextureCache::instance().add(name, std::move(p.image));
}

RefPtr<eng::Texture> heartPicture() {
    if (RefPtr<eng::Texture> painted = eng::TextureCache::instance().find("demo/heart.png")) return painted;
    Painter p(64, 60);
    p.fill(Color4{232, 72, 96, 255}, [](float x, float y) { return heart(x, y, 32, 28, 24); });
    return eng::TextureCache::instance().add("demo/heart.png", std::move(p.image));
}

// A sprite button that grows while the finger holds it and shrinks back when it lets go.
class GrowingButton : public eng::MenuItemSprite {
public:
    GrowingButton(const RefPtr<eng::Node>& normal, const RefPtr<eng::Node>& selected, Callback callback)
        : MenuItemSprite(normal, selected, nullptr, std::move(callback)) {}
    // Sets the size that select and unselect work from. With setScale alone, letting go would
    // bring the button back to scale 1.
    void setRestingScale(float s) {
        resting_ = s;
        setScale(s);
    }
    void select() override {
        MenuItemSprite::select();
        // The base class still handles the selection of a disabled button; only the change of size
        // is left out.
        if (!isEnabled()) return;
        // Measured from resting_ and not from the current scale, so quick repeated presses do not
        // add up. A resting scale of 0.6 grows to 0.75.
        scaleTo(resting_ * 1.25f);
    }
    void unselect() override {
        MenuItemSprite::unselect();
        if (!isEnabled()) return;
        scaleTo(resting_);
    }

private:
    float resting_ = 1;
    void scaleTo(float s) {
        // A finger can let go within the 0.05 seconds of growing. Without this stop, the old and
        // the new action would both set the scale.
        stopActionByTag(kScaleActionTag);
        RefPtr<eng::Action> grow = eng::ScaleTo::create(0.05, s);
        grow->setTag(kScaleActionTag);
        runAction(grow);
    }
};

}  // namespace

RefPtr<DemoScene> DemoScene::create() { return eng::make<DemoScene>(); }

// Both keys get a factory and not a finished scene, so each request builds a new DemoScene with
// its own press count.
void DemoScene::registerAsFirstScreens() {
    SceneRegistry::instance().add(kScreenLogo, [] { return RefPtr<eng::Scene>(create()); });
    SceneRegistry::instance().add(kTargetTitle, [] { return RefPtr<eng::Scene>(create()); });
}

DemoScene::DemoScene() { build(); }

// Runs from the constructor and fills the scene once; built_ keeps a second call from adding every
// node again. Positions come from the director's size at that moment, so the size must be settled
// before a scene is created.
void DemoScene::build() {
    if (built_) return;
    built_ = true;
    Size win = eng::Director::instance().winSize();
    float cx = win.width / 2;

    // Backdrop and ground share z order -1, below the house at 0, the heart at 1 and the menu at
    // 2.
    addChild(eng::ColorLayer::create(Color4{252, 240, 222, 255}, win), -1);
    auto ground = eng::ColorLayer::create(Color4{170, 208, 140, 255}, Size(win.width, win.height * 0.24f));
    addChild(ground, -1);

    auto title = eng::TextLabel::create("Hearth", "Marker Felt", 72);
    title->setColor(Color3{160, 72, 56});
    title->setPosition(cx, win.height - 110);
    addChild(title);

    auto house = eng::Sprite::createWithTexture(housePicture());
    house->setPosition(cx, win.height * 0.56f);
    addChild(house, 0, kTagPicture);
    // The looping sequence: the house breathes, the heart above it rises and fades.
    house->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::EaseSineInOut::create(eng::ScaleTo::create(1.2, 1.06f)),
         eng::EaseSineInOut::create(eng::ScaleTo::create(1.2, 1.0f)), eng::Delay::create(0.4)})));

    auto floating = eng::Sprite::createWithTexture(heartPicture());
    Vec2 heartStart(cx + 70, win.height * 0.56f + 90);
    floating->setPosition(heartStart);
    addChild(floating, 1);
    // MoveBy is relative, so Place must bring the heart back first, or each round would start 120
    // points higher. Both tints run after the fade-out, while the heart cannot be seen, and the
    // last one restores its own colour. One round takes about 2.4 seconds.
    floating->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::Place::create(heartStart), eng::FadeIn::create(0.3),
         eng::Spawn::create({eng::MoveBy::create(1.6, Vec2(18, 120)), eng::FadeOut::create(1.6)}),
         eng::TintTo::create(0.01, Color3{255, 200, 120}), eng::Delay::create(0.5),
         eng::TintTo::create(0.01, Color3{255, 255, 255})})));

    auto latin = eng::TextLabel::create("Raise her well: every month counts.", "Helvetica", 28,
                                        Size(520, 0), eng::HAlign::Center, eng::VAlign::Top);
    latin->setColor(Color3{70, 52, 44});
    latin->setPosition(cx, win.height * 0.34f);
    addChild(latin);

    auto chinese = eng::TextLabel::create("欢迎回家，女儿。", "Helvetica-Bold", 34);
    chinese->setColor(Color3{120, 60, 70});
    chinese->setPosition(cx, win.height * 0.34f - 56);
    addChild(chinese);

    auto normal = eng::Sprite::createWithTexture(buttonPicture("demo/button.png", kButtonFace, kButtonRim));
    auto pressed = eng::Sprite::createWithTexture(buttonPicture("demo/button_pressed.png", kButtonPressedFace, kButtonRim));
    // The callback holds a plain this. A counted reference would have the scene keep itself alive
    // through its own button.
    auto button = eng::make<GrowingButton>(normal, pressed, [this](eng::MenuItem&) { onButton(); });
    auto caption = eng::TextLabel::create("Press me", "Helvetica-Bold", 30);
    caption->setColor(Color3{90, 40, 24});
    // The caption is a child of the button, so it grows and shrinks with it. The 2 points upwards
    // match the face, which is painted 2 pixels above the picture's centre.
    caption->setPosition(button->contentSize().width / 2, button->contentSize().height / 2 + 2);
    button->addChild(caption, 1);
    button->setTag(kTagButton);
    // A second button leaves through the loading screen, which builds the title (this scene) anew.
    auto smallNormal = eng::Sprite::createWithTexture(buttonPicture("demo/button.png", kButtonFace, kButtonRim));
    auto smallPressed = eng::Sprite::createWithTexture(buttonPicture("demo/button_pressed.png", kButtonPressedFace, kButtonRim));
    auto reload = eng::make<GrowingButton>(smallNormal, smallPressed, [](eng::MenuItem&) {
        GameManager::sharedGameManager()->playEffect(2);
        // The title key leads back here once registerAsFirstScreens has put this scene under it.
        // The lambda captures nothing, so it does not depend on the scene being replaced.
        eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(kTargetTitle));
    });
    reload->setRestingScale(0.6f);
    reload->setTag(kTagReloadButton);
    auto reloadCaption = eng::TextLabel::create("Start again", "Helvetica-Bold", 30);
    reloadCaption->setColor(Color3{90, 40, 24});
    reloadCaption->setPosition(reload->contentSize().width / 2, reload->contentSize().height / 2 + 2);
    reload->addChild(reloadCaption, 1);
    // Positions in a menu are relative to the menu, which stands at 17% of the height. Subtracting
    // that puts this button 48 points above the bottom at any height: for 1136, -145.12 + 193.12 =
    // 48.
    reload->setPosition(0, 48 - win.height * 0.17f);

    auto menu = eng::Menu::create({button, reload});
    menu->setPosition(cx, win.height * 0.17f);
    addChild(menu, 2);

    // Kept in a member because onButton rewrites the text on each press.
    counter_ = eng::TextLabel::create("Not pressed yet", "Helvetica", 24);
    counter_->setColor(Color3{60, 80, 40});
    counter_->setPosition(cx, win.height * 0.17f - 76);
    addChild(counter_, 2, kTagCounter);
}

void DemoScene::onShown() {
    // The title and home music, started only when another track was playing, as screens do.
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->currentMusic != 1) {
        manager->playBackgroundMusic(1);
        // Recorded here so that the next scene to be shown finds its track already playing and
        // does not start it over.
        manager->currentMusic = 1;
    }
}

// The count belongs to this scene object, so a scene built anew by the reload button starts from
// zero again.
void DemoScene::onButton() {
    ++presses_;
    counter_->setString("Pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times"));
    GameManager::sharedGameManager()->playEffect(2);
}

}  // namespace desktop
