// The month planner: building the calendar board and its grid, the category and item panels,
// the lock notice, and leaving for home or for the execution of the month.
// Depends on ExecuteLayer, LoadingLayer and the widgets.
//
// Sections: calendar rules; building; picking a period; panels; choosing an item; leaving.
#include "ScheduleLayer.h"

#include <cstdio>
#include <cstdlib>

#include "ClassSprite.h"
#include "ExecuteLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "KivUtils.h"
#include "LoadingLayer.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "Player.h"
#include "Strings.h"
#include "TipsLayer.h"
#include "eng/Actions.h"
#include "eng/DigitLabel.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/TextFormat.h"
#include "eng/TextLabel.h"

namespace {

constexpr int kPlannerMusic = 8;
constexpr int kPopupPriority = -128;
constexpr double kSlideSeconds = 0.3;
constexpr int kCategorySlide = 174;  // grid units the category panel travels
constexpr int kItemSlide = 248;      // and the item panel
// Six rows of seven, because five can fall short: a 31-day month whose first day sits in the last
// column (w = 6) needs 6 + 31 = 37 cells.
constexpr int kGridCells = 42;
const eng::Color3 kNoticeColour(82, 46, 32);
constexpr int kFirstTileRow = 165;  // grid y of the item panel's first row of tiles
constexpr int kTileRowPitch = 95;   // grid units between rows
constexpr float kHintWidth = 300;   // points of the words beside the month's name
constexpr int kGuideDepth = 900;    // above the panels and the notice
constexpr float kGuideWordsAtTop = 56;  // the guide's words over the month's header, off the calendar

eng::RefPtr<eng::Sprite> picture(const std::string& name) { return eng::Sprite::create(name); }

// Uses two sprites of the same picture, one for each face of the item. The handler is a member
// function called on the given layer.
template <class Handler>
eng::RefPtr<MenuItemSpriteScale> button(const std::string& name, ScheduleLayer* target, Handler handler) {
    return MenuItemSpriteScale::itemFromNormalSprite(picture(name), picture(name), target, handler);
}

// Cell sizes are given in design units and multiplied by r(), so the digits grow with the rest of
// the board.
eng::RefPtr<eng::DigitLabel> digits(const std::string& text, const char* strip, int cellW, int cellH) {
    const float r = static_cast<float>(KivStatic::r());
    return eng::DigitLabel::create(text, strip, cellW * r, cellH * r, '0');
}

// The integer part of an attribute text such as "37.6".
std::string wholePart(const eng::Value& value) { return std::to_string(static_cast<long long>(value.asDouble())); }

}  // namespace

// ---------------------------------------------------------------- calendar rules

int ScheduleLayer::getDayCount(int year, int month) {
    if (month == 2) return (year % 4 == 0 && year % 100 != 0) ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}

// Gives the column of the month's first day, 0 for Sunday to 6 for Saturday, by Zeller's
// congruence with the day term left out. For March 2024: t = 104 / 10 = 10, k = 24, k / 4 = 6, j /
// 4 = 5 and 2 * j = 40, so w = 5, a Friday. buildGrid uses the result as the number of cells to
// fill from the previous month.
int ScheduleLayer::weekdayOfFirst(int year, int month) {
    const int j = year / 100;
    int k = 0;
    int t = 0;
    // January and February count as months 13 and 14 of the year before, hence 2001 instead of
    // 2000. Their t values are the general formula worked out for those months: 26 * 14 / 10 = 36
    // and 26 * 15 / 10 = 39. January 2025 gives 36 + 24 + 6 + 5 - 40 = 31, and 31 % 7 = 3, a
    // Wednesday.
    if (month == 1) {
        k = year - 2001;
        t = 36;
    } else if (month == 2) {
        k = year - 2001;
        t = 39;
    } else {
        k = year - 2000;
        t = (26 * month + 26) / 10;
    }
    // The integer divisions must stay separate, since each one drops its own remainder. In C++ the
    // remainder takes the sign of the sum, so a negative sum leaves a negative w.
    int w = (t + k + k / 4 + j / 4 - 2 * j) % 7;
    // Only outside the calendar's years can the sum go below zero; keep the cell index in range.
    return w < 0 ? w + 7 : w;
}

// The order of the keys is the display order of the tiles. The lists are static, so selectClass
// can keep a reference to one while it builds the panel. An unknown category gives an empty list,
// not an error.
const std::vector<std::string>& ScheduleLayer::categoryKeys(int category) {
    static const std::vector<std::string> lessons = {"1", "5", "9", "13", "17", "21", "25"};
    static const std::vector<std::string> jobs = {"29", "30", "32", "34", "36", "38", "40", "42", "44", "46"};
    static const std::vector<std::string> rest = {"48", "49", "50"};
    static const std::vector<std::string> none;
    switch (category) {
        case kLessons: return lessons;
        case kJobs: return jobs;
        case kRest: return rest;
        default: return none;
    }
}

// Finds the reward row for the item's current level and returns its gold without the sign, so a
// cost and an income look alike here. Rows follow each other by level, starting at the base
// number: level 1 reads base, level 3 reads base + 2. A locked item has level 0, so it skips the
// "- 1" and also reads base, the row of its first level.
int ScheduleLayer::getMoneyOfClass(const std::string& key, bool locked) const {
    const int base = classTable_.get(key).asInt();
    const int level = player->levelOf(key);
    const int rewardID = locked ? base + level : base + level - 1;
    eng::Dictionary row = gameManager->getRewardDicByRewardID(std::to_string(rewardID));
    return std::abs(row.get("goldChange").asInt());
}

// Names the pictures of the whole planner, including ones that appear only after a tap, such as
// the confirm button and the lock popup. Names built from a number are added by the loops below
// the fixed list.
std::vector<std::string> ScheduleLayer::picturesNamed() {
    std::vector<std::string> names = {"bg_0.png",
                                      "bg_plan.png",
                                      "bg_planup.png",
                                      "img_obj.png",
                                      "img_class.png",
                                      "img_job.png",
                                      "img_rest.png",
                                      "button_obja.png",
                                      "button_objb.png",
                                      "button_objc.png",
                                      "button_obja_2.png",
                                      "button_objb_2.png",
                                      "button_close.png",
                                      "button_plan_cancel.png",
                                      "button_plan_no.png",
                                      "button_plan_cofirm.png",
                                      "button_classbg1.png",
                                      "img_classprice.png",
                                      "number_classprice.png",
                                      "number_classprice2.png",
                                      "number_moneyshop.png",
                                      "number_plana.png",
                                      "number_planb.png",
                                      "number_planc.png",
                                      "number_pland.png",
                                      "number_plane.png",
                                      "number_planf.png",
                                      "blank.png",
                                      "springicon.png",
                                      "nationicon.png",
                                      "birthicon.png",
                                      "christmasicon.png",
                                      "bg_popup1.png",
                                      "button_gotta.png",
                                      "bg_wave.png",
                                      "bg_wavetips.png"};
    // Three colours, one for each period of the month; buildGrid picks them with min(d / 10, 2).
    for (int color = 0; color < 3; ++color) {
        names.push_back(ScheduleUnitSprite::tilePicture(color));
        names.push_back(ScheduleUnitSprite::highlightPicture(color));
    }
    for (int category : {kLessons, kJobs, kRest}) {
        for (const std::string& key : categoryKeys(category)) {
            const int k = KivUtils::intOf(key);
            // The same name that selectSubject builds from the tile's tag when it puts the item's
            // icon on the days.
            names.push_back("sh_" + key + ".png");
            names.push_back(ClassSprite::stickerPicture(k, false));
            names.push_back(ClassSprite::stickerPicture(k, true));
        }
    }
    return names;
}

// ---------------------------------------------------------------- building

eng::RefPtr<eng::Scene> ScheduleLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<ScheduleLayer>());
    return scene;
}

// The order matters. The plan is emptied before buildBoard, whose hint reads it; the board must
// exist before the grid is added to it; and the first period can pulse only once buildGrid has
// filled cells_. The guide comes last because its steps point at nodes made by the others.
ScheduleLayer::ScheduleLayer() {
    // When this music is already the current one it is left running, so entering the planner does
    // not restart it.
    if (gameManager->currentMusic != kPlannerMusic) {
        gameManager->playBackgroundMusic(kPlannerMusic);
        gameManager->currentMusic = kPlannerMusic;
    }
    // Read once and kept, since getMoneyOfClass and selectClass look up the base reward row of
    // each tile in it.
    classTable_ = eng::PropertyList::readDictionary("Class.plist");

    const eng::Size win = eng::Director::instance().winSize();
    auto background = picture("bg_0.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, -1);
    board_ = picture("bg_plan.png");
    board_->setPosition(KivStatic::spr(160, 252));
    addChild(board_, 0);
    if (auto tips = TipsLayer::create()) addChild(tips, 1);

    // Each visit starts with no period planned; a plan left in the game manager by an earlier
    // visit would otherwise fill the hint and enable the confirm button too early.
    gameManager->monthPlanDict.clear();
    buildBoard();
    buildGrid();
    pulsePeriod(0, true);
    setBackKeyEnabled(true);
    if (auto guide = GuideLayer::createIfWanted([this] { return guideStep(); })) addChild(guide, kGuideDepth);
}

// Works out the guide's current words and target from state_ and the plan, keeping no progress of
// its own. With a panel or the notice open, the step belongs to that; otherwise it is the first
// unplanned period, and once all three are planned, the confirm button. The target can be null,
// for instance when no tile can be chosen.
GuideLayer::Step ScheduleLayer::guideStep() {
    switch (state_) {
        case kCategoryOpen: {
            // While the player is ill the lessons and jobs buttons stay disabled, so the guide
            // points at rest instead.
            const bool ill = player->isIll();
            return {Strings::get("guide.category"),
                    GuideLayer::findShown(categoryPanel_.get(), ill ? "button_objc.png" : "button_obja.png"), false,
                    kGuideWordsAtTop};
        }
        case kItemsOpen: {
            // The first card that can be chosen.
            eng::Node* first = nullptr;
            if (itemPanel_) {
                // The close button is also in a menu on this panel. Its face is a plain sprite, so
                // the cast to ClassSprite fails and it is passed over. Gray tiles are skipped as
                // well: they are locked or closed by illness.
                for (const auto& child : itemPanel_->children()) {
                    auto* menu = dynamic_cast<eng::Menu*>(child.get());
                    if (!menu || !menu->isEnabled() || menu->children().empty()) continue;
                    auto* item = dynamic_cast<eng::MenuItemSprite*>(menu->children().front().get());
                    auto* face = item ? dynamic_cast<ClassSprite*>(item->normalImage()) : nullptr;
                    if (face && !face->isGray()) {
                        first = item;
                        break;
                    }
                }
            }
            return {Strings::get("guide.tile"), first, false, kGuideWordsAtTop};
        }
        case kLockNotice: return {Strings::get("guide.locked"), GuideLayer::findShown(noticeMask_.get(), "button_gotta.png"), true};
        default: break;
    }
    const auto& plan = gameManager->monthPlanDict;
    for (int period = 0; period < 3; ++period) {
        // Points at the first day of the period: 1, 11 or 21.
        if (!plan.count(period)) return {Strings::get("guide.day"), dayCell(period * 10 + 1), false, kGuideWordsAtTop};
    }
    return {Strings::get("guide.confirm"), nextButton_.get(), false, kGuideWordsAtTop};
}

// Fills the board's header and its two buttons. The plan must already be empty, because the hint
// is worked out here.
void ScheduleLayer::buildBoard() {
    auto title = eng::TextLabel::create(gameManager->monthName(player->months), "Helvetica-Bold", 40);
    title->setColor(eng::Color3(0, 0, 0));
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(KivStatic::sprs(58, 430));
    board_->addChild(title, 1);

    // What to do next, in words, beside the month's name: the pulsing days alone do not say it.
    hint_ = eng::TextLabel::create("", "Helvetica-Bold", 17, eng::Size(kHintWidth, 96), eng::HAlign::Right,
                                   eng::VAlign::Center);
    hint_->setColor(eng::Color3(110, 60, 40));
    hint_->setAnchorPoint({1, 0.5f});
    hint_->setPosition(KivStatic::sprs(310, 430));
    board_->addChild(hint_, 1);
    updateHint();

    auto gold = digits(std::to_string(player->gold), "number_moneyshop.png", 12, 16);
    // Grows to the right of the coin, so that nine digits still clear it.
    gold->setAnchorPoint({0, 0.5f});
    gold->setPosition(KivStatic::sprs(68, 382));
    board_->addChild(gold, 1);
    auto tired = digits(wholePart(player->dataDict.get("tired")), "number_planb.png", 12, 20);
    // Anchored on its right edge, while the stamina to its right is anchored on its left edge, so
    // longer numbers grow away from the gap between them.
    tired->setAnchorPoint({1, 0.5f});
    tired->setPosition(KivStatic::sprs(264, 383));
    board_->addChild(tired, 1);
    auto stamina = digits(wholePart(player->dataDict.get("physical_power")), "number_planc.png", 12, 20);
    stamina->setAnchorPoint({0, 0.5f});
    stamina->setPosition(KivStatic::sprs(277, 383));
    board_->addChild(stamina, 1);

    auto back = button("button_plan_cancel.png", this, &ScheduleLayer::onBack);
    back->setPosition(KivStatic::sprs(114, 65));
    auto next = button("button_plan_no.png", this, &ScheduleLayer::onNext);
    next->setPosition(KivStatic::sprs(246, 65));
    // Stays disabled until selectSubject finds all three periods planned and puts the confirm
    // button in its place. nextButton_ is kept for that swap and for the guide.
    next->setEnabled(false);
    nextButton_ = eng::RefPtr<eng::MenuItem>(next.get());
    buttonMenu_ = eng::Menu::create({back, next});
    board_->addChild(buttonMenu_, 3);
}

// Lays out the 42 cells, row by row from the top left. Cells before the month's first day and
// after its last show the neighbouring months as plain squares; the days between become items that
// call selectDay and are also kept in cells_.
void ScheduleLayer::buildGrid() {
    const int year = player->years;
    const int month = player->months;
    const int w = weekdayOfFirst(year, month);
    const int days = getDayCount(year, month);
    // January takes its leading days from December of the year before.
    const int previous = month == 1 ? getDayCount(year - 1, 12) : getDayCount(year, month - 1);
    const float r = static_cast<float>(KivStatic::r());
    const float side = ScheduleUnitSprite::kCellUnits * r;

    cells_.clear();
    for (int i = 0; i < kGridCells; ++i) {
        // Columns are 40 units apart and rows go down by 40: cell 10 is column 3 of row 1, at x =
        // 180 and y = 284.
        const eng::Vec2 at = KivStatic::sprs(60 + 40 * (i % 7), 324 - 40 * (i / 7));
        if (i < w || i >= w + days) {
            const bool nextMonth = i >= w + days;
            // In March 2024, w is 5, days 31 and previous 29. Cell 0 shows 29 - 5 + 1 + 0 = 25 and
            // cell 4 shows 29; cell 36 is the first after the month and shows 36 - 36 + 1 = 1.
            const int shown = nextMonth ? i - (w + days) + 1 : previous - w + 1 + i;
            auto square = eng::Sprite::create("blank.png", eng::Rect(0, 0, side, side));
            square->setPosition(at);
            auto number = digits(std::to_string(shown), "number_plana.png", 12, 20);
            number->setPosition(KivStatic::sprs(20, 20));
            square->addChild(number, 1);
            board_->addChild(square, 1);
            // The first of March or October also gets its icon when it shows at the end of the
            // month before, matching the mark it has in its own month's grid.
            if (nextMonth && shown == 1 && (month == 2 || month == 9)) {
                auto icon = picture(month == 2 ? "springicon.png" : "nationicon.png");
                icon->setPosition(KivStatic::sprs(20, 20));
                square->addChild(icon, 2);
            }
            continue;
        }
        // d counts from 0, the day from 1. Days 1 to 10 give colour 0, 11 to 20 colour 1 and 21
        // onward colour 2; without the min, day 31 would give 3. The weekday passed is that of the
        // first of the month, so it is the same for every cell.
        const int d = i - w;
        auto cell = ScheduleUnitSprite::newWithDayColorWeekday(d + 1, std::min(d / 10, 2), w + 1, this,
                                                               &ScheduleLayer::selectDay);
        cell->setPosition(at);
        board_->addChild(eng::Menu::create({cell}), 1);
        // Only days of this month are added, in order, so day n sits at index n - 1. dayCell
        // relies on this.
        cells_.push_back(cell);

        // A day carries one icon at most, and the birthday is tested first: a birthday on the
        // first of March shows the birthday icon, not the spring one.
        const char* mark = nullptr;
        if (month == player->birth_months && d + 1 == player->birth_days) {
            mark = "birthicon.png";
        } else if (month == 3 && d == 0) {
            mark = "springicon.png";
        } else if (month == 10 && d == 0) {
            mark = "nationicon.png";
        } else if (month == 12 && d + 1 == 25) {
            mark = "christmasicon.png";
        }
        if (mark) {
            auto icon = picture(mark);
            icon->setPosition(at);
            board_->addChild(icon, 2);
        }
    }
}

// Names the first period still missing, in calendar order, whatever order the player plans them
// in. With only the third planned, the hint still asks for the first.
void ScheduleLayer::updateHint() {
    if (!hint_) return;
    const auto& plan = gameManager->monthPlanDict;
    const char* key = "planner.hintDone";
    if (!plan.count(0)) key = "planner.hintFirst";
    else if (!plan.count(1)) key = "planner.hintSecond";
    else if (!plan.count(2)) key = "planner.hintThird";
    hint_->setString(Strings::get(key));
}

// Takes a day counted from 1 and returns null outside the month. The pointer is borrowed from
// cells_, so it lasts no longer than the grid.
ScheduleUnitSprite* ScheduleLayer::dayCell(int day) const {
    if (day < 1 || day > static_cast<int>(cells_.size())) return nullptr;
    return cells_[static_cast<size_t>(day - 1)].get();
}

std::vector<ScheduleUnitSprite*> ScheduleLayer::cellsOfPeriod(int period) const {
    std::vector<ScheduleUnitSprite*> cells;
    for (const auto& cell : cells_) {
        // The last period takes everything from day 21, so it has 8 to 11 days while the other two
        // have 10.
        if (std::min((cell->day() - 1) / 10, 2) == period) cells.push_back(cell.get());
    }
    return cells;
}

void ScheduleLayer::pulsePeriod(int period, bool on) {
    for (ScheduleUnitSprite* cell : cellsOfPeriod(period)) cell->zoomEffect(on);
}

void ScheduleLayer::onShown() {
    BOLayer::purgeUnusedPictures();
}

// ---------------------------------------------------------------- picking a period

void ScheduleLayer::selectDay(eng::MenuItem* cell) {
    state_ = kCategoryOpen;
    gameManager->playEffect(2);
    period_ = std::min(cell->tag() / 10, 2);
    selectedCells_.clear();
    for (ScheduleUnitSprite* c : cellsOfPeriod(period_)) {
        selectedCells_.emplace_back(c);
        c->isTouched();
    }
    showSelectMenu();
}

// Leaves the list filled; selectDay empties it before the next choice.
void ScheduleLayer::cancelSelectedCells() {
    for (const auto& cell : selectedCells_) cell->isCancelTouch();
}

// ---------------------------------------------------------------- panels

eng::RefPtr<MaskLayer> ScheduleLayer::slidingPanel(int startY, eng::RefPtr<eng::Sprite>& panel) {
    auto mask = MaskLayer::createWithPriority(kPopupPriority);
    panel = picture("bg_planup.png");
    // Panels rise from the bottom edge, so they keep their place there on every window height.
    panel->setPosition(KivStatic::sprs(160, startY));
    mask->addChild(panel);
    addChild(mask, 2);
    return mask;
}

// Closes a sliding panel and clears the caller's two members straight away, before the move has
// ended. That lets a new panel open while the old one is still going down. Does nothing when no
// mask is open.
void ScheduleLayer::slideAway(eng::RefPtr<MaskLayer>& mask, eng::RefPtr<eng::Sprite>& panel, int units) {
    if (!mask) return;
    // This copy is captured by the callback and keeps the mask alive until the slide ends, since
    // the caller's reference is cleared below.
    eng::RefPtr<MaskLayer> leaving = mask;
    if (panel) {
        // The panel stays visible for 0.3 seconds more, so its menus are disabled first; a tap on
        // a leaving button would otherwise still call its handler.
        for (const auto& child : panel->children()) {
            if (auto* menu = dynamic_cast<eng::Menu*>(child.get())) menu->setEnabled(false);
        }
        panel->runAction(eng::Sequence::create({eng::MoveBy::create(kSlideSeconds, KivStatic::sprs(0, -units)),
                                                eng::CallFunc::create([leaving] { leaving->removeFromParent(); })}));
    } else {
        leaving->removeFromParent();
    }
    mask = nullptr;
    panel = nullptr;
}

void ScheduleLayer::showSelectMenu() {
    // One chooser at a time; a second panel would overwrite the references to the first, and
    // nothing could then close it.
    if (categoryMask_) return;
    // Starts at -100 and rises by kCategorySlide, 174, to rest at 74. The item panel goes from
    // -128 to 120 in the same way.
    categoryMask_ = slidingPanel(-100, categoryPanel_);
    auto heading = picture("img_obj.png");
    heading->setPosition(KivStatic::sprs(192, 233));
    categoryPanel_->addChild(heading, 1);

    const bool ill = player->isIll();
    auto lessons = button(ill ? "button_obja_2.png" : "button_obja.png", this, &ScheduleLayer::selectClass);
    lessons->setTag(kLessons);
    lessons->setPosition(KivStatic::sprs(95, 175));
    auto jobs = button(ill ? "button_objb_2.png" : "button_objb.png", this, &ScheduleLayer::selectClass);
    jobs->setTag(kJobs);
    jobs->setPosition(KivStatic::sprs(192, 175));
    auto rest = button("button_objc.png", this, &ScheduleLayer::selectClass);
    rest->setTag(kRest);
    rest->setPosition(KivStatic::sprs(290, 175));
    auto close = button("button_close.png", this, &ScheduleLayer::hideSelectMenu);
    close->setPosition(KivStatic::sprs(325, 248));

    // Two menus because they are enabled separately: illness keeps lessons and jobs closed, while
    // rest and the close button must still work.
    auto work = eng::Menu::create({lessons, jobs});
    auto others = eng::Menu::create({rest, close});
    // Nothing can be tapped while the panel is moving; the callback at the end of the slide opens
    // the menus.
    work->setEnabled(false);
    others->setEnabled(false);
    categoryPanel_->addChild(work, 2);
    categoryPanel_->addChild(others, 2);
    eng::Director::instance().focus().offer(ill ? rest.get() : lessons.get());  // keys: a category first
    categoryPanel_->runAction(eng::Sequence::create(
        {eng::MoveBy::create(kSlideSeconds, KivStatic::sprs(0, kCategorySlide)),
         eng::CallFunc::create([work, others, ill] {
             work->setEnabled(!ill);
             others->setEnabled(true);
         })}));
}

// The back key passes null, which closes the panel without the button sound. The days lose their
// touched look and any plan made earlier for the period is kept.
void ScheduleLayer::hideSelectMenu(eng::MenuItem* sender) {
    if (sender) gameManager->playEffect(2);
    state_ = kIdle;
    slideAway(categoryMask_, categoryPanel_, kCategorySlide);
    cancelSelectedCells();
}

// Swaps the category panel for the item panel of the tapped category, which is read from the
// button's tag. review() calls it with a made-up item that carries just that tag.
void ScheduleLayer::selectClass(eng::MenuItem* categoryButton) {
    state_ = kItemsOpen;
    gameManager->playEffect(2);
    const int category = categoryButton->tag();
    // An item panel that is still open is taken away at once, with no slide, before its reference
    // is replaced.
    if (itemMask_) itemMask_->removeFromParent();
    itemMask_ = slidingPanel(-128, itemPanel_);
    auto close = button("button_close.png", this, &ScheduleLayer::onCloseSelectClass);
    close->setPosition(KivStatic::sprs(327, 246));
    itemPanel_->addChild(eng::Menu::create({close}), 2);
    // Each panel under its own title: the chooser's "Activities" would not say which one is open.
    auto heading = picture(category == kLessons ? "img_class.png" : category == kJobs ? "img_job.png" : "img_rest.png");
    heading->setPosition(KivStatic::sprs(192, 234));
    itemPanel_->addChild(heading, 1);

    // Open items first, then the locked ones, each list in its display order.
    struct Tile { std::string key; bool locked; };
    std::vector<Tile> tiles;
    const std::vector<std::string>& keys = categoryKeys(category);
    // Rest items are listed as open without asking for their level, but selectSubject still checks
    // it when one is tapped.
    if (category == kRest) {
        for (const std::string& key : keys) tiles.push_back({key, false});
    } else {
        for (const std::string& key : keys) if (player->levelOf(key) != 0) tiles.push_back({key, false});
        for (const std::string& key : keys) if (player->levelOf(key) == 0) tiles.push_back({key, true});
    }
    const bool ill = player->isIll();
    const eng::Dictionary attributeNames = eng::PropertyList::readDictionary("AttributeName.plist");
    const eng::Dictionary unlocks = eng::PropertyList::readDictionary("LockClasses.plist");
    for (size_t index = 0; index < tiles.size(); ++index) {
        const int j = static_cast<int>(index);
        const Tile& t = tiles[index];
        const int key = KivUtils::intOf(t.key);
        // Item 49 is closed during illness. Its tile is gray and its menu disabled, whereas a
        // locked tile is gray but can be tapped, so that selectSubject can show why it is locked.
        const bool closedWhileIll = category == kRest && ill && t.key == "49";
        const bool gray = t.locked || closedWhileIll;
        const int gold = getMoneyOfClass(t.key, t.locked);
        // The row the tile's price comes from names the item and says what a period of it does.
        const int rewardID = classTable_.get(t.key).asInt() + player->levelOf(t.key) - (t.locked ? 0 : 1);
        const eng::Value* row = gameManager->rewardTable.find(std::to_string(rewardID));
        // Stands in for a missing row, so that the reference below always has a dictionary to
        // refer to. The tile then simply has no name or effects from the table.
        const eng::Dictionary noRow;
        const eng::Dictionary& reward = row && row->isDictionary() ? row->asDictionary() : noRow;
        std::string unlock;
        // A locked tile says in a few words what opens it; its notice, on a tap, tells the rest.
        const std::string hintKey = "planner.unlock." + t.key;
        if (t.locked) {
            unlock = Strings::has(hintKey) ? Strings::get(hintKey)
                                           : KivUtils::m_replace(unlocks.get(t.key).asString(), " ", "\\n");
        }
        // Builds a new face at each call, because the item needs one for each of its two states.
        // It captures the loop's locals by reference, so it must not be kept beyond this pass.
        auto tileFace = [&] {
            auto face = ClassSprite::newWithStickerTagGoldNumGray(key, gold, gray);
            std::pair<std::string, std::string> effects = ClassSprite::effectLines(reward, attributeNames);
            // A row that changes nothing itself (an outing, a holiday) says what the days hold instead.
            const std::string doesKey = "planner.does." + t.key;
            if (effects.first.empty() && effects.second.empty() && Strings::has(doesKey))
                effects.first = Strings::get(doesKey);
            face->showDetails(reward.get("name").asString(), effects, unlock);
            return face;
        };
        auto item = MenuItemSpriteScale::itemFromNormalSprite(tileFace(), tileFace(), this, &ScheduleLayer::selectSubject);
        // The tag carries the item's key as a number; selectSubject turns it back into the text
        // key.
        item->setTag(key);
        // Tiles tall enough for their words: two rows of up to five (jobs), four (lessons, the second
        // row of three set in by half a tile, as before) or one row of three (rest).
        int x = 0;
        int y = 0;
        if (category == kLessons) {
            // The sixth lesson, j = 5, is the second of the lower row: x = 83 + 73 + 38 = 194 and
            // y = 165 - 95 = 70.
            x = 83 + 73 * (j % 4) + (j >= 4 ? 38 : 0);
            y = kFirstTileRow - kTileRowPitch * (j / 4);
        } else if (category == kJobs) {
            // The eighth job, j = 7, is the third of the lower row: x = 68 + 124 = 192 and y = 70.
            x = 68 + 62 * (j % 5);
            y = kFirstTileRow - kTileRowPitch * (j / 5);
        } else {
            x = 120 + 76 * (j % 5);
            y = kFirstTileRow - kTileRowPitch * (j / 5);
        }
        item->setPosition(KivStatic::sprs(x, y));
        // Each tile has a menu of its own, so that one can be disabled without the others.
        // guideStep also depends on this, as it looks at the first child of each menu.
        auto menu = eng::Menu::create({item});
        if (closedWhileIll) menu->setEnabled(false);
        itemPanel_->addChild(menu, 2);
        if (index == 0) eng::Director::instance().focus().offer(item.get());  // keys: the first tile
    }

    // The category panel goes down, then the item panel comes up in its place.
    slideAway(categoryMask_, categoryPanel_, kCategorySlide);
    // The delay is as long as the category panel's slide, so the item panel starts to rise just as
    // the other has gone.
    itemPanel_->runAction(eng::Sequence::create(
        {eng::Delay::create(kSlideSeconds), eng::MoveBy::create(kSlideSeconds, KivStatic::sprs(0, kItemSlide))}));
}

// Goes back to the calendar, not to the category chooser, and leaves the plan as it was.
void ScheduleLayer::onCloseSelectClass(eng::MenuItem* sender) {
    (void)sender;
    state_ = kIdle;
    gameManager->playEffect(2);
    slideAway(itemMask_, itemPanel_, kItemSlide);
    cancelSelectedCells();
}

// ---------------------------------------------------------------- choosing an item

void ScheduleLayer::selectSubject(eng::MenuItem* tile) {
    gameManager->playEffect(2);
    const std::string key = std::to_string(tile->tag());
    if (player->levelOf(key) != 0) {
        state_ = kIdle;
        gameManager->monthPlanDict[period_] = key;
        std::string icon = eng::format("sh_%d.png", tile->tag());
        for (const auto& cell : selectedCells_) {
            // The chosen days show the item's icon and stop pulsing. The list is then emptied, so
            // a later cancel cannot touch these cells.
            cell->changeSubjectIcon(icon);
            cell->zoomEffect(false);
        }
        selectedCells_.clear();
        slideAway(itemMask_, itemPanel_, kItemSlide);

        const auto& plan = gameManager->monthPlanDict;
        const bool planned[3] = {plan.count(0) != 0, plan.count(1) != 0, plan.count(2) != 0};
        // Runs once, when the last missing period is filled. nextEnabled_ prevents another swap
        // when the player changes a period later, as plans are replaced but not removed here.
        if (planned[0] && planned[1] && planned[2] && !nextEnabled_) {
            buttonMenu_->removeChild(nextButton_.get());
            auto confirm = button("button_plan_cofirm.png", this, &ScheduleLayer::onNext);
            confirm->setPosition(KivStatic::sprs(246, 59));
            buttonMenu_->addItem(confirm);
            // Kept up to date so that the guide's last step points at the confirm button and not
            // at the removed one.
            nextButton_ = eng::RefPtr<eng::MenuItem>(confirm.get());
            nextEnabled_ = true;
        }
        updateHint();
        // Leads the player on to the next missing period, provided those before it are planned. If
        // the third is planned first, no new pulse starts; planning the first afterwards makes the
        // second pulse.
        if (planned[0] && !planned[1]) {
            pulsePeriod(1, true);
        } else if (planned[0] && planned[1] && !planned[2]) {
            pulsePeriod(2, true);
        }
        return;
    }

    // Tells onBackKey to ignore the key and guideStep to point at the notice's button.
    state_ = kLockNotice;
    noticeMask_ = MaskLayer::createWithPriority(kPopupPriority);
    auto notice = picture("bg_popup1.png");
    notice->setPosition(KivStatic::spr(160, 240));
    notice->setScale(0);
    noticeMask_->addChild(notice);
    const eng::Dictionary unlocks = eng::PropertyList::readDictionary("LockClasses.plist");
    const std::string text = KivUtils::m_replace(unlocks.get(key).asString(), "\n", "\\n");
    // Sized so that the longest two-line notice reads well and stays inside the popup's frame.
    const float r = static_cast<float>(KivStatic::r());
    auto label = eng::TextLabel::create(text, "Helvetica-Bold", 11 * r, eng::Size(230 * r, 45 * r), eng::HAlign::Center,
                                        eng::VAlign::Center);
    label->setColor(kNoticeColour);
    label->setPosition(KivStatic::sprs(122, 120));
    notice->addChild(label, 1);
    auto ok = button("button_gotta.png", this, &ScheduleLayer::onCloseClassAlert);
    ok->setPosition(KivStatic::sprs(120, 40));
    notice->addChild(eng::Menu::create({ok}), 2);
    // Depth 200 is above the item panel's mask at 2 and below the guide at 900.
    addChild(noticeMask_, 200);
    // Pops up from nothing: past full size to 1.1, back to 0.9, then settles at 1, in 0.4 seconds.
    // The scale of 0 set above is its starting point.
    notice->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.1, 0.9f), eng::ScaleTo::create(0.1, 1.0f)}));
}

// Returns to the item panel beneath, so another item can be chosen for the same period.
void ScheduleLayer::onCloseClassAlert(eng::MenuItem* sender) {
    (void)sender;
    state_ = kItemsOpen;
    gameManager->playEffect(2);
    if (noticeMask_) noticeMask_->removeFromParent();
    noticeMask_ = nullptr;
}

// ---------------------------------------------------------------- reviews

void ScheduleLayer::review(const std::string& plan, const std::string& panel) {
    auto sender = [](int tag) {
        eng::RefPtr<eng::MenuItem> item = eng::MenuItem::create();
        item->setTag(tag);
        return item;
    };
    // Returns 0 for a key that is in none of the lists, and the loop below then logs and skips it,
    // leaving that period unplanned.
    auto categoryOf = [](const std::string& key) {
        for (int category : {kLessons, kJobs, kRest}) {
            for (const std::string& k : categoryKeys(category)) {
                if (k == key) return category;
            }
        }
        return 0;
    };
    std::vector<std::string> keys = KivUtils::split(plan, ",");
    for (size_t p = 0; !plan.empty() && p < keys.size() && p < 3; ++p) {
        const int category = categoryOf(keys[p]);
        ScheduleUnitSprite* cell = dayCell(10 * static_cast<int>(p) + 1);
        if (category == 0 || !cell) {
            eng::logf("planner review: %s is no item of the planner", keys[p].c_str());
            continue;
        }
        // Several periods can be run in a row without waiting for the slides, because slideAway
        // clears the panel members at once.
        selectDay(cell);
        selectClass(sender(category).get());
        selectSubject(sender(KivUtils::intOf(keys[p])).get());
        // The order of these two checks matters: a locked item leaves the notice open, closing it
        // sets the state to kItemsOpen, and the second check then closes the item panel.
        if (state_ == kLockNotice) onCloseClassAlert(nullptr);
        if (state_ == kItemsOpen) onCloseSelectClass(nullptr);
    }
    if (panel.empty()) return;
    const int category = panel == "lessons" ? kLessons : panel == "rest" ? kRest : kJobs;
    ScheduleUnitSprite* cell = dayCell(1);
    if (!cell) return;
    selectDay(cell);
    selectClass(sender(category).get());
    if (panel != "locked") return;
    for (const std::string& key : categoryKeys(kJobs)) {
        if (player->levelOf(key) == 0) {
            selectSubject(sender(KivUtils::intOf(key)).get());
            return;
        }
    }
}

// ---------------------------------------------------------------- leaving

void ScheduleLayer::onBack(eng::MenuItem* sender) {
    (void)sender;
    // Disabled before the scene is replaced, so a second tap on either button cannot start another
    // change of scene.
    buttonMenu_->setEnabled(false);
    gameManager->playEffect(2);
    eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(kTargetMain));
}

void ScheduleLayer::onNext(eng::MenuItem* sender) {
    (void)sender;
    gameManager->playEffect(2);
    const auto& plan = gameManager->monthPlanDict;
    // All three periods must be planned, whichever way this handler is called. The plan itself
    // stays in the game manager when the scene changes.
    if (!plan.count(0) || !plan.count(1) || !plan.count(2)) return;
    buttonMenu_->setEnabled(false);
    eng::Director::instance().replaceScene(ExecuteLayer::scene());
}

// Steps back one level: an open panel closes to the calendar, and from the calendar the key leaves
// for home. The lock notice ignores it and is closed with its own button.
void ScheduleLayer::onBackKey() {
    switch (state_) {
        case kCategoryOpen: hideSelectMenu(nullptr); break;
        case kItemsOpen: onCloseSelectClass(nullptr); break;
        case kLockNotice: break;
        default: onBack(nullptr); break;
    }
}
