// The witch's shop behind the Enchanted Alley: one-of-a-kind goods from "mstore.plist", each sold
// once per game for gold that must not run out, changing attributes at once; leaving plays the
// farewell (20131) and returns to a new town map. Depends on BOLayer, GameObject, GameManager,
// Player, MaskLayer, MenuItemSpriteScale, TipsLayer, MapLayer and the engine.
#pragma once

#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "MaskLayer.h"
#include "eng/DigitLabel.h"
#include "eng/Dictionary.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

class MysticalStoreLayer : public BOLayer, public GameObject {
public:
    static constexpr int kFarewellEvent = 20131;

    static eng::RefPtr<eng::Scene> scene();

    MysticalStoreLayer();
    bool init();

    // (Re)builds the page with the goods still for sale.
    void loadUsed();
    void onBuy(eng::MenuItem* sender);
    // Opens the buy pop-up of those goods as a tap on them would; for looking at the pop-up from
    // the command line. Goods not for sale only log.
    void showGoods(const std::string& goodsKey);
    void onGoldPay(eng::MenuItem* sender);
    void onCloseBuyWindow(eng::MenuItem* sender);
    void onBackTo(eng::MenuItem* sender);
    void onEventFin(eng::Layer* eventLayer) override;
    void onEnter() override;

    // The effect lines of a resolved reward, in the order of "AttributeName.plist" without the
    // gold: "Charm: +12", "Sin: -10".
    static std::vector<std::string> effectLines(const eng::Dictionary& reward);
    // The goods keys still for sale, in the catalogue's order.
    std::vector<std::string> goodsForSale() const;

    eng::Sprite* page() const { return page_.get(); }
    eng::DigitLabel* goldLabel() const { return goldLabel_.get(); }
    const eng::Dictionary& chosenReward() const { return reward_; }

private:
    // A mask at -128, depth 100, holding a panel that pops in at the window centre.
    eng::RefPtr<eng::Sprite> openPopup(const char* panelPicture);
    void closePopup(eng::Node* inside);
    std::string goodsKeyOf(const std::string& rewardID) const;

    eng::Dictionary reward_;  // the goods being looked at, until the next choice
    eng::RefPtr<eng::Sprite> page_;
    eng::RefPtr<eng::DigitLabel> goldLabel_;
};
