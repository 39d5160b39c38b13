// The planner's item tile. The price digits are the bright strip for jobs and for lessons whose
// group is at the top level, the plain one otherwise. Depends on Player (classDic) and KivStatic.
#include "ClassSprite.h"

#include <cstdio>

#include "KivStatic.h"
#include "Player.h"

namespace {
constexpr int kTopLevel = 4;
}

eng::RefPtr<ClassSprite> ClassSprite::newWithStickerTagGoldNumGray(int key, int gold, bool gray) {
    return eng::make<ClassSprite>(key, gold, gray);
}

int ClassSprite::pictureNumber(int key) {
    if (isLesson(key)) return (key - 1) / 4 * 4 + 1;
    if (key >= 30 && key <= 47) return key / 2 * 2;
    return key;
}

std::string ClassSprite::stickerPicture(int key, bool gray) {
    char name[40];
    std::snprintf(name, sizeof name, gray ? "aclass/aclass_%i_2.png" : "aclass/aclass_%i.png", pictureNumber(key));
    return name;
}

ClassSprite::ClassSprite(int key, int gold, bool gray) : key_(key), gray_(gray) {
    setPicture("button_classbg1.png");
    const float r = static_cast<float>(KivStatic::r());

    sticker_ = eng::Sprite::create(stickerPicture(key, gray));
    sticker_->setPosition(KivStatic::sprs(30, 30));
    addChild(sticker_, 1);

    auto coin = eng::Sprite::create("img_classprice.png");
    coin->setPosition(KivStatic::sprs(6, 54));
    addChild(coin, 2);

    bool bright = isJob(key);
    if (isLesson(key) && player) {
        const eng::Value& group = player->classDic.get(std::to_string(pictureNumber(key)));
        bright = !group.asArray().empty() && group.asArray()[0].asInt() == kTopLevel;
    }
    price_ = eng::DigitLabel::create(std::to_string(shownAmount(key, gold)),
                                     bright ? "number_classprice.png" : "number_classprice2.png", 12 * r, 16 * r, '0');
    price_->setAnchorPoint({0, 0.5f});
    price_->setPosition(KivStatic::sprs(14, 54));
    addChild(price_, 2);
}
