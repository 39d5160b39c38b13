// The scale-on-press button for buttons inside scrolling lists: it tells the game manager which
// list button is held down, and fires only while the game manager lets list taps through.
// Depends on MenuItemSpriteScale and GameManager (pressedListItem, listTapsEnabled).
#pragma once

#include "MenuItemSpriteScale.h"

class MenuItemSpriteScaleScroll : public MenuItemSpriteScale {
public:
    template <class T, class Sender>
    static eng::RefPtr<MenuItemSpriteScaleScroll> itemFromNormalSprite(const Image& normal, const Image& selected,
                                                                       const Image& disabled, T* target,
                                                                       void (T::*handler)(Sender*)) {
        return eng::make<MenuItemSpriteScaleScroll>(normal, selected, disabled, bindHandler(target, handler));
    }
    static eng::RefPtr<MenuItemSpriteScaleScroll> itemFromNormalSprite(const Image& normal, const Image& selected,
                                                                       const Image& disabled);
    template <class T, class Sender>
    static eng::RefPtr<MenuItemSpriteScaleScroll> itemFromNormalSprite(const Image& normal, const Image& selected,
                                                                       T* target, void (T::*handler)(Sender*)) {
        return eng::make<MenuItemSpriteScaleScroll>(normal, selected, nullptr, bindHandler(target, handler));
    }
    static eng::RefPtr<MenuItemSpriteScaleScroll> itemFromNormalSprite(const Image& normal, const Image& selected,
                                                                       const Image& disabled, Callback handler);

    MenuItemSpriteScaleScroll(const Image& normal, const Image& selected, const Image& disabled,
                              Callback handler);

    void select() override;
    void unselect() override;
    void activate() override;
};
