// The title screen: new game (with a question when a game was started before), continue, album,
// help, the settings pop-up, share and more games through the host, and the quit question on the
// back key. Building it ends the in-game time records. Depends on GameManager, Player,
// SettingLayer, HelpLayer, BeginLayer, LoadLayer, PhotoAlbumLayer, Zorvan_android and the widgets.
#pragma once

#include "GameObject.h"
#include "eng/ColorLayer.h"
#include "eng/Menu.h"
#include "eng/Scene.h"

class TitleLayer : public eng::ColorLayer, private GameObject {
public:
    // Tags of the children the back key looks for.
    static constexpr int kTagQuestion = 1;  // the new-game or the quit question
    static constexpr int kTagSettings = 2;  // the settings pop-up
    static constexpr int kTagSaveNotice = 3;  // the store cannot save, or was found damaged
    static constexpr int kQuestionZOrder = 100;

    enum PopupState : int { kNothingOpen = 0, kSettingsOpen = 1, kCreditsOpen = 2 };

    static eng::RefPtr<eng::Scene> scene();
    TitleLayer();

    int popupState() const { return popupState_; }
    void setPopupState(int state) { popupState_ = state; }

    void onEnter() override;
    void onBackKey() override;

    // --- buttons ---
    void onNewGame();
    void onContinue();
    void onAlbum();
    void onHelp();
    void onSetting();
    void onShare();
    void onMoreGames();

private:
    void startNewGame();
    void openQuestion(const std::string& text, int boxHeight, eng::Vec2 textPoint, std::function<void()> onConfirm);
    void closeQuestion();

    int popupState_ = kNothingOpen;
    eng::RefPtr<eng::Menu> mainMenu_;
    eng::RefPtr<eng::Menu> bottomMenu_;
};
