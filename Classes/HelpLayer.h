// The five help pages: each page is a full-window button that turns to the next (page 5 to
// page 1); the close button and the back key return to the title screen.
// Depends on BOLayer, GameObject, GameManager, TitleLayer, PopupPanel and the engine's menus.
#pragma once

#include "BOLayer.h"
#include "GameObject.h"
#include "MenuItemSpriteScale.h"
#include "eng/Menu.h"
#include "eng/MenuItemSprite.h"
#include "eng/Scene.h"

class HelpLayer : public BOLayer, private GameObject {
public:
    static constexpr int kPageCount = 5;

    static eng::RefPtr<eng::Scene> scene();
    HelpLayer();

    int pageNumber() const;  // the tag of the page on show
    void onPage(eng::MenuItem& page);
    void onClose();

    void onEnter() override;
    void onBackKey() override;

private:
    void showPage(int number);

    eng::RefPtr<eng::Menu> menu_;  // the page and the close button
    eng::RefPtr<eng::MenuItemSprite> page_;
    eng::RefPtr<MenuItemSpriteScale> close_;
};
