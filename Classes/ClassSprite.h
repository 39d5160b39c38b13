// An item tile of the planner's item panel: the tile picture with the item's sticker (grey while
// locked or closed) and the gold of one day. Depends on GameObject (the item levels of the
// player), KivStatic and the engine's Sprite and DigitLabel.
#pragma once

#include <string>

#include "GameObject.h"
#include "eng/DigitLabel.h"
#include "eng/Sprite.h"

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
    // Every tile shows what one day really earns or costs: its row's amount, as the days book it.
    static int shownAmount(int, int gold) { return gold; }

    int key() const { return key_; }
    bool isGray() const { return gray_; }
    eng::Sprite* sticker() const { return sticker_.get(); }
    eng::DigitLabel* price() const { return price_.get(); }

private:
    int key_;
    bool gray_;
    eng::RefPtr<eng::Sprite> sticker_;
    eng::RefPtr<eng::DigitLabel> price_;
};
