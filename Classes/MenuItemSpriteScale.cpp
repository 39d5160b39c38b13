// MenuItemSpriteScale: the selected image plus a tagged 0.05 s scale-to on press and release.
// A disabled button ignores both, so it keeps its image and its size.
#include "MenuItemSpriteScale.h"

#include "eng/Actions.h"

eng::RefPtr<MenuItemSpriteScale> MenuItemSpriteScale::itemFromNormalSprite(const Image& normal,
                                                                           const Image& selected,
                                                                           const Image& disabled) {
    return eng::make<MenuItemSpriteScale>(normal, selected, disabled, Callback());
}

eng::RefPtr<MenuItemSpriteScale> MenuItemSpriteScale::itemFromNormalSprite(const Image& normal,
                                                                           const Image& selected,
                                                                           const Image& disabled,
                                                                           Callback handler) {
    return eng::make<MenuItemSpriteScale>(normal, selected, disabled, std::move(handler));
}

MenuItemSpriteScale::MenuItemSpriteScale(const Image& normal, const Image& selected, const Image& disabled,
                                         Callback handler)
    : eng::MenuItemSprite(normal, selected, disabled, std::move(handler)) {}

void MenuItemSpriteScale::scaleTo(float scale) {
    // Only one grow or shrink at a time: a quick second press must not race the first.
    stopActionByTag(kScaleActionTag);
    auto action = eng::ScaleTo::create(kScaleSeconds, scale);
    action->setTag(kScaleActionTag);
    runAction(action);
}

void MenuItemSpriteScale::select() {
    if (!isEnabled()) return;
    eng::MenuItemSprite::select();
    if (pressedScale_ == 0) pressedScale_ = kDefaultPressedScale;
    scaleTo(pressedScale_);
}

void MenuItemSpriteScale::unselect() {
    if (!isEnabled()) return;
    eng::MenuItemSprite::unselect();
    if (normalScale_ == 0) normalScale_ = kDefaultNormalScale;
    scaleTo(normalScale_);
}
