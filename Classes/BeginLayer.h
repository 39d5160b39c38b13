// The prologue of a new game: three full-window pages, each with a tall text picture rolling up
// over it in 20 seconds; a tap moves on one page (taps during the 1-second page change are
// ignored), and after page 3 event 101 plays, which leads on to the name screen.
// Depends on BOLayer, GameObject, GameManager, EventLayer, KivStatic and the engine's actions.
#pragma once

#include <string>

#include "BOLayer.h"
#include "GameObject.h"
#include "MenuItemSpriteScale.h"
#include "eng/MenuItemSprite.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

class BeginLayer : public BOLayer, private GameObject {
public:
    static constexpr int kPageCount = 3;
    static constexpr double kRollSeconds = 20.0;
    static constexpr double kFadeSeconds = 0.5;
    static constexpr int kFirstEvent = 101;

    static eng::RefPtr<eng::Scene> scene();
    BeginLayer();

    // The full-window button's tap handler and the step to the next page.
    void jumpWithTag(eng::MenuItem* button);
    void callFChangeImage(const std::string& pictureName);
    void callF1(eng::MenuItem* button);
    void callF2(eng::MenuItem* button);
    void wordCallF();
    // Straight to naming her, past the pages and the first event (shown once the opening was seen).
    void onSkip();
    eng::MenuItem* skipButton() const { return skip_.get(); }

    // The page picture for page 1..3, and its text picture.
    static std::string pagePicture(int page);
    static std::string wordPicture(int page);

    int page() const { return button_ ? button_->tag() : 0; }
    eng::Sprite* pageSprite() const { return picture_.get(); }
    eng::Sprite* wordSprite() const { return word_.get(); }

    void onEnter() override;

private:
    // Starts the roll of the page's text picture; `then` runs when it reaches the top.
    void roll(int page, std::function<void()> then);
    void finish();
    void ensureOpeningMusic();

    eng::RefPtr<eng::Sprite> picture_;
    eng::RefPtr<eng::Sprite> word_;  // null between rolls
    eng::RefPtr<eng::MenuItemSprite> button_;
    eng::RefPtr<MenuItemSpriteScale> skip_;  // null until the opening has been seen once
    bool finished_ = false;
};
