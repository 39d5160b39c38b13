// A sprite button that grows while it is pressed and shrinks back when the press ends; every
// button of the game is one. Depends on the engine's MenuItemSprite and its scale-to action.
#pragma once

#include <type_traits>

#include "eng/MenuItemSprite.h"

class MenuItemSpriteScale : public eng::MenuItemSprite {
public:
    // The tag of the running grow or shrink action, so that a new press replaces it.
    static constexpr int kScaleActionTag = 1;
    static constexpr double kScaleSeconds = 0.05;
    static constexpr float kDefaultNormalScale = 1.0f;
    static constexpr float kDefaultPressedScale = 1.25f;

    using Image = eng::RefPtr<eng::Node>;

    // The handler is a member of the target, called with the button (any base of it as sender).
    template <class T, class Sender>
    static eng::RefPtr<MenuItemSpriteScale> itemFromNormalSprite(const Image& normal, const Image& selected,
                                                                 const Image& disabled, T* target,
                                                                 void (T::*handler)(Sender*)) {
        return eng::make<MenuItemSpriteScale>(normal, selected, disabled, bindHandler(target, handler));
    }
    static eng::RefPtr<MenuItemSpriteScale> itemFromNormalSprite(const Image& normal, const Image& selected,
                                                                 const Image& disabled);
    template <class T, class Sender>
    static eng::RefPtr<MenuItemSpriteScale> itemFromNormalSprite(const Image& normal, const Image& selected,
                                                                 T* target, void (T::*handler)(Sender*)) {
        return eng::make<MenuItemSpriteScale>(normal, selected, nullptr, bindHandler(target, handler));
    }
    // The same with a plain callback in place of target and handler.
    static eng::RefPtr<MenuItemSpriteScale> itemFromNormalSprite(const Image& normal, const Image& selected,
                                                                 const Image& disabled, Callback handler);

    MenuItemSpriteScale(const Image& normal, const Image& selected, const Image& disabled, Callback handler);

    // 0 means not set: the press uses kDefaultNormalScale / kDefaultPressedScale and stores it.
    float normalScale() const { return normalScale_; }
    float pressedScale() const { return pressedScale_; }
    void setNormalScale(float s) { normalScale_ = s; }
    void setPressedScale(float s) { pressedScale_ = s; }

    void select() override;
    void unselect() override;

    // A callback that calls target->*handler with the pressed item; none for a null target or handler.
    template <class T, class Sender>
    static Callback bindHandler(T* target, void (T::*handler)(Sender*)) {
        static_assert(std::is_convertible<eng::MenuItem*, Sender*>::value,
                      "the handler's sender must be the button or one of its bases");
        if (!target || !handler) return {};
        return [target, handler](eng::MenuItem& item) { (target->*handler)(&item); };
    }

private:
    void scaleTo(float scale);

    float normalScale_ = 0;   // 0 until first used
    float pressedScale_ = 0;  // 0 until first used
};
