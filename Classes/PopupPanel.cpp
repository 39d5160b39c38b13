// The shared pop-up pieces of the front-end screens.
// Depends on GameManager (tap effect), KivStatic, MaskLayer, MenuX and the engine's caches and actions.
#include "PopupPanel.h"

#include "BOLayer.h"

#include "GameManager.h"
#include "KivStatic.h"
#include "MenuX.h"
#include "eng/Actions.h"
#include "eng/Director.h"

// Builds pop-ups from small static pieces: question stacks a mask, a panel picture, a text label
// and a menu of two button() items, starts popIn on the panel and returns the mask. The caller
// adds that mask to a scene and takes it away again, since neither button closes the question by
// itself. popIn ignores a null panel and starts from whatever scale the panel has at that moment.
void PopupPanel::popIn(eng::Node* panel) {
    if (!panel) return;
    panel->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.1, 0.9f),
                                            eng::ScaleTo::create(0.1, 1.0f)}));
}

eng::RefPtr<MenuItemSpriteScale> PopupPanel::button(const std::string& picture, std::function<void()> handler) {
    // Two separate sprites of the one picture, because the item takes a sprite for each of its
    // states.
    return MenuItemSpriteScale::itemFromNormalSprite(
        eng::Sprite::create(picture), eng::Sprite::create(picture), nullptr,
        [handler = std::move(handler)](eng::MenuItem&) {
            GameManager::sharedGameManager()->playEffect(2);
            if (handler) handler();
        });
}

eng::RefPtr<MaskLayer> PopupPanel::question(int priority, eng::Vec2 panelPoint, const std::string& text, int boxHeight,
                                            eng::Vec2 textPoint, std::function<void()> onCancel,
                                            std::function<void()> onConfirm) {
    auto mask = MaskLayer::createWithPriority(priority);
    mask->setContentSize(eng::Director::instance().winSize());
    auto panel = eng::Sprite::create("bg_popup1.png");
    panel->setPosition(panelPoint);
    mask->addChild(panel);
    const float r = static_cast<float>(KivStatic::r());
    auto label = eng::TextLabel::create(text, "Helvetica-Bold", 18 * r, eng::Size(210 * r, boxHeight * r),
                                        eng::HAlign::Center, eng::VAlign::Center);
    label->setColor(kTextColor);
    label->setPosition(textPoint);
    panel->addChild(label);
    // A plain pointer, because the mask holds the panel, menu and buttons: a counted reference
    // stored in a handler would close a ring and keep the mask from ever being freed.
    eng::Node* maskNode = mask.get();
    auto cancel = button("button_cancel.png", [maskNode, onCancel] {
        // The handler may remove the mask and with it this very button, so a counted reference
        // holds the mask until the handler returns.
        eng::RefPtr<eng::Node> keep(maskNode);
        if (onCancel) onCancel();
    });
    cancel->setTag(kCancelTag);
    cancel->setPosition(KivStatic::sprs(70, 40));
    auto confirm = button("button_confirm.png", [maskNode, onConfirm] {
        eng::RefPtr<eng::Node> keep(maskNode);
        if (onConfirm) onConfirm();
    });
    confirm->setTag(kConfirmTag);
    confirm->setPosition(KivStatic::sprs(170, 40));
    auto menu = MenuX::createWithPriority(priority, cancel, confirm);
    menu->setPosition(0, 0);
    panel->addChild(menu);
    popIn(panel.get());
    return mask;
}

void PopupPanel::purgeCaches() {
    BOLayer::purgeUnusedPictures();
}
