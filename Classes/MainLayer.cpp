// The home screen's building, its appearances, its doors and the settings sub-menu. The home's
// own rules (gift, talk, illness, holidays, review, video, overlay events) are in MainLayerRules.cpp.
// Depends on GameManager, Player, PlayerSprite, EventLayer, LoadingLayer, SceneRegistry,
// KivStatic, the widgets, the host bridge and the engine.
//
// Sections: creation; building (top, bottom, talk, task and video buttons); appearances;
// doors; settings sub-menu (and the settings pop-up it opens); helpers.
#include "MainLayer.h"

#include <algorithm>
#include <cstdio>

#include "EventLayer.h"
#include "KivStatic.h"
#include "LoadingLayer.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "Strings.h"
#include "eng/ColorLayer.h"
#include "Player.h"
#include "PlayerSprite.h"
#include "PopInAction.h"
#include "SceneRegistry.h"
#include "SettingLayer.h"
#include "TipsLayer.h"
#include "Zorvan_android.h"
#include "eng/Actions.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/Eases.h"
#include "eng/Log.h"
#include "eng/MenuItemImage.h"
#include "eng/NotificationCenter.h"

namespace {

// Passed to playEffect by playTap, which the button handlers below call first.
constexpr int kButtonTap = 2;        // sound effect of every button
constexpr int kHomeMusic = 1;
constexpr int kMenuDepth = 3;
// One tag serves both buttons, because each runs its own pulse action.
constexpr int kTasksPulseTag = 0x7075;  // the pulse of the task and video buttons
constexpr double kMenuSlideSeconds = 0.5;
constexpr int kTagSettingsPopup = 0x5e77;
constexpr int kSettingsPopupDepth = 300;  // above the home's own pop-ups, under the guide

eng::RefPtr<eng::Sprite> picture(const std::string& name) { return eng::Sprite::create(name); }

// A two-state toggle whose states show the two pictures.
eng::RefPtr<eng::MenuItemToggle> toggleOf(const std::string& first, const std::string& second,
                                          eng::MenuItem::Callback callback) {
    // Index 0 shows the first picture and index 1 the second. Each state uses one picture for
    // normal and pressed alike, so a press shows only by the change of state.
    return eng::MenuItemToggle::create(
        {eng::MenuItemImage::create(first, first), eng::MenuItemImage::create(second, second)}, std::move(callback));
}

eng::RefPtr<eng::Action> pulse() {
    // Grows to 110% and back in 0.6 seconds, without end. Each call makes a new action, so two
    // buttons never share one.
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.3, 1.1f), eng::ScaleTo::create(0.3, 1.0f)}));
}


}  // namespace

// ---------------------------------------------------------------- creation

eng::RefPtr<eng::Scene> MainLayer::scene() {
    auto scene = eng::Scene::create();
    auto layer = create();
    // A layer whose init failed leaves an empty scene here, not a null one.
    if (layer) scene->addChild(layer);
    return scene;
}

// Construction and setup are separate steps: init can report failure, and the layer is already
// held by a RefPtr while init adds children and hands out `this`. On failure that last reference
// goes and the layer with it.
eng::RefPtr<MainLayer> MainLayer::create() {
    auto layer = eng::make<MainLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

MainLayer::MainLayer() = default;

// The observer added in init captures `this`, so its registration must not outlive the layer.
// cleanup removes it earlier; this covers a layer that is destroyed without a cleanup.
MainLayer::~MainLayer() { eng::NotificationCenter::instance().removeAllObservers(this); }

void MainLayer::cleanup() {
    eng::NotificationCenter::instance().removeAllObservers(this);
    BOLayer::cleanup();
}

// Builds the whole home once, in an order the helpers depend on. The two upper menus must exist
// before the talk, task and gold buttons are put in them, and the figure before addBelow measures
// her feet. The checks that depend on the day wait for onShown.
bool MainLayer::init() {
    setBackKeyEnabled(true);
    // The tips strip lies over the ledge in front of her feet (depth 1).
    if (auto tips = TipsLayer::create()) addChild(tips, 2);

    GameManager* manager = getGameManager();
    // Another track is replaced and the new one noted; the home track is started again only if it
    // has stopped. When it is already playing it runs on, so coming home does not restart the
    // music.
    if (manager->currentMusic != kHomeMusic) {
        manager->playBackgroundMusic(kHomeMusic);
        manager->currentMusic = kHomeMusic;
    } else if (!eng::AudioEngine::current().isBackgroundMusicPlaying()) {
        manager->playBackgroundMusic(kHomeMusic);
    }

    // Both upper menus start empty: their buttons come and go one by one as the month and the
    // tasks change. They are also what onSetting slides aside.
    upperLeftMenu_ = eng::Menu::create();
    addChild(upperLeftMenu_, kMenuDepth);
    upperRightMenu_ = eng::Menu::create();
    addChild(upperRightMenu_, kMenuDepth);

    const eng::Size win = eng::Director::instance().winSize();
    auto background = picture("bg_2.jpg");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    const bool ill = getPlayer()->isIll();
    figure_ = PlayerSprite::newWithIDAgeEmoteNictation(PlayerSprite::kDaughter, 0, ill ? 5 : 1, !ill);
    figure_->setPosition(KivStatic::spr(160, 240));
    // She breathes: down to 98% in two seconds and back in two, for ever.
    figure_->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(2.0, 0.98f), eng::ScaleTo::create(2.0, 1.0f)})));
    addChild(figure_);

    // Needs figure_ in place, as it ends by lowering her behind the ledge.
    addBelow();
    addTop();
    addNamePlate();
    addTalkMenu();
    addTaskButton();
    addFreeGoldButton();

    getGameManager()->getAction(getPlayer()->changeDisplayDict, this, false);
    // Emptied once getAction has had the changes, so that the next home screen does not handle the
    // same ones again.
    getPlayer()->changeDisplayDict.clear();

    // A first game's first month is guided; a game that is past it never starts the guide.
    if (auto guide = GuideLayer::createIfWanted([this] { return guideStep(); })) {
        addChild(guide, kGuideDepth);
    } else if (!getPlayer()->guideDone && getPlayer()->years > 0 && !GuideLayer::wanted()) {
        GuideLayer::finish();
    }

    // Registered last, when the widgets it may touch are all built. cleanup and the destructor
    // take it away again.
    eng::NotificationCenter::instance().addObserver(this, kVideoEndNotification,
                                                    [this](const std::string&) { showTVAdsEnd(); });
    return true;
}

// ---------------------------------------------------------------- building

void MainLayer::addBelow() {
    // The buttons of the bottom row share one height and differ in x: 30, 95, 160, 225 and 290, a
    // step of 65.
    auto item = [this](const char* normal, const char* pressed, int x, void (MainLayer::*handler)(eng::MenuItem*)) {
        auto button = MenuItemSpriteScale::itemFromNormalSprite(picture(normal), picture(pressed), this, handler);
        button->setPosition(KivStatic::spr(x, 78));
        return button;
    };
    // A toggle, unlike its neighbours, because its picture tells whether the sub-menu is open.
    // onSetting and closeSettings set the index themselves to keep the two in step.
    settingsToggle_ = toggleOf("button_main_setup1.png", "button_main_setup2.png",
                               [this](eng::MenuItem& sender) { onSetting(&sender); });
    settingsToggle_->setSelectedIndex(0);
    settingsToggle_->setPosition(KivStatic::spr(290, 78));
    auto plan = item("button_main_plan1.png", "button_main_plan2.png", 160, &MainLayer::onSchedule);
    bottomMenu_ = eng::Menu::create({
        item("button_main_stat1.png", "button_main_stat2.png", 30, &MainLayer::onState),
        item("button_main_wardrobe1.png", "button_main_wardrobe2.png", 95, &MainLayer::onClothes),
        plan,
        settingsToggle_,
        item("button_main_out1.png", "button_main_out2.png", 225, &MainLayer::onStore),
    });
    addChild(bottomMenu_, kMenuDepth);
    // Comes after the button is in the menu and the menu in the layer, because its place in the
    // window is worked out through its parents.
    keepShoesBehindTheButtons(*plan);
}

void MainLayer::keepShoesBehindTheButtons(const eng::Node& plan) {
    // A wooden ledge from the window's bottom up to the middle of the bottom row of buttons, over
    // her figure and under the buttons: her shoes, wider than the Plan button, and her legs stay
    // behind it on any window height, and nothing of her shows under the row.
    if (!figure_) return;
    constexpr float kEdge = 5;
    // Half the button's height, turned into window coordinates, gives the ledge its top. Measuring
    // the real button keeps the ledge right on any window height.
    const float ledgeTop = plan.convertToWorldSpace({0, plan.contentSize().height / 2}).y;
    const float width = eng::Director::instance().winSize().width;
    // The dark edge takes the top 5 of the height. With ledgeTop at 156 the ledge fills 0 to 151
    // and the edge 151 to 156.
    auto ledge = eng::ColorLayer::create(eng::Color4(176, 122, 84, 255), eng::Size(width, ledgeTop - kEdge));
    ledge->setPosition(0, 0);
    addChild(ledge, 1, kTagShoeLedge);
    auto edge = eng::ColorLayer::create(eng::Color4(120, 78, 52, 255), eng::Size(width, kEdge));
    edge->setPosition(0, ledgeTop - kEdge);
    ledge->addChild(edge);
    // Her feet end well below the ledge's edge (the breathing scale lifts them a little).
    constexpr float kFeetBelowEdge = 24;
    const float feet = figure_->convertToWorldSpace({0, 0}).y;
    // The figure is only lowered, never raised. With ledgeTop at 156 her feet may reach 132 at
    // most: feet at 150 move her down by 18, feet at 120 leave her where she is.
    if (feet > ledgeTop - kFeetBelowEdge) {
        const eng::Vec2 at = figure_->position();
        figure_->setPosition(at.x, at.y - (feet - (ledgeTop - kFeetBelowEdge)));
    }
}

void MainLayer::addNamePlate() {
    // Who she is and how tired: her name and age, and fatigue against stamina (ill above it).
    const Player& p = *getPlayer();
    const long long tired = p.dataDict.get("tired").asInt64();
    const long long stamina = p.dataDict.get("physical_power").asInt64();
    auto plate = eng::ColorLayer::create(eng::Color4(255, 248, 236, 225), eng::Size(200, 64));
    plate->setPosition(KivStatic::spr(4, 268).x, KivStatic::spr(4, 268).y);
    auto name = eng::TextLabel::create(p.name + ", " + Strings::format("home.age", p.age), "Helvetica-Bold", 20);
    name->setColor(eng::Color3(125, 57, 54));
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(10, 44);
    // A long name is shrunk to 180, which leaves 10 free on both sides of the 200 wide plate. A
    // label 240 wide gets scale 0.75; the left anchor keeps its start at x = 10.
    if (name->contentSize().width > 180) name->setScale(180 / name->contentSize().width);
    plate->addChild(name);
    auto fatigue = eng::TextLabel::create(
        Strings::format("home.fatigue", std::to_string(tired) + " / " + std::to_string(stamina)), "Helvetica-Bold", 16);
    // Red only when fatigue is above stamina: 40 / 40 is still brown, 41 / 40 is red.
    fatigue->setColor(tired > stamina ? eng::Color3(190, 40, 40) : eng::Color3(90, 60, 40));
    fatigue->setAnchorPoint({0, 0.5f});
    fatigue->setPosition(10, 18);
    if (fatigue->contentSize().width > 180) fatigue->setScale(180 / fatigue->contentSize().width);
    plate->addChild(fatigue);
    namePlate_ = eng::RefPtr<eng::Node>(plate.get());
    addChild(plate, kMenuDepth);
}

void MainLayer::addTop() {
    const Player& p = *getPlayer();
    // Date and money are menu items without a callback, so they take their place in the menu but a
    // tap on them starts nothing.
    auto date = eng::MenuItemSprite::create(picture("bg_main_date.png"), picture("bg_main_date.png"));
    date->setPosition(KivStatic::spr(40, 438));
    date->addChild(KivStatic::digits(std::to_string(p.years), "number_newym.png", 8, 13, {0.5f, 0.5f}, KivStatic::sprs(28, 61)));
    date->addChild(KivStatic::digits(std::to_string(p.months), "number_newym.png", 8, 13, {1, 0.5f}, KivStatic::sprs(66, 61)));
    date->addChild(KivStatic::digits(std::to_string(p.days), "number_newday.png", 26, 32, {1, 0.5f}, KivStatic::sprs(64, 31)));

    auto money = eng::MenuItemSprite::create(picture("bg_main_money.png"), picture("bg_main_money.png"));
    money->setPosition(KivStatic::spr(238, 456));
    // Kept in a member so that updateGold can change the number in place. The anchor is at the
    // right end, so a growing sum, such as 999 to 1000, spreads to the left.
    goldLabel_ = KivStatic::digits(std::to_string(p.gold), "number_moneyshop.png", 12, 16, {1, 0.5f}, KivStatic::sprs(142, 21));
    money->addChild(goldLabel_);

    topMenu_ = eng::Menu::create({date, money});
    addChild(topMenu_, kMenuDepth);
}

// Offers one talk a month and may be called again at any time: it removes the button once she has
// been talked to, and adds it when it is due and not there.
void MainLayer::addTalkMenu() {
    const Player& p = *getPlayer();
    const eng::Value* year = p.helpDict.find("talkYear");
    const eng::Value* month = p.helpDict.find("talkMonth");
    const std::string talkYear = year ? year->asString() : "0";
    const std::string talkMonth = month ? month->asString() : "0";
    // Both year and month have to match, or a talk in March 2047 would also block March 2048. A
    // missing entry counts as "0", which matches no real date, so a new game gets the button.
    if (talkYear == std::to_string(p.years) && talkMonth == std::to_string(p.months)) {
        upperLeftMenu_->removeChildByTag(kTalkTag);
        // Cleared with the button, or the check below would take it for still present and not
        // build it again.
        talkToggle_ = nullptr;
        return;
    }
    if (talkToggle_) return;
    talkToggle_ = toggleOf("button_main_talk1.png", "button_main_talk2.png",
                           [this](eng::MenuItem& sender) { onTalk(&sender); });
    talkToggle_->setSelectedIndex(0);
    // Below the plate shelf of the wall, not over it.
    talkToggle_->setPosition(KivStatic::spr(30, 322));
    upperLeftMenu_->addItem(talkToggle_, 0, kTalkTag);
}

void MainLayer::addTaskButton() {
    GameManager* manager = getGameManager();
    // Has to run before isTaskArchieved is asked below, so that the pulse follows the present
    // state of the tasks.
    manager->checkTaskComplicated();
    // The button is built anew on each call, which also drops an old pulse; it beats again only if
    // a task is done now.
    if (taskButton_) taskButton_->removeFromParent();
    taskButton_ = MenuItemSpriteScale::itemFromNormalSprite(picture("button_main_misson.png"),
                                                            picture("button_main_misson.png"), this, &MainLayer::onTask);
    taskButton_->setPosition(KivStatic::spr(290, 402));
    upperRightMenu_->addItem(taskButton_);
    if (manager->isTaskArchieved()) {
        eng::RefPtr<eng::Action> beat = pulse();
        beat->setTag(kTasksPulseTag);
        taskButton_->runAction(beat);
    }
}

void MainLayer::addFreeGoldButton() {
    // Nothing to do when the button is already there, and no offer when the platform has no video
    // to show.
    if (freeGoldButton_ || !Zorvan_android::c2d_canShowTVAd()) return;
    // Holds a month's number: with 4 stored, the button is missing in month 4 and offered in month
    // 5.
    if (getPlayer()->lastShowTVDate == getPlayer()->months) return;
    freeGoldButton_ = MenuItemSpriteScale::itemFromNormalSprite(picture("freecoin.png"), picture("freecoin.png"), this,
                                                                &MainLayer::onFreeGold);
    freeGoldButton_->setPosition(KivStatic::spr(290, 342));
    upperRightMenu_->addItem(freeGoldButton_);
    // What "Free" gives, under the button (it goes with it).
    auto what = eng::TextLabel::create(Strings::get("home.freeWhat"), "Helvetica-Bold", 13,
                                       eng::Size(freeGoldButton_->contentSize().width + 10, 0), eng::HAlign::Center,
                                       eng::VAlign::Top);
    what->setColor(eng::Color3(110, 60, 40));
    what->setAnchorPoint({0.5f, 1});
    // The anchor is the text's top centre, so at y = -4 the words hang just below the button,
    // however many lines they take.
    what->setPosition(freeGoldButton_->contentSize().width / 2, -4);
    freeGoldButton_->addChild(what, 1);
    eng::RefPtr<eng::Action> beat = pulse();
    beat->setTag(kTasksPulseTag);
    freeGoldButton_->runAction(beat);
}

void MainLayer::updateGold() {
    if (goldLabel_) goldLabel_->setString(std::to_string(getPlayer()->gold));
}

// Also marks the home as busy: guideStep and onBackKey read the disabled bottom menu as a sign
// that something else holds the screen.
void MainLayer::bottomMenuMoveOut() {
    bottomMenu_->setEnabled(false);
    // A slide still under way is stopped first, or two moves would pull the menu in different
    // directions.
    bottomMenu_->stopAllActions();
    bottomMenu_->runAction(eng::MoveTo::create(kMenuSlideSeconds, KivStatic::spr(540, 0)));
}

void MainLayer::bottomMenuMoveIn() {
    // Enabled at once, not at the end of the slide, so the buttons and the back key work again
    // while the row is still moving.
    bottomMenu_->setEnabled(true);
    bottomMenu_->stopAllActions();
    bottomMenu_->runAction(eng::MoveTo::create(kMenuSlideSeconds, eng::Vec2(0, 0)));
}

// ---------------------------------------------------------------- appearances

void MainLayer::onShown() {
    // The work of each appearance, as opposed to init, which runs once. The ending is tested
    // first, then the gift, then the events of the day, and the save comes last.
    BOLayer::onShown();
    GameManager* manager = getGameManager();
    manager->inGame = true;
    manager->recordGameLastTime();
    BOLayer::purgeUnusedPictures();

    Player& p = *getPlayer();
    if (p.years > 2051) {
        // Before the gift: a day's gift counted while the ending replaces the screen would be lost.
        enableMenus(false);
        // The menus come back on if there is no ending screen to go to, so the player is not left
        // with a dead home.
        if (!replaceWithScreen(kScreenEnding)) enableMenus(true);
        saveGame();
        return;
    }
    // giftMask_ is read right after this call, so the two must stay in this order.
    checkGameTimes();
    // With the gift panel up, the pop-ups and events that follow wait until it is taken, so that
    // they never lie hidden beneath it or take its taps.
    if (giftMask_) {
        checksWaitForGift_ = true;
    } else {
        appearanceChecks();
    }
    // After the checks, because they add the day's marks to the player; saved earlier, a mark made
    // today would be missing.
    saveGame();
}

// Starts at most one thing per call: each branch that shows something returns. The order is
// therefore a ranking: the holiday or the review panel of the date, then a story event, then
// illness.
void MainLayer::appearanceChecks() {
    checksWaitForGift_ = false;
    Player& p = *getPlayer();
    auto shown = [&p](const char* mark) {
        return std::find(p.dayEventArray.begin(), p.dayEventArray.end(), mark) != p.dayEventArray.end();
    };
    if (p.months == 3 && p.days == 1 && !shown("61901")) {
        bottomMenuMoveOut();
        enableMenus(false);
        popHolidayAnimationWithString("springday.png");
        p.holidayKind = 1;
        // The mark keeps the holiday from starting again when the home appears a second time on
        // the same day.
        p.dayEventArray.push_back("61901");
        return;
    }
    if (p.months == 8 && p.days == 1 && !p.store().getBool(kReviewsKey) && !shown("reviews")) {
        auto mask = MaskLayer::createWithPriority(-128);
        const eng::Size win = eng::Director::instance().winSize();
        auto panel = picture("bg_rade1.png");
        panel->setPosition(win.width / 2, win.height / 2);
        auto accept = MenuItemSpriteScale::itemFromNormalSprite(picture("button_plan_cofirm.png"),
                                                                picture("button_plan_cofirm.png"), this,
                                                                &MainLayer::onReviews);
        // Both buttons call onReviews; the tags 1 and 2 tell it which one was tapped.
        accept->setTag(1);
        accept->setPosition(KivStatic::sprs(120, 40));
        auto close = MenuItemSpriteScale::itemFromNormalSprite(picture("button_close.png"), picture("button_close.png"),
                                                               this, &MainLayer::onReviews);
        close->setTag(2);
        close->setPosition(KivStatic::sprs(225, 190));
        auto menu = eng::Menu::create({accept, close});
        menu->setPosition(0, 0);
        panel->addChild(menu);
        mask->addChild(panel);
        addChild(mask, 100);
        // While this is set, guideStep points at nothing and the back key is ignored.
        reviewMask_ = mask;
        PopInAction::run(*panel);
        return;
    }
    if (p.months == 10 && p.days == 1 && !shown("61801")) {
        bottomMenuMoveOut();
        enableMenus(false);
        popHolidayAnimationWithString("nationalday.png");
        // Tells the two holidays apart: 1 for the one in March, 2 for this one.
        p.holidayKind = 2;
        p.dayEventArray.push_back("61801");
        return;
    }
    GameManager* manager = getGameManager();
    // Zero means that no event is due.
    int eventID = manager->checkOneEvent("main");
    if (eventID != 0) {
        // Pushed, not replaced: the home stays beneath the event and is there when the event is
        // popped.
        eng::Director::instance().pushScene(EventLayer::sceneWithID(eventID));
        manager->afterEventTarget = 5;
        p.noteEventSeen(eventID);
        enableMenus(true);
        return;
    }
    // Reached only on a visit with no holiday, review panel or event, so illness never competes
    // with them.
    checkIll();
}

// ---------------------------------------------------------------- doors

void MainLayer::onState(eng::MenuItem* sender) {
    playTap();
    // The pattern of the doors: the menu the button sits in is found from the sender and switched
    // off while the screens change.
    goThroughLoading(kTargetState, menuOf(sender));
}

void MainLayer::onClothes(eng::MenuItem* sender) {
    playTap();
    goThroughLoading(kTargetWardrobe, menuOf(sender));
}

void MainLayer::onSchedule(eng::MenuItem* sender) {
    playTap();
    goThroughLoading(kTargetSchedule, menuOf(sender));
}

// Tells the guide what to say and where to point, judged afresh at each call from what is on the
// screen. An empty Step means there is nothing to point at now. The gift comes first, since its
// mask would otherwise count as a pop-up in the loop below.
GuideLayer::Step MainLayer::guideStep() {
    if (giftMask_) return {Strings::get("guide.gift"), GuideLayer::findShown(giftMask_.get(), "button_gift.png"), true};
    // Nothing to point at while a pop-up or an event holds the screen.
    if (reviewMask_ || holidayVeil_ || !bottomMenu_->isEnabled() || settingsPopup()) return {};
    // Finds pop-ups that have no member of their own; only direct children of the home are looked
    // at.
    for (const auto& child : children()) {
        if (dynamic_cast<MaskLayer*>(child.get()) || dynamic_cast<EventLayer*>(child.get())) return {};
    }
    // The button is found by its picture's name, so this name and the one in addBelow must change
    // together. Month 1 points at Plan, any other month at Out.
    if (getPlayer()->months == 1) return {Strings::get("guide.plan"), GuideLayer::findShown(bottomMenu_.get(), "button_main_plan1.png")};
    return {Strings::get("guide.out"), GuideLayer::findShown(bottomMenu_.get(), "button_main_out1.png")};
}

void MainLayer::onStore(eng::MenuItem* sender) {
    playTap();
    // Going out after the first month is the guide's last step.
    if (GuideLayer::wanted() && getPlayer()->months == 2) GuideLayer::finish();
    getPlayer()->storeOrigin = 0;
    goThroughLoading(kTargetStore, menuOf(sender));
}

void MainLayer::onTask(eng::MenuItem* sender) {
    playTap();
    goThroughLoading(kTargetTask, menuOf(sender));
}

// Goes to the title screen, not to this home. The back key calls it with a null sender; menuOf
// then gives null and no menu is switched off.
void MainLayer::onHome(eng::MenuItem* sender) {
    playTap();
    goThroughLoading(kTargetTitle, menuOf(sender));
}

// One press undoes one thing, the innermost first: the credits, then the settings pop-up, and only
// on a free home the way to the title.
void MainLayer::onBackKey() {
    if (SettingLayer* settings = settingsPopup()) {
        if (settings->creditsOpen()) {
            settings->onCloseCredits();
        } else {
            settings->onClose();
        }
        return;
    }
    // While a pop-up or an event holds the screen the back key waits with the player.
    if (giftMask_ || reviewMask_ || holidayVeil_ || !bottomMenu_->isEnabled()) return;
    onHome(nullptr);
}

void MainLayer::onSound(eng::MenuItem* sender) {
    (void)sender;
    // Played before the switch, while the old sound setting still holds.
    playTap();
    getGameManager()->toggleSounds();
}

void MainLayer::onSave(eng::MenuItem* sender) {
    playTap();
    eng::Menu* menu = menuOf(sender);
    if (menu) menu->setEnabled(false);
    // The screen is built directly, without a loading screen, so the home is still the running
    // scene during the build; LoadLayer in save mode takes its picture of the running scene just
    // then. If nothing could be built, the menu is switched on again.
    if (!replaceWithScreen(kScreenSaveGame) && menu) menu->setEnabled(true);
}

// ---------------------------------------------------------------- settings sub-menu

void MainLayer::onSetting(eng::MenuItem* sender) {
    (void)sender;
    playTap();
    // A set settingsMenu_ is what "open" means, so the same button opens and closes the sub-menu.
    if (settingsMenu_) {
        closeSettings();
        return;
    }
    settingsToggle_->setSelectedIndex(1);
    for (eng::Menu* menu : {upperLeftMenu_.get(), upperRightMenu_.get()}) {
        menu->stopAllActions();
        // The upper menus slide out to their own sides, 200 to the left and 200 to the right, to
        // make room for the rising column.
        const float x = menu == upperLeftMenu_.get() ? -200.0f : 200.0f;
        menu->runAction(eng::EaseBackOut::create(eng::MoveTo::create(kMenuSlideSeconds, eng::Vec2(x, 0))));
    }
    auto sound = toggleOf("button_main_sound1.png", "button_main_sound2.png",
                          [this](eng::MenuItem& item) { onSound(&item); });
    sound->setSelectedIndex(getPlayer()->isMusicOn ? 0 : 1);
    sound->setPosition(KivStatic::spr(290, -2));
    auto title = MenuItemSpriteScale::itemFromNormalSprite(picture("button_main_menu.png"),
                                                           picture("button_main_menu.png"), this, &MainLayer::onHome);
    title->setPosition(KivStatic::spr(290, 62));
    auto save =
        MenuItemSpriteScale::itemFromNormalSprite(picture("save_s.png"), picture("save_s.png"), this, &MainLayer::onSave);
    save->setPosition(KivStatic::spr(290, -58));
    auto options = MenuItemSpriteScale::itemFromNormalSprite(picture("button_main_options.png"),
                                                             picture("button_main_options.png"), this, &MainLayer::onOptions);
    options->setPosition(KivStatic::spr(290, 126));
    settingsMenu_ = eng::Menu::create({sound, title, save, options});
    // Off until the rise has ended, so that a moving button cannot be tapped; the last step of the
    // sequence switches it on.
    settingsMenu_->setEnabled(false);
    addChild(settingsMenu_, kMenuDepth);
    // A plain pointer is enough, as the action runs on this very menu and ends with it. A RefPtr
    // in the callback would make the menu hold itself, and settingsMenu_ may be null by then.
    eng::Menu* menu = settingsMenu_.get();
    const float rise = 225.0f * static_cast<float>(KivStatic::r());
    settingsMenu_->runAction(eng::Sequence::create(
        {eng::EaseBackOut::create(eng::MoveBy::create(0.4, eng::Vec2(0, rise))),
         eng::CallFunc::create([menu] { menu->setEnabled(true); })}));
}

void MainLayer::onOptions(eng::MenuItem* sender) {
    (void)sender;
    playTap();
    if (settingsPopup()) return;
    // The sub-menu folds away: built again later, its sound switch shows what the pop-up set.
    closeSettings();
    addChild(SettingLayer::create(nullptr), kSettingsPopupDepth, kTagSettingsPopup);
}

SettingLayer* MainLayer::settingsPopup() const {
    // Looked up by tag each time instead of kept in a member, so nothing has to be reset when the
    // pop-up closes itself. With no such child the cast gives null.
    return dynamic_cast<SettingLayer*>(childByTag(kTagSettingsPopup));
}

// Also works when the sub-menu is not open: the upper menus simply end at (0, 0) and the toggle at
// index 0.
void MainLayer::closeSettings() {
    for (eng::Menu* menu : {upperLeftMenu_.get(), upperRightMenu_.get()}) {
        menu->stopAllActions();
        menu->runAction(eng::EaseBackOut::create(eng::MoveTo::create(kMenuSlideSeconds, eng::Vec2(0, 0))));
    }
    if (settingsMenu_) settingsMenu_->removeFromParent();
    // Lets go of the last reference held here and marks the sub-menu as closed for the next
    // onSetting.
    settingsMenu_ = nullptr;
    settingsToggle_->setSelectedIndex(0);
}

// ---------------------------------------------------------------- helpers

void MainLayer::goThroughLoading(TargetScenes target, eng::Menu* menu) {
    // Asked before leaving, because LoadingLayer stays up when the registry gives it no scene. A
    // refusal returns with the menu still on.
    if (!SceneRegistry::instance().contains(target)) {
        eng::logf("no screen registered for target %d", target);
        return;
    }
    if (menu) menu->setEnabled(false);
    eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(target));
}

// Returns false when the screen is unknown or its builder gives nothing. In both cases the running
// scene is untouched, and the caller has to switch its menus on again.
bool MainLayer::replaceWithScreen(int screen) {
    if (!SceneRegistry::instance().contains(screen)) {
        eng::logf("no screen registered for target %d", screen);
        return false;
    }
    eng::RefPtr<eng::Scene> next = SceneRegistry::instance().build(screen);
    if (!next) return false;
    eng::Director::instance().replaceScene(next);
    return true;
}

void MainLayer::enableMenus(bool on) { getGameManager()->toggleMenuTouchFrom(this, on); }

// Slot 0 is the automatic one that LoadLayer lists above the free slots.
void MainLayer::saveGame() { getPlayer()->saveProfile(0); }

void MainLayer::playTap() { getGameManager()->playEffect(kButtonTap); }

// Climbs the parents until it meets a menu; a null item, or one outside a menu, gives null, which
// callers have to allow for.
eng::Menu* MainLayer::menuOf(eng::MenuItem* item) {
    // A toggle's state is an item too: the menu is the first menu above it.
    for (eng::Node* node = item; node; node = node->parent()) {
        if (auto* menu = dynamic_cast<eng::Menu*>(node)) return menu;
    }
    return nullptr;
}
