// What the execution screen shows: the date and gold header and the flip of the date, the
// scenery, title and animation of a period, the rows of a period's changes (which also feed the
// month's totals) and the month summary whose close button leads to the next month.
// Depends on GameManager (moveToNextMonth), Player, MaskLayer, MenuItemSpriteScale, KivStatic
// and the engine's sprites, digits, frames and actions.
//
// Sections: header and date; period scenery and animation; change rows; month summary.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ExecuteLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "KivUtils.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "Player.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Director.h"
#include "eng/Eases.h"
#include "eng/PropertyList.h"
#include "eng/Random.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextFormat.h"

namespace {

// Longer than the 0.4 s of kDaySeconds, so a page can still be falling when the next day tears off
// another; every page is a sprite of its own and removes itself.
constexpr double kFlipSeconds = 0.6;
// With five frames a pass lasts 5 x 0.3 = 1.5 s, plus the 0.5 s pause, so the two passes take 4 s.
constexpr double kFrameSeconds = 0.3;
constexpr double kPassPause = 0.5;
constexpr int kPasses = 2;
constexpr int kSummaryPriority = -128;
constexpr float kSummaryScale = 0.75f;
// Depths: the period's pictures and the header lie under the events laid over the screen (depth
// 0), the change rows and the month summary above them.
constexpr int kBackgroundDepth = -4;
constexpr int kAnimationDepth = -3;
constexpr int kTitleDepth = -2;
constexpr int kHeaderDepth = -1;
constexpr int kChangeDepth = 5;
// Below the guide, which the constructor adds at depth 900, so the guide's words can lie over the
// summary.
constexpr int kSummaryDepth = 100;

// The strip's first cell stands for '0', so a minus sign has no cell here: signed amounts go
// through absText first and show their direction by the strip and icon chosen.
eng::RefPtr<eng::DigitLabel> digits(const std::string& text, const char* strip, int cellW, int cellH) {
    const float r = static_cast<float>(KivStatic::r());
    return eng::DigitLabel::create(text, strip, cellW * r, cellH * r, '0');
}

// The suffix is 1 for a rise and 2 for a fall: a key numbered 3 that fell gives "att3_2.png". Both
// callers test iconNumber for 0 before asking, as 0 means the key has no icon.
std::string iconPicture(const std::string& key, bool rise) {
    return eng::format("att%d_%d.png", Player::iconNumber(key), rise ? 1 : 2);
}

std::string absText(long long v) { return std::to_string(v < 0 ? -v : v); }

}  // namespace

// Must be kept in step with the names used by the display methods below. A name can appear more
// than once: item "29", for one, maps to bg_2.jpg, which the fixed list already holds.
std::vector<std::string> ExecuteLayer::picturesNamed(const eng::Dictionary& classTable) {
    // bg_2.jpg and class100s.png are listed outright because the outing, the vacation and the idle
    // filler ask for them directly, whatever the class table holds.
    std::vector<std::string> names = {"bg_main_date.png", "number_newym.png", "number_newday.png", "bg_main_money.png",
                                      "bg_main_datemask.png", "number_moneyshop.png", "number_stadd.png",
                                      "number_streduce.png", "blank.png", "bg_wardrobe.png", "monthcou.png",
                                      "monthcou_bg.png", "monthcou_sb.png", "monthcou_sbsay1.png", "monthcou_sbsay2.png",
                                      "monthcou_sbsay3.png", "button_close.png", "bg_2.jpg", "class100s.png"};
    for (int i = 1; i <= 15; ++i) {
        names.push_back("att" + std::to_string(i) + "_1.png");
        names.push_back("att" + std::to_string(i) + "_2.png");
    }
    // The keys here are item key plus level - 1, as activityOf builds them, so the levels of one
    // lesson yield the same background again, while a key without scenery yields "" and is
    // skipped.
    for (const auto& [key, activity] : classTable) {
        const std::string background = backgroundOf(key);
        if (!background.empty()) names.push_back(background);
        const int a = activity.asInt();
        // The outing and the vacation have no period title.
        if (a > 0 && a != kOutingActivity && a != kVacationActivity) names.push_back("class" + std::to_string(a) + "s.png");
    }
    return names;
}

// ---------------------------------------------------------------- header and date

void ExecuteLayer::buildHeader() {
    // Runs in the constructor before the days start, since updateDate uses dateBoard_ and
    // dayLabel_ without a null check. Year and month are drawn once and left to the board; the day
    // and gold labels are kept as fields because they are rewritten while the screen stands.
    dateBoard_ = eng::Sprite::create("bg_main_date.png");
    dateBoard_->setPosition(KivStatic::spr(40, 438));
    addChild(dateBoard_, kHeaderDepth);
    auto year = digits(std::to_string(player->years), "number_newym.png", 8, 13);
    year->setPosition(KivStatic::sprs(28, 61));
    dateBoard_->addChild(year, 1);
    auto month = digits(std::to_string(player->months), "number_newym.png", 8, 13);
    month->setAnchorPoint({1, 0.5f});
    month->setPosition(KivStatic::sprs(66, 61));
    dateBoard_->addChild(month, 1);
    dayLabel_ = digits(std::to_string(player->days), "number_newday.png", 26, 32);
    // Anchored at the right edge, so going from 9 to 10 grows the number to the left and the units
    // stay in place.
    dayLabel_->setAnchorPoint({1, 0.5f});
    dayLabel_->setPosition(KivStatic::sprs(64, 31));
    dateBoard_->addChild(dayLabel_, 1);

    auto purse = eng::Sprite::create("bg_main_money.png");
    purse->setPosition(KivStatic::spr(238, 456));
    addChild(purse, kHeaderDepth);
    goldLabel_ = digits(std::to_string(player->gold), "number_moneyshop.png", 12, 16);
    goldLabel_->setAnchorPoint({1, 0.5f});
    goldLabel_->setPosition(KivStatic::sprs(142, 21));
    purse->addChild(goldLabel_, 1);
}

// Lays a page with the old number over the board, lets it fall, and writes player->days beneath
// it. passDate calls this before it raises the day, so the board shows the day being processed; on
// a newly built screen the first page therefore carries the same number as the one below.
void ExecuteLayer::updateDate() {
    auto mask = eng::Sprite::create("bg_main_datemask.png");
    mask->setPosition(KivStatic::sprs(38, 31));
    // Read from the label before setString below overwrites it; the label is the one place that
    // still knows the number last shown, which may be several days back after an outing.
    auto old = digits(dayLabel_->text(), "number_newday.png", 26, 32);
    old->setAnchorPoint({1, 0.5f});
    old->setPosition(KivStatic::sprs(56, 20));
    mask->addChild(old);
    // Depth 2 puts the page over the labels at depth 1, so the new number is uncovered only as the
    // page drops.
    dateBoard_->addChild(mask, 2);
    // The torn page falls away as paper does: it gathers speed and stays whole while it drops,
    // and only fades at the end, so no see-through block drifts over the screen.
    mask->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::EaseIn::create(eng::MoveBy::create(kFlipSeconds, KivStatic::sprs(0, -80)), 2.0f),
                             eng::EaseIn::create(eng::FadeOut::create(kFlipSeconds), 4.0f)}),
         eng::RemoveSelf::create()}));
    // The number runs its own fade with the page's time and curve, so both vanish together. At
    // half time a rate of 4 has faded a sixteenth, while the fall's rate of 2 has covered a
    // quarter, 20 of the 80 units. Removing the page takes the number with it.
    old->runAction(eng::EaseIn::create(eng::FadeOut::create(kFlipSeconds), 4.0f));
    dayLabel_->setString(std::to_string(player->days));
}

// Redraws only: whoever changes player->gold calls this afterwards. onShown calls it too, as gold
// may have changed while another scene lay on top.
void ExecuteLayer::updateMoney() {
    if (goldLabel_) goldLabel_->setString(std::to_string(player->gold));
}

// ---------------------------------------------------------------- period scenery and animation

void ExecuteLayer::removePeriodDisplays() {
    // Pointers to the fields, so that the fields themselves become null: the other methods test
    // them before removing. The references must be gone before the purge below, or the pictures
    // would still count as used.
    for (eng::RefPtr<eng::Sprite>* node : {&background_, &title_, &animation_}) {
        if (*node) (*node)->removeFromParent();
        *node = nullptr;
    }
    // The period's animation sheet (some megabytes) goes before the next period's is decoded,
    // so that the screen never holds two.
    purgeUnusedPictures();
}

// An empty name still takes the old scenery away and leaves background_ null.
void ExecuteLayer::showBackground(const std::string& picture) {
    if (background_) background_->removeFromParent();
    background_ = nullptr;
    if (picture.empty()) return;
    const eng::Size win = eng::Director::instance().winSize();
    background_ = eng::Sprite::create(picture);
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_, kBackgroundDepth);
}

// Takes the item key, not the key of its level: item "9" gives lessonRooms[(9 - 1) / 4], which is
// 21, so bg_21.jpg.
void ExecuteLayer::showPeriodBackground(const std::string& key) { showBackground(backgroundOf(key)); }

// Shows the title and the animation's first frame standing still; passDate sets it moving on the
// period's second day. The two numbers differ: activity 23 has the title class23s.png and, by
// getAnimationNum, animation 2.
void ExecuteLayer::showPeriodTitle(int activity, int animation) {
    std::string name = eng::format("class%ds.png", activity);
    // The old title and picture can still be up, since runOutOfMoney switches to the idle ones in
    // mid-period without clearing the displays.
    if (title_) title_->removeFromParent();
    title_ = eng::Sprite::create(name);
    title_->setPosition(KivStatic::spr(160, 158));
    addChild(title_, kTitleDepth);

    name = eng::format("animation%i.plist", animation);
    // The frames must be in the cache before a sprite can be made from one of their names.
    eng::SpriteFrameCache::instance().addFramesFromFile(name);
    name = eng::format("qd%i_1.png", animation);
    if (animation_) animation_->removeFromParent();
    animation_ = eng::Sprite::createWithFrameName(name);
    animation_->setPosition(KivStatic::spr(160, 300));
    addChild(animation_, kAnimationDepth);
}

// Sheets come in three shapes: four frames (1, 2 twice, then 3 or 4), six frames (1 to 4, then 5
// or 6) and eight in a row. Of the numbers getAnimationNum returns, 9 alone reaches the default; a
// new number not listed here needs frames 1 to 8 in its sheet.
std::vector<std::string> ExecuteLayer::animationFrames(int number, bool odd) {
    auto frame = [number](int k) { return eng::format("qd%d_%d.png", number, k); };
    switch (number) {
        case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 11: case 12: case 15: case 18: case 23:
            return {frame(1), frame(2), frame(1), frame(2), frame(odd ? 3 : 4)};
        case 1: case 10: case 13: case 14: case 16: case 17:
            return {frame(1), frame(2), frame(3), frame(4), frame(odd ? 5 : 6)};
        default: {
            std::vector<std::string> all;
            for (int k = 1; k <= 8; ++k) all.push_back(frame(k));
            return all;
        }
    }
}

// Replaces the still picture of showPeriodTitle with a fresh sprite at the same place, so no
// earlier action runs on.
void ExecuteLayer::runAnimationWithNum(int number) {
    std::string name = eng::format("animation%i.plist", number);
    eng::SpriteFrameCache::instance().addFramesFromFile(name);
    name = eng::format("qd%i_1.png", number);
    if (animation_) animation_->removeFromParent();
    animation_ = eng::Sprite::createWithFrameName(name);
    animation_->setPosition(KivStatic::spr(160, 300));
    addChild(animation_, kAnimationDepth);

    // Drawn once for the whole run, so both passes end on the same variant frame.
    const bool odd = (eng::Random::instance().next32() & 1u) != 0;
    auto pass = eng::Animation::createWithFrameNames(animationFrames(number, odd), kFrameSeconds);
    animation_->runAction(eng::Repeat::create(
        eng::Sequence::create({eng::Animate::create(pass), eng::Delay::create(kPassPause)}), kPasses));
}

// ---------------------------------------------------------------- change rows

void ExecuteLayer::addAttChangeInfo() {
    if (title_) title_->removeFromParent();
    title_ = nullptr;
    // With nothing to show there is no tap to wait for, so the period closes at once. attDismiss
    // then runs inside passDate, which still has to settle the day's gold and advance the date.
    if (periodChanges_.empty()) {
        attDismiss();
        return;
    }
    const eng::Size win = eng::Director::instance().winSize();
    const eng::Rect cut(0, 0, win.width, win.height);
    // The button belongs to this screen, so it calls back without holding the screen.
    auto button = eng::MenuItemSprite::create(eng::Sprite::create("blank.png", cut), eng::Sprite::create("blank.png", cut),
                                              [this](eng::MenuItem&) { attDismiss(); });
    // Takes the tap anywhere on the window even if its picture is missing.
    button->setContentSize(win);
    button->setPosition(win.width / 2, win.height / 2);
    runAttNum(button.get());
    // The rows are children of the button, so when attDismiss removes this menu they all go with
    // it.
    changeMenu_ = eng::Menu::create({button});
    addChild(changeMenu_, kChangeDepth);
}

// Besides drawing the rows it adds each change to the month's totals, so it must run once per
// period; a second call would count the period twice. Gold is absent here because changeMoney
// books it day by day.
void ExecuteLayer::runAttNum(eng::Node* button) {
    std::vector<std::string> names;
    bool tired = false;
    for (const auto& entry : attributeNames_) {
        if (!periodChanges_.contains(entry.first)) continue;
        if (entry.first == "tired") {
            tired = true;
        } else {
            names.push_back(entry.first);
        }
    }
    // Fatigue is held back from the loop and appended, so its row comes last wherever the
    // attribute table lists it.
    if (tired) names.push_back("tired");

    const float r = static_cast<float>(KivStatic::r());
    eng::Dictionary& month = player->monthChangeDict;
    for (size_t index = 0; index < names.size(); ++index) {
        const int i = static_cast<int>(index);
        const std::string& k = names[index];
        const long long v = periodChanges_.get(k).asInt64();
        month.set(k, std::to_string(month.get(k).asInt64() + v));

        auto row = eng::Sprite::create("blank.png", eng::Rect(0, 0, 152 * r, 40 * r));
        // Two columns, 40 units between lines: the fourth row, i = 3, lands at x 240 and y 175 -
        // 40 = 135.
        row->setPosition(KivStatic::sprs(i % 2 == 0 ? 90 : 240, 175 - 40 * (i / 2)));
        const bool rise = v >= 1;
        // Fatigue reverses the colours of the digits, not the icon: tired +5 gives true != true,
        // the reducing strip, and tired -5 gives false != true, the adding strip.
        const bool addStyle = rise != (k == "tired");
        auto amount = digits(absText(v), addStyle ? "number_stadd.png" : "number_streduce.png", 28, 40);
        amount->setAnchorPoint({0, 0.5f});
        amount->setPosition(KivStatic::sprs(96, 20));
        row->addChild(amount, 1);
        // A key without an icon still shows its amount here, whereas the month summary leaves such
        // a key out.
        if (Player::iconNumber(k) != 0) {
            auto icon = eng::Sprite::create(iconPicture(k, rise));
            icon->setAnchorPoint({0, 0.5f});
            icon->setPosition(KivStatic::sprs(0, 20));
            row->addChild(icon, 1);
        }
        button->addChild(row, 100);
    }
}

// ---------------------------------------------------------------- month summary

void ExecuteLayer::monthState() {
    // Callers stop the days and check that summaryMask_ is null first, or a second summary would
    // be laid over this one. Once it is set, the guide also switches to its words about the
    // summary.
    summaryMask_ = MaskLayer::createWithPriority(kSummaryPriority);
    auto panel = eng::Sprite::create("bg_wardrobe.png");
    panel->setPosition(KivStatic::spr(160, 240));
    summaryMask_->addChild(panel);
    auto heading = eng::Sprite::create("monthcou.png");
    heading->setPosition(KivStatic::sprs(67, 444));
    panel->addChild(heading, 1);
    auto sheet = eng::Sprite::create("monthcou_bg.png");
    sheet->setPosition(KivStatic::sprs(156, 300));
    panel->addChild(sheet, 1);
    auto daughter = eng::Sprite::create("monthcou_sb.png");
    daughter->setPosition(KivStatic::sprs(160, 111));
    panel->addChild(daughter, 1);
    auto close = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_close.png"),
                                                           eng::Sprite::create("button_close.png"), this,
                                                           &ExecuteLayer::onCloseMonthState);
    close->setPosition(KivStatic::sprs(290, 454));
    panel->addChild(eng::Menu::create({close}), 2);

    const char* remark = "monthcou_sbsay1.png";
    // Little gold comes before everything else: with 199 or less the first remark stays. Above
    // that, a lead of stamina over fatigue of 30 or more earns the third, so 80 against 50 does
    // and 79 against 50 gets the second.
    if (player->gold > 199) {
        const long long stamina = player->dataDict.get("physical_power").asInt64();
        const long long fatigue = player->dataDict.get("tired").asInt64();
        remark = stamina - fatigue > 29 ? "monthcou_sbsay3.png" : "monthcou_sbsay2.png";
    }
    auto say = eng::Sprite::create(remark);
    // Her words read from the bubble's left, just past its heart (the pictures are left-aligned).
    say->setAnchorPoint({0, 0.5f});
    say->setPosition(KivStatic::sprs(43, 57));
    daughter->addChild(say, 1);

    // A negative start means the month's opening gold is not known, and the sum booked by
    // changeMoney and the vacation stays. Otherwise it is overwritten: 1000 at the start and 700
    // now gives -300.
    if (player->monthStartGold >= 0) {
        // The purse's real change: the days, the store, the town and the events all count.
        player->monthChangeDict.set("goldChange", std::to_string(static_cast<long long>(player->gold) - player->monthStartGold));
    }
    const eng::Dictionary& month = player->monthChangeDict;
    auto place = [&](const std::string& icon, const std::string& amount, const char* strip, int n) {
        const int line = n / 2;
        auto sign = eng::Sprite::create(icon);
        sign->setScale(kSummaryScale);
        sign->setPosition(KivStatic::sprs(53 + 123 * (n % 2), 211 - 35 * line));
        sheet->addChild(sign, 1);
        auto number = digits(amount, strip, 28, 40);
        number->setAnchorPoint({0, 0.5f});
        number->setScale(kSummaryScale);
        number->setPosition(KivStatic::sprs(88 + 124 * (n % 2), 211 - 35 * line));
        sheet->addChild(number, 1);
    };
    if (!month.empty()) {
        const bool tired = month.contains("tired");
        // Fatigue takes a line of two slots for itself, so the others give up two. Either way gold
        // starts at slot 10 at the latest, the sixth line at y 36; attributes beyond the allowance
        // are not shown.
        const int allowance = tired ? 8 : 10;
        int n = 0;
        for (const auto& [key, value] : month) {
            if (key == "tired" || key == "goldChange") continue;
            if (n >= allowance) break;
            const long long v = value.asInt64();
            // A month's total can be zero when periods cancel out, such as +3 and -3; it is then
            // drawn as 0 in the falling style.
            const bool rise = v >= 1;
            // Skipped before n is raised, so a key without an icon leaves no gap in the grid.
            if (Player::iconNumber(key) == 0) continue;
            place(iconPicture(key, rise), absText(v), rise ? "number_stadd.png" : "number_streduce.png", n);
            ++n;
        }
        // An odd count is rounded up, 7 to 8, so that fatigue or gold begins a new line in the
        // left column.
        n += n % 2;
        if (tired) {
            const long long v = month.get("tired").asInt64();
            // Less fatigue is the good news, drawn in the rising style.
            place(v < 1 ? "att14_2.png" : "att14_1.png", absText(v), v < 1 ? "number_stadd.png" : "number_streduce.png", n);
            // Two slots, so gold goes to the line below instead of beside fatigue.
            n += 2;
        }
        if (month.contains("goldChange")) {
            const long long v = month.get("goldChange").asInt64();
            place(v < 1 ? "att15_2.png" : "att15_1.png", absText(v), v < 1 ? "number_streduce.png" : "number_stadd.png", n);
        }
    }
    addChild(summaryMask_, kSummaryDepth);
}

// Leaves the month for good, with the days still stopped.
void ExecuteLayer::onCloseMonthState(eng::MenuItem* sender) {
    // The close button's parent is the menu made in monthState. It is disabled first because a
    // second tap would call moveToNextMonth again; without a sender or a menu parent the step is
    // skipped and the month still moves on.
    if (auto* menu = sender ? dynamic_cast<eng::Menu*>(sender->parent()) : nullptr) menu->setEnabled(false);
    gameManager->playEffect(2);
    gameManager->moveToNextMonth();
}
