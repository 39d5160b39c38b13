// The guide of a first game's first month: a short line and a hand pointing at the button to tap
// next, laid over the home screen and the planner until the player has planned, watched, come home,
// taken the gift and gone out once, or skipped it. Remembered as a lasting flag (Player::guideDone).
// It takes no touches but its own Skip button, so every screen below plays as it would without it.
#pragma once

#include <functional>
#include <string>

#include "GameObject.h"
#include "eng/ColorLayer.h"
#include "eng/Layer.h"
#include "eng/Menu.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"

class GuideLayer : public eng::Layer, private GameObject {
public:
    // What the guide says now and the node its hand points at (none: the words alone); an empty
    // text hides the guide for the moment.
    struct Step {
        std::string text;
        eng::Node* target = nullptr;
        bool wordsBelow = false;  // the words under the target, where they hide nothing it explains
        float wordsAtTop = 0;     // > 0: the words' middle this many points below the window's top
    };
    using StepOf = std::function<Step()>;

    // A guide over a screen, asking `stepOf` every frame; none when the guide is done or skipped.
    static eng::RefPtr<GuideLayer> createIfWanted(StepOf stepOf);
    // Whether the guide still runs: a game in its first two months whose player has not finished
    // or skipped it.
    static bool wanted();
    // Marks the guide as done for good (its last step was taken).
    static void finish();

    // The first shown node under `root` drawing `picture`, as the menu item that holds it when it is
    // a button's image; null when none is shown.
    static eng::Node* findShown(eng::Node* root, const std::string& picture);

    explicit GuideLayer(StepOf stepOf);

    void update(float dt) override;
    void onEnter() override;
    void onSkip();

    const std::string& words() const { return shown_; }
    eng::Node* hand() const { return hand_.get(); }
    eng::Node* target() const { return target_; }
    eng::MenuItem* skipButton() const { return skip_.get(); }
    eng::Node* wordsPlate() const { return plate_.get(); }

private:
    // Where the hand stands to point at a target: its turn, its tip and the box it covers, all
    // in window points.
    struct Aim {
        float rotation = 0;
        eng::Vec2 tip;
        eng::Rect box;
    };
    Aim aimAt(const eng::Node& target, bool wordsBelow) const;
    void place(const Step& step);

    StepOf stepOf_;
    std::string shown_;
    eng::Node* target_ = nullptr;  // not owned: asked for again every frame
    eng::RefPtr<eng::ColorLayer> plate_;
    eng::RefPtr<eng::TextLabel> words_;
    eng::RefPtr<eng::Node> handHolder_;  // at the hand's tip, turned towards the target
    eng::RefPtr<eng::Sprite> hand_;
    eng::RefPtr<eng::Menu> skipMenu_;
    eng::RefPtr<eng::MenuItem> skip_;
};
