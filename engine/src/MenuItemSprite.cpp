// MenuItemSprite: keeps the three image children and shows the one that fits the state.
#include "eng/MenuItemSprite.h"

namespace eng {

// Shows one of up to three child nodes according to whether the item is enabled and selected. The
// images stay attached as children, and a state change only switches their visibility: each setter
// updates the base state or the slot first, then calls updateShownImage, which asks shownImage for
// the choice. The normal image alone sets the item's content size.
RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                              const RefPtr<Node>& disabled, Callback callback) {
    return make<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

RefPtr<MenuItemSprite> MenuItemSprite::create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                              Callback callback) {
    return make<MenuItemSprite>(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite::MenuItemSprite(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                               const RefPtr<Node>& disabled, Callback callback)
    : MenuItem(std::move(callback)) {
    // Fading or tinting a button fades or tints the image on show.
    setCascadeOpacity(true);
    setCascadeColor(true);
    replaceImage(normal_, normal);
    replaceImage(selected_, selected);
    replaceImage(disabled_, disabled);
    setContentSize(normal_ ? normal_->contentSize() : Size());
    updateShownImage();
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image) {
    if (slot == image) return;
    RefPtr<Node> old = slot;
    // The slot is overwritten before the test below; otherwise old would still match its own slot
    // and would not be removed.
    slot = image;
    // One node may serve two states; it stays while another slot still shows it.
    if (old && old != normal_ && old != selected_ && old != disabled_) removeChild(old.get());
    if (!slot) return;
    // The images fill the item's content area from its lower-left corner.
    slot->setAnchorPoint({0, 0});
    slot->setPosition(0, 0);
    addChild(slot);
}

void MenuItemSprite::setNormalImage(const RefPtr<Node>& image) {
    replaceImage(normal_, image);
    // The touch area follows the normal image, so swapping it resizes the item; the other two
    // setters leave the size alone.
    setContentSize(normal_ ? normal_->contentSize() : Size());
    updateShownImage();
}

void MenuItemSprite::setSelectedImage(const RefPtr<Node>& image) {
    replaceImage(selected_, image);
    updateShownImage();
}

void MenuItemSprite::setDisabledImage(const RefPtr<Node>& image) {
    replaceImage(disabled_, image);
    updateShownImage();
}

// Disabled wins over selected, and a missing image falls back to the normal one. The result is
// null when that is missing too.
Node* MenuItemSprite::shownImage() const {
    if (!isEnabled()) return disabled_ ? disabled_.get() : normal_.get();
    if (isSelected() && selected_) return selected_.get();
    return normal_.get();
}

void MenuItemSprite::updateShownImage() {
    Node* shown = shownImage();
    // Comparing nodes rather than slots keeps a shared image right: if normal and selected are the
    // same node, both passes set it visible.
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateShownImage();
}

void MenuItemSprite::select() {
    // The base flag must change first, since shownImage reads it.
    MenuItem::select();
    updateShownImage();
}

void MenuItemSprite::unselect() {
    MenuItem::unselect();
    updateShownImage();
}

std::string MenuItemSprite::pictureName() const {
    Node* shown = shownImage();
    return shown ? shown->pictureName() : std::string();
}

}  // namespace eng
