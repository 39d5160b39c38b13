// The wardrobe: dresses the daughter in clothes she owns that fit her age group and chooses her eye
// and hair colour, each from a scrolling list; every choice saves and returns home, where the
// figure shows it. Depends on BOLayer, GameObject, GameManager, Player, ClothesTables, KivStatic,
// MaskLayer, MenuX, MenuItemSpriteScale, TipsLayer, LoadingLayer and the engine's table view.
#pragma once

#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/Dictionary.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TableView.h"
#include "eng/Value.h"

class MaskLayer;
class MenuX;

class WardrobeLayer : public BOLayer,
                      private GameObject,
                      public eng::TableViewDataSource,
                      public eng::TableViewDelegate {
public:
    enum WardType { kWardClothes = 0, kWardEye = 1, kWardHair = 2 };
    static constexpr int kSpacer = 1000;  // the item of the empty cell at the bottom of every list
    static constexpr float kCellWidth = 520, kCellHeight = 160;
    static constexpr float kListWidth = 520, kListHeight = 870;

    static eng::RefPtr<eng::Scene> scene();
    WardrobeLayer();

    void initData();
    int getWardType() const { return wardType_; }
    void setWardType(int type) { wardType_ = type; }

    // --- handlers ---
    void onWardrobeLayer(eng::MenuItem* tab);
    void allDown();
    void layoutWithTag(int tab);
    void changeAttribute(const std::string& clothesNumber);
    void showAlertLayer();
    void onCloseBigAlert(eng::MenuItem* button);
    void onCloseClothesLayer(eng::MenuItem* button);

    // --- the list ---
    int cellCount(eng::TableView& table) override;
    eng::Size uniformCellSize(eng::TableView& table) override;
    eng::RefPtr<eng::TableViewCell> cellAtIndex(eng::TableView& table, int index) override;
    void cellTouched(eng::TableView& table, eng::TableViewCell& cell) override;

    // Shows a tab as its button would (1 clothes, 2 eyes, 3 hair).
    void showTab(int tab);

    // --- state, for tests ---
    const std::vector<int>& items() const { return items_; }
    eng::TableView* list() const { return table_.get(); }
    eng::Sprite* page() const { return page_.get(); }
    const eng::Dictionary& fittingClothes() const { return fittingClothes_; }

    void onEnter() override;
    void onBackKey() override {}  // the back key is taken and does nothing here

private:
    // Whether touches reach the screen beneath a pop-up.
    void setScreenTouches(bool on);
    void goHome();
    void reRegisterMenus();
    // Where the page and its close button go (see the .cpp for how they are kept in the window).
    static eng::Vec2 pagePosition(eng::Size pageSize);
    static eng::Vec2 closePosition(const eng::Node& page, eng::Size buttonSize);

    int wardType_ = kWardClothes;
    eng::Dictionary allClothes_;      // every clothes number -> reward ID
    eng::Dictionary fittingClothes_;  // what fits her age group, the default dress included
    eng::Dictionary attributeNames_;  // "AttributeName.plist"
    eng::Value::Array eyeList_, hairList_;
    std::vector<int> items_;          // shown from the last to the first, then the spacer
    std::vector<eng::RefPtr<eng::MenuItem>> tabs_;
    eng::RefPtr<MenuX> tabMenu_;
    eng::RefPtr<MenuX> closeMenu_;
    eng::RefPtr<eng::Sprite> page_;
    eng::RefPtr<eng::TableView> table_;
};
