// A sprite menu item built from picture names: one sprite each for the normal, selected and
// (optional) disabled states. An empty name means no image for that state; a missing picture
// gives an empty sprite and the sprite's own log line. Depends on MenuItemSprite and Sprite.
#pragma once

#include <string>

#include "eng/MenuItemSprite.h"

namespace eng {

class MenuItemImage : public MenuItemSprite {
public:
    static RefPtr<MenuItemImage> create(const std::string& normalPicture, const std::string& selectedPicture,
                                        const std::string& disabledPicture = "", Callback callback = {});
    static RefPtr<MenuItemImage> create(const std::string& normalPicture, const std::string& selectedPicture,
                                        Callback callback);
    MenuItemImage(const std::string& normalPicture, const std::string& selectedPicture,
                  const std::string& disabledPicture, Callback callback);
};

}  // namespace eng
