// The save and load screen: the automatic slot 0 and the free slots 1 to 3 with the name and date
// each holds. In save mode a tap saves into the slot; in load mode it loads slot 0 at once and
// asks before loading a free slot. Depends on BOLayer, GameObject, GameManager, Player,
// PopupPanel, MaskLayer, MenuX, LoadingLayer, SceneRegistry and TitleLayer.
#pragma once

#include <string>

#include "BOLayer.h"
#include "GameObject.h"
#include "MaskLayer.h"
#include "eng/Menu.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/Texture.h"

class LoadLayer : public BOLayer, private GameObject {
public:
    static constexpr int kSlotCount = 4;
    static constexpr int kAlertPriority = -129;
    static constexpr int kTagQuestion = 50;
    static constexpr int kTagAlert = 51;
    static constexpr int kLastYear = 2051;  // a game loaded after it goes to the ending
    static constexpr int kAlertSaveFailed = 2;  // alert tag: OK closes it and the screen stays

    // What a slot holds; `empty` when its stored name is empty.
    struct SlotInfo {
        bool empty = true;
        std::string name;
        int years = 0, months = 0, days = 0;
    };

    static eng::RefPtr<eng::Scene> createScene(bool saveMode);
    explicit LoadLayer(bool saveMode);

    bool getSaveFirst() const { return saveFirst_; }
    void setSaveFirst(bool on) { saveFirst_ = on; }
    int getFileIDWillGet() const { return fileIDWillGet_; }
    void setFileIDWillGet(int slot) { fileIDWillGet_ = slot; }

    SlotInfo getInfoFormDic(int slot) const;
    // "March  12,  2047": the month's name, two blanks, the day, a comma, two blanks, the year.
    std::string dateLine(const SlotInfo& info) const;

    void refreshContent();
    void onSaveAndLoad(int slot);
    void onCoverAlert(bool confirmed);
    void createAlert(const std::string& text, int alertTag);
    void onArchiveAlert(int alertTag);
    void onBackToTitleLayer();

    void onEnter() override;

private:
    // Loads the slot and goes home, or to the ending when its year is past the last one.
    void loadAndGo(int slot);
    void goHome();
    // The slot's picture at the button's left, where it has one.
    void addThumbnail(eng::Node* button, int slot);

    bool saveFirst_ = false;
    int fileIDWillGet_ = 0;
    eng::RefPtr<eng::Sprite> panel_;
    eng::RefPtr<eng::Menu> menu_;  // the slots and the close button
    eng::Image openedFrom_;        // save mode: the screen the player came from, for the slot's picture
};
