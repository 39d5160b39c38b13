// The store: a monthly stock of food, goods and clothes (for her age group, never ones she owns)
// sold for gold on three tabs, with the buy, refusal and result pop-ups; food and goods change her
// at once, clothes go to the wardrobe or are worn at once. Opened from home or during an event.
// Depends on BOLayer, GameObject, GameManager, Player, ClothesTables, KivStatic, MaskLayer,
// MenuItemSpriteScale, TipsLayer, EventLayer, LoadingLayer and the engine's sprites and labels.
#pragma once

#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/Dictionary.h"
#include "eng/DigitLabel.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/Value.h"

class MaskLayer;

class StoreLayer : public BOLayer, private GameObject {
public:
    // The price under an article's name on its card: a coin and the gold it costs.
    static eng::RefPtr<eng::Node> priceTag(int gold);
    // Tabs, and the button tags of the clothes result pop-up.
    enum Tab { kTabFood = 1, kTabGoods = 2, kTabClothes = 3 };
    enum ClothesChoice { kToWardrobe = 1, kWearNow = 2 };
    // Events that close a visit made during an event: something bought, or nothing.
    static constexpr int kEventBought = 2015;
    static constexpr int kEventNothingBought = 2014;
    // Reward IDs by category; 423 is never offered.
    static constexpr int kLastFoodReward = 412;
    static constexpr int kLastGoodsReward = 431;
    static constexpr int kNeverListedReward = 423;
    static constexpr int kBirthdayCakeReward = 404;

    static eng::RefPtr<eng::Scene> scene();
    StoreLayer();

    // A new stock of the month into storeDict.
    void getInfo();
    // Owned clothes leave the clothes stock.
    void refreshClothesDic();
    void allDown();

    // --- handlers ---
    void onLayout(eng::MenuItem* tab);
    void onBuy(eng::MenuItem* article);
    void onGoldPay(eng::MenuItem* buy);
    void changeAtt();
    void onClothesSuccess(eng::MenuItem* button);
    void onCloseBuyMenu(eng::MenuItem* button);
    void onConfirm(eng::MenuItem* button);
    void onCloseNoMoneyBg(eng::MenuItem* button);
    void onBackToMain(eng::MenuItem* button);

    // Shows a tab as its button would, and a pop-up over its first article ("buy", "refusal" with
    // the gold spent, "result" after buying it) for --open store --tab N --popup NAME; false for
    // an unknown pop-up or an empty tab.
    void showTab(int tab);
    bool preview(const std::string& popup);

    // --- state, for tests ---
    // The reward IDs of the articles on the page, in their order.
    const std::vector<int>& listedRewards() const { return listed_; }
    int currentTab() const { return tab_; }
    const eng::Value::Array& stockOf(int tab) const;
    int goldOnEntry() const { return goldOnEntry_; }
    eng::DigitLabel* goldLabel() const { return goldLabel_.get(); }
    eng::Sprite* page() const { return page_.get(); }

    void onEnter() override;
    void onBackKey() override {}  // the back key is taken and does nothing here

private:
    eng::Value::Array& stockRef(int tab);
    // The picture of an article of the category of `rewardID`.
    static std::string articlePicture(int rewardID, const std::string& articleNumber);
    // A modal mask at depth 100 holding a pop-up that pops in at the window centre.
    eng::Sprite* addPopup(const std::string& picture, eng::RefPtr<MaskLayer>* maskOut);
    void removeMaskOf(eng::Node* node);
    void addBuyPopup(int rewardID);
    void addRefusalPopup();
    void addResultPopup();

    int goldOnEntry_ = 0;
    int tab_ = 0;
    eng::Value::Array foods_, things_, clothes_;  // stock entries {"tag", "reward"}
    eng::Dictionary reward_;                      // the article being bought, with its "tag"
    eng::Dictionary attributeNames_;              // "AttributeName.plist"
    std::vector<eng::RefPtr<eng::MenuItem>> tabs_;
    eng::RefPtr<MaskLayer> buyMask_;              // the buy pop-up's mask while it is shown
    eng::RefPtr<eng::Sprite> page_;
    eng::RefPtr<eng::DigitLabel> goldLabel_;
    std::vector<int> listed_;
    eng::RefPtr<eng::MenuItem> pageClose_;  // the page's close button, hidden under a pop-up
};
