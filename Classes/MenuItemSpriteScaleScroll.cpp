// MenuItemSpriteScaleScroll: records and clears GameManager::pressedListItem around the press and
// drops activations while GameManager::listTapsEnabled is false.
#include "MenuItemSpriteScaleScroll.h"

#include "GameManager.h"

// Ties a list button's press to shared state in GameManager, on top of the scaling its base class
// does. A press records the button, its release clears the record, and activation goes through
// only if list taps are enabled at that moment. The press itself does not look at that switch.
eng::RefPtr<MenuItemSpriteScaleScroll> MenuItemSpriteScaleScroll::itemFromNormalSprite(const Image& normal,
                                                                                       const Image& selected,
                                                                                       const Image& disabled) {
    // An empty callback: the button still scales and is recorded, but has no handler to call.
    return eng::make<MenuItemSpriteScaleScroll>(normal, selected, disabled, Callback());
}

eng::RefPtr<MenuItemSpriteScaleScroll> MenuItemSpriteScaleScroll::itemFromNormalSprite(const Image& normal,
                                                                                       const Image& selected,
                                                                                       const Image& disabled,
                                                                                       Callback handler) {
    return eng::make<MenuItemSpriteScaleScroll>(normal, selected, disabled, std::move(handler));
}

MenuItemSpriteScaleScroll::MenuItemSpriteScaleScroll(const Image& normal, const Image& selected,
                                                     const Image& disabled, Callback handler)
    : MenuItemSpriteScale(normal, selected, disabled, std::move(handler)) {}

// A disabled button returns before the record is written, so pressedListItem is not pointed at it
// by a press.
void MenuItemSpriteScaleScroll::select() {
    if (!isEnabled()) return;
    GameManager::sharedGameManager()->pressedListItem = this;
    MenuItemSpriteScale::select();
}

void MenuItemSpriteScaleScroll::unselect() {
    if (!isEnabled()) return;
    // Clears the record without comparing it with this button, so one held button at a time is
    // assumed.
    GameManager::sharedGameManager()->pressedListItem = nullptr;
    MenuItemSpriteScale::unselect();
}

void MenuItemSpriteScaleScroll::activate() {
    // Dropped here, a tap never reaches the handler, though the button has still grown and shrunk.
    if (!GameManager::sharedGameManager()->listTapsEnabled) return;
    MenuItemSpriteScale::activate();
}
