// An item tile of the planner's item panel: the tile picture with the item's sticker (grey while
// locked or closed) and the gold of one day. Depends on GameObject (the item levels of the
// player), KivStatic and the engine's Sprite and DigitLabel.
#pragma once

#include <string>

#include <utility>

#include "GameObject.h"
#include "eng/DigitLabel.h"
#include "eng/Dictionary.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"

class ClassSprite : public eng::Sprite, private GameObject {
public:
    // `key` is the item key's number; `gold` the gold of one day as the planner gives it.
    static eng::RefPtr<ClassSprite> newWithStickerTagGoldNumGray(int key, int gold, bool gray);

    ClassSprite(int key, int gold, bool gray);

    // The number in the item's sticker picture: a lesson's group key, a job's even key, else the key.
    static int pictureNumber(int key);
    static std::string stickerPicture(int key, bool gray);
    static bool isLesson(int key) { return key >= 1 && key <= 28; }
    static bool isJob(int key) { return key >= 29 && key <= 47; }
    // A job shows what a day really earns or costs: twice the row's amount.
    static int shownAmount(int key, int gold) { return isJob(key) ? 2 * gold : gold; }

    // What the tile says under its sticker: the name of its reward row, and what a period of it
    // raises and lowers (`effects`), or for a locked item what opens it (`unlock`).
    void showDetails(const std::string& name, const std::pair<std::string, std::string>& effects,
                     const std::string& unlock);
    // The two lines of a reward row's changes, names from AttributeName.plist: the largest rises,
    // then the largest falls (fatigue last, as every activity tires her).
    static std::pair<std::string, std::string> effectLines(const eng::Dictionary& row, const eng::Dictionary& names);
    // The tile's picture size in points.
    static constexpr float kWidth = 116;
    static constexpr float kHeight = 180;

    int key() const { return key_; }
    eng::TextLabel* nameLabel() const { return name_.get(); }
    eng::TextLabel* raisesLabel() const { return raises_.get(); }
    eng::TextLabel* lowersLabel() const { return lowers_.get(); }
    bool isGray() const { return gray_; }
    eng::Sprite* sticker() const { return sticker_.get(); }
    eng::DigitLabel* price() const { return price_.get(); }

private:
    int key_;
    bool gray_;
    eng::RefPtr<eng::Sprite> sticker_;
    eng::RefPtr<eng::DigitLabel> price_;
    eng::RefPtr<eng::TextLabel> name_;
    eng::RefPtr<eng::TextLabel> raises_;
    eng::RefPtr<eng::TextLabel> lowers_;
};
