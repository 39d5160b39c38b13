// The new-game screens' shared frame.
// Depends on KivStatic, TipsLayer, PopupPanel, TitleLayer and the engine.
#include "SetupFrame.h"

#include "KivStatic.h"
#include "PopupPanel.h"
#include "TipsLayer.h"
#include "TitleLayer.h"
#include "eng/Director.h"

// Assembles the common scenery of the new-game screens from the bottom up, background, tips, then
// panel, and hands the panel and its menu back so that the caller can fill them and disable the
// menu on leaving.
eng::RefPtr<eng::Sprite> SetupFrame::build(eng::Node* screen, eng::RefPtr<eng::Menu>& menu) {
    eng::Size win = eng::Director::instance().winSize();
    screen->setContentSize(win);
    auto background = eng::Sprite::create("bg_0.png");
    background->setPosition(win.width / 2, win.height / 2);
    screen->addChild(background);
    if (auto tips = TipsLayer::create()) screen->addChild(tips, 1);
    auto panel = eng::Sprite::create("bg_create.png");
    panel->setPosition(KivStatic::spr(160, 270));
    screen->addChild(panel, 2);
    menu = eng::Menu::create();
    menu->setPosition(0, 0);
    panel->addChild(menu, 5);
    // The handler below keeps a plain pointer because the menu holds the button: an owning
    // reference would keep the menu alive through itself.
    eng::Menu* menuNode = menu.get();
    auto close = PopupPanel::button("button_close.png", [menuNode] { backToTitle(menuNode); });
    close->setPosition(KivStatic::sprs(282, 396));
    menu->addItem(close);
    return panel;
}

void SetupFrame::backToTitle(eng::Menu* menu) {
    if (menu) menu->setEnabled(false);
    eng::Director::instance().replaceScene(TitleLayer::scene());
}
