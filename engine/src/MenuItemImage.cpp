// MenuItemImage: turns picture names into sprites for MenuItemSprite.
#include "eng/MenuItemImage.h"

#include "eng/Sprite.h"

namespace eng {
namespace {
// Builds a menu item from picture names: each name becomes a sprite, and the base class takes the
// sprites as its normal, selected and disabled images and does all the switching between them.
RefPtr<Node> spriteOrNone(const std::string& pictureName) {
    // A null result leaves that image slot unset, and the base class then falls back to the normal
    // image.
    if (pictureName.empty()) return nullptr;
    return Sprite::create(pictureName);
}
}  // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalPicture, const std::string& selectedPicture,
                                            const std::string& disabledPicture, Callback callback) {
    return make<MenuItemImage>(normalPicture, selectedPicture, disabledPicture, std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalPicture, const std::string& selectedPicture,
                                            Callback callback) {
    return make<MenuItemImage>(normalPicture, selectedPicture, "", std::move(callback));
}

// The sprites are made while the base is being constructed, so the item has its size and shown
// image as soon as it exists.
MenuItemImage::MenuItemImage(const std::string& normalPicture, const std::string& selectedPicture,
                             const std::string& disabledPicture, Callback callback)
    : MenuItemSprite(spriteOrNone(normalPicture), spriteOrNone(selectedPicture), spriteOrNone(disabledPicture),
                     std::move(callback)) {}

}  // namespace eng
