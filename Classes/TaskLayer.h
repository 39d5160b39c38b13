// The task list: every task not yet paid, achieved ones first, in an engine table view on the
// wardrobe page; the collect button of an achieved task pays its gold with a pop-up, saves and
// rebuilds the list. Depends on BOLayer, GameObject, GameManager (taskTable), Player (_TaskDic),
// the widgets and the engine's table view.
#pragma once

#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "MenuX.h"
#include "eng/Dictionary.h"
#include "eng/Menu.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TableView.h"

class MaskLayer;

class TaskLayer : public BOLayer, private GameObject, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kSpacer = 100;  // the item of the empty cell at the bottom of the list
    static constexpr float kCellWidth = 520, kCellHeight = 168;  // points
    static constexpr float kListWidth = 520, kListHeight = 870;  // points

    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<TaskLayer> create();

    TaskLayer();
    ~TaskLayer() override;
    bool init();

    // (Re)builds the list from the player's tasks.
    void addTaskTableView();
    void onComplete(eng::MenuItem* sender);
    void onCloseAlert(eng::MenuItem* sender);
    void onCloseTaskLayer(eng::MenuItem* sender);

    // The list's items from the task states: achieved ("1") ascending, open ("0") ascending, then
    // kSpacer; paid tasks ("-1") are left out.
    static std::vector<int> listItems(const eng::Dictionary& tasks);
    const std::vector<int>& items() const { return items_; }
    eng::TableView* table() const { return table_.get(); }

    // --- the table's data source and delegate ---
    int cellCount(eng::TableView& table) override;
    eng::Size uniformCellSize(eng::TableView& table) override;
    eng::RefPtr<eng::TableViewCell> cellAtIndex(eng::TableView& table, int index) override;
    void cellTouched(eng::TableView& table, eng::TableViewCell& cell) override;

    void onBackKey() override;

private:
    eng::RefPtr<eng::Sprite> page_;
    eng::RefPtr<eng::TableView> table_;
    eng::RefPtr<MenuX> closeMenu_;
    eng::RefPtr<MaskLayer> alert_;
    std::vector<int> items_;
};
