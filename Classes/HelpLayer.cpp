// The help pages.
// Depends on GameManager, KivStatic, PopupPanel, TitleLayer and the engine.
#include "HelpLayer.h"

#include <string>

#include "GameManager.h"
#include "KivStatic.h"
#include "PopupPanel.h"
#include "TitleLayer.h"
#include "eng/Director.h"
#include "eng/Sprite.h"

namespace {
}

eng::RefPtr<eng::Scene> HelpLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<HelpLayer>());
    return scene;
}

HelpLayer::HelpLayer() {
    setContentSize(eng::Director::instance().winSize());
    setBackKeyEnabled(true);
    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    addChild(menu_);
    // Needs menu_ in place, since showPage adds the page and the close button to it.
    showPage(1);
}

void HelpLayer::onEnter() {
    BOLayer::onEnter();
    PopupPanel::purgeCaches();
}

// The page's tag is the only record of the number; 0 means no page has been built yet.
int HelpLayer::pageNumber() const { return page_ ? page_->tag() : 0; }

// Both items are rebuilt for each page. The close button is added after the page picture so that
// it is drawn over it.
void HelpLayer::showPage(int number) {
    if (close_) close_->removeFromParent();
    if (page_) page_->removeFromParent();
    eng::Size win = eng::Director::instance().winSize();
    std::string picture = "help_" + std::to_string(number) + ".jpg";
    page_ = eng::MenuItemSprite::create(eng::Sprite::create(picture), eng::Sprite::create(picture),
                                        [this](eng::MenuItem& item) { onPage(item); });
    page_->setTag(number);
    page_->setPosition(win.width / 2, win.height / 2);
    menu_->addItem(page_);
    close_ = PopupPanel::button("button_close.png", [this] { onClose(); });
    close_->setPosition(KivStatic::spr(300, 456));
    menu_->addItem(close_);
}

void HelpLayer::onPage(eng::MenuItem& page) {
    gameManager->playEffect(2);
    // Wraps round: page 1 gives 2, and the last page, equal to kPageCount, gives 0 + 1 = 1. The
    // tag is read before showPage takes this item out of the menu.
    showPage(page.tag() % kPageCount + 1);
}

void HelpLayer::onClose() {
    // Keeps a second tap on the menu from acting once the change to the title has begun.
    menu_->setEnabled(false);
    eng::Director::instance().replaceScene(TitleLayer::scene());
}

void HelpLayer::onBackKey() {
    gameManager->playEffect(2);
    onClose();
}
