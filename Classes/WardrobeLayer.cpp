// The wardrobe screen: three tabs over one page, a table view of owned clothes, eye colours or hair
// colours, the fit test and the "does not fit" pop-up. The bonus arithmetic is PlayerDressing.cpp.
// Depends on WardrobeLayer.h, the widgets, LoadingLayer and SceneRegistry.
#include "WardrobeLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ClothesTables.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "KivUtils.h"
#include "Strings.h"
#include "LoadingLayer.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "MenuX.h"
#include "Player.h"
#include "SceneRegistry.h"
#include "TipsLayer.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/MenuItemImage.h"
#include "eng/PropertyList.h"
#include "eng/TextFormat.h"
#include "eng/TextLabel.h"

namespace {

// Shows one list at a time, of owned clothes, eye colours or hair colours, and applies the item
// tapped. showTab() raises a tab and changes the page picture, then layoutWithTag() refills items_
// and builds a new table, which asks cellAtIndex() for its cells. cellTouched() reads items_ by
// the same mirrored index, so the two must stay in step. A colour is stored at once, clothes first
// pass the fit test, and either choice is saved before goHome() leaves the screen. Clothes that do
// not fit open a pop-up, during which the screen beneath is switched off.
constexpr const char* kBoldFont = "Helvetica-Bold";
constexpr const char* kGold = "goldChange";
const eng::Color3 kBlue(34, 134, 184);
const eng::Color3 kBrown(108, 66, 66);
constexpr int kTabX[] = {40, 120, 200};
constexpr int kTabRestY = 80;
constexpr int kMenuPriority = -130;
constexpr int kAlertPriority = -129;
const char* const kReRegisterTimer = "wardrobe.menus";
constexpr float kNameWidth = 320;  // points from the name's start to the cell's right edge, less a margin

int intOf(const eng::Value& value) { return KivUtils::intOf(value.asString()); }

eng::RefPtr<eng::TextLabel> leftLabel(const std::string& text, float size, eng::Color3 colour, eng::Vec2 at) {
    auto label = eng::TextLabel::create(text, kBoldFont, size);
    label->setColor(colour);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(at);
    return label;
}

// A long name is drawn smaller rather than over the cell's edge.
void fitWidth(eng::Node& label, float width) {
    float w = label.contentSize().width;
    // Only ever shrinks: a name 400 points wide in a width of 320 is scaled by 0.8, and a shorter
    // one keeps its size.
    if (w > width) label.setScale(width / w);
}

}  // namespace

eng::RefPtr<eng::Scene> WardrobeLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<WardrobeLayer>());
    return scene;
}

WardrobeLayer::WardrobeLayer() {
    gameManager->pressedListItem = nullptr;
    setBackKeyEnabled(true);
    // Must run before showTab(1) below, which fills the list from the data read here.
    initData();

    eng::Size win = eng::Director::instance().winSize();
    auto background = eng::Sprite::create("bg_0.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    if (auto tips = TipsLayer::create()) addChild(tips, 1);

    const char* tabPictures[] = {"button_shop_cloth.png", "button_eye.png", "button_hair.png"};
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    for (int i = 0; i < 3; ++i) {
        auto tab = eng::MenuItemImage::create(tabPictures[i], tabPictures[i],
                                              MenuItemSpriteScale::bindHandler(this, &WardrobeLayer::onWardrobeLayer));
        // The tag is the tab number, 1 to 3, that onWardrobeLayer() hands to showTab(); tabs_
        // holds the same buttons from index 0.
        tab->setTag(i + 1);
        tab->setPosition(KivStatic::spr(kTabX[i], kTabRestY));
        items.push_back(tab);
    }
    tabs_ = items;
    tabMenu_ = MenuX::createWithPriority(kMenuPriority, items);
    addChild(tabMenu_, 1);
    showTab(1);
}

void WardrobeLayer::onEnter() {
    BOLayer::onEnter();
    BOLayer::purgeUnusedPictures();
}

void WardrobeLayer::initData() {
    allClothes_ = ClothesTables::allClothes();
    // Serves as the fit test in cellTouched(), while allClothes_ is used to find the reward of
    // owned clothes whether or not they fit.
    fittingClothes_ = ClothesTables::fittingClothes(player->getAgeGroup());
    attributeNames_ = eng::PropertyList::readDictionary("AttributeName.plist");
    eng::Dictionary colours = eng::PropertyList::readDictionary("Wardrobe.plist");
    eyeList_ = colours.get("eye").asArray();
    hairList_ = colours.get("hair").asArray();
    setWardType(kWardClothes);
}

// ---------------------------------------------------------------- tabs and the list

void WardrobeLayer::onWardrobeLayer(eng::MenuItem* tab) {
    gameManager->playEffect(2);
    showTab(tab->tag());
}

void WardrobeLayer::allDown() {
    const float restY = KivStatic::spr(0, kTabRestY).y;
    for (const auto& tab : tabs_) {
        // A tab still rising would go on moving after being put back, so its actions are stopped
        // first. Only y is reset; x keeps the tab's own column.
        tab->stopAllActions();
        tab->setPosition(tab->position().x, restY);
    }
}

void WardrobeLayer::showTab(int tab) {
    // A number outside 1 to 3 is dropped before anything moves, since it indexes both tabs_ and
    // pages below.
    if (tab < 1 || tab > 3) return;
    // MoveBy is relative, so every tab returns to its rest height first; otherwise tapping the
    // same tab twice would lift it twice.
    allDown();
    tabs_[static_cast<size_t>(tab - 1)]->runAction(eng::MoveBy::create(0.2, {0, 15.0f * KivStatic::r()}));

    const char* pages[] = {"bg_ward.png", "bg_corritor.png", "bg_gem.png"};
    if (!page_) {
        // The first call comes from the constructor with tab 1, so the first picture is the right
        // one. Later calls keep this sprite and change its picture.
        page_ = eng::Sprite::create(pages[0]);
        page_->setPosition(pagePosition(page_->contentSize()));
        // Below the tabs and the tips strip: the list's spacer cell keeps its last item clear of them.
        addChild(page_, 0);
        auto close = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_close.png"),
                                                               eng::Sprite::create("button_close.png"), this,
                                                               &WardrobeLayer::onCloseClothesLayer);
        close->setPosition(closePosition(*page_, close->contentSize()));
        closeMenu_ = MenuX::createWithPriority(kMenuPriority, close);
        // The close menu belongs to the page, not to the list, so it survives the rebuilding of
        // the table.
        page_->addChild(closeMenu_, 11);
    } else {
        page_->setPicture(pages[tab - 1]);
    }
    layoutWithTag(tab);
}

// Discards the old table, refills items_ for the chosen tab and hangs a new table on the page.
// page_ must exist already, which showTab() sees to.
void WardrobeLayer::layoutWithTag(int tab) {
    if (table_) table_->removeFromParent();
    table_ = nullptr;
    setWardType(tab == 1 ? kWardClothes : tab == 2 ? kWardEye : kWardHair);
    items_.clear();
    if (wardType_ == kWardClothes) {
        // For clothes an item is the clothes number itself; for colours it is a position in the
        // list counted from 0. cellAtIndex() and cellTouched() tell them apart by wardType_.
        for (const std::string& number : player->clothesArray) items_.push_back(KivUtils::intOf(number));
    } else {
        size_t count = (wardType_ == kWardEye ? eyeList_ : hairList_).size();
        for (size_t i = 0; i < count; ++i) items_.push_back(static_cast<int>(i));
    }
    // Added last, and the index is mirrored when read, so the spacer is the cell at index 0.
    items_.push_back(kSpacer);

    // The list ends above the raised tab, so that no card runs under the tabs' names.
    eng::Size pageSize = page_->contentSize();
    const float listTop = pageSize.height - 75;
    float tabsTop = 0;
    for (const auto& tabButton : tabs_) {
        // Worked out from the rest height plus the lift, not from the tab's present position,
        // because the rising action started in showTab() has yet to finish.
        const float raisedTop =
            KivStatic::spr(0, kTabRestY).y + 15.0f * KivStatic::r() + tabButton->contentSize().height / 2;
        tabsTop = std::max(tabsTop, page_->convertToNodeSpace({0, raisedTop}).y);
    }
    // With a page 900 points high and tabsTop at 150, the list starts at 825 and gets 825 - 150 -
    // 6 = 669 points. The result is capped at kListHeight and is at least 100 even when the tabs
    // leave less.
    const float listHeight = std::max(100.0f, std::min(kListHeight, listTop - tabsTop - 6));
    table_ = eng::TableView::create(this, {kListWidth, listHeight});
    if (!table_) return;
    table_->setDelegate(this);
    table_->setDirection(eng::ScrollDirection::Vertical);
    table_->setTouchPriority(kMenuPriority);
    // Anchored by its top edge, so the list hangs from listTop whatever height was worked out.
    table_->setAnchorPoint({0.5f, 1.0f});
    table_->setPosition(pageSize.width / 2, listTop);
    page_->addChild(table_, 1);
    table_->reloadData();
    // The tabs and the close button lie over the list's edges, and among handlers of one priority
    // the one registered last hears a touch first: registered again after each new list, their
    // menus take (and swallow) a tap on them before the list could read it as a tap on a cell.
    // Done on the next frame: a tab's own menu is still dispatching the tap that got here.
    if (isRunning()) scheduleOnce(kReRegisterTimer, [this](float) { reRegisterMenus(); }, 0);
}

// Taking a menu off its parent and adding it back makes it leave and enter the scene, which
// registers its touch handler afresh. A menu that is absent, detached or not running is passed
// over.
void WardrobeLayer::reRegisterMenus() {
    for (eng::RefPtr<MenuX> menu : {tabMenu_, closeMenu_}) {
        if (!menu || !menu->parent() || !menu->isRunning()) continue;
        eng::RefPtr<eng::Node> parent(menu->parent());
        int z = menu->zOrder();
        // The loop's own reference keeps the menu alive while it has no parent. Its z order was
        // read beforehand so that it returns to the same depth.
        menu->removeFromParent(false);
        parent->addChild(menu, z);
    }
}

eng::Vec2 WardrobeLayer::pagePosition(eng::Size pageSize) {
    eng::Vec2 at = KivStatic::spr(160, 255);
    // On a short window the page would leave it at the top: it comes down until its top edge meets
    // the window's, so the top of the list and the close button stay in view.
    const float highest = eng::Director::instance().winSize().height - pageSize.height / 2;
    if (at.y > highest) at.y = highest;
    return at;
}

eng::Vec2 WardrobeLayer::closePosition(const eng::Node& page, eng::Size buttonSize) {
    eng::Vec2 at = KivStatic::sprs(330, 485);
    // Kept inside the window: where the page reaches its edges the button moves in from them.
    constexpr float kMargin = 8;
    const eng::Size win = eng::Director::instance().winSize();
    const eng::Size pageSize = page.contentSize();
    // The page's lower left corner in the window, taking its position as its centre. The page must
    // therefore be placed before this is called, as showTab() does.
    const eng::Vec2 origin(page.position().x - pageSize.width / 2, page.position().y - pageSize.height / 2);
    // The limit is in page coordinates: with a window 640 wide, a page corner at 20 and a button
    // 60 wide, it is 640 - 20 - 30 - 8 = 582.
    const float maxX = win.width - origin.x - buttonSize.width / 2 - kMargin;
    const float maxY = win.height - origin.y - buttonSize.height / 2 - kMargin;
    if (at.x > maxX) at.x = maxX;
    if (at.y > maxY) at.y = maxY;
    return at;
}

int WardrobeLayer::cellCount(eng::TableView& table) {
    (void)table;
    return static_cast<int>(items_.size());
}

eng::Size WardrobeLayer::uniformCellSize(eng::TableView& table) {
    (void)table;
    return {kCellWidth, kCellHeight};
}

eng::RefPtr<eng::TableViewCell> WardrobeLayer::cellAtIndex(eng::TableView& table, int index) {
    eng::RefPtr<eng::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A reused cell still carries the card of the item it showed before. Clearing it also leaves
    // the spacer's cell empty.
    cell->removeAllChildren();
    // Mirrors the index: with items 3, 7 and the spacer, index 0 is the spacer, 1 is 7 and 2 is 3.
    const int item = items_[items_.size() - static_cast<size_t>(index) - 1];
    if (item == kSpacer) return cell;

    auto ground = eng::Sprite::create("button_wardrobebg1.png");
    ground->setPosition(260, 80);
    cell->addChild(ground);
    std::string picture;
    const Player& p = *player;
    if (wardType_ == kWardClothes) {
        picture = eng::format("cloth/clothicon_%i.png", item);
        auto icon = eng::Sprite::create(picture);
        icon->setPosition(97, 76);
        ground->addChild(icon, 1);
        if (p.nowDressingDict.get("nowDressing").asString() == std::to_string(item)) {
            auto used = eng::Sprite::create("img_used.png");
            used->setPosition(117, 68);
            ground->addChild(used, 2);
        }
        eng::Dictionary reward =
            gameManager->getRewardDicByRewardID(ClothesTables::rewardOf(allClothes_, std::to_string(item)));
        auto name = leftLabel(reward.get("name").asString(), 32, kBlue, {189, 125});
        fitWidth(*name, kNameWidth);
        ground->addChild(name, 1);
        int k = 0;
        for (const auto& [key, display] : attributeNames_) {
            // The gold entry gets no line on the card, and neither does an attribute whose value
            // is 0.
            if (key == kGold) continue;
            const int value = intOf(reward.get(key));
            if (value == 0) continue;
            // The sign is part of the format, so a negative value is negated before printing: -5
            // gives "-5", not "--5".
            std::string line = eng::format(value > 0 ? "%s +%d" : "%s -%d", display.asString().c_str(),
                                           value > 0 ? value : -value);
            ground->addChild(leftLabel(line, 24, kBrown, {189, 90.0f - 28.0f * static_cast<float>(k)}), 1);
            // Counts the lines drawn, not the attributes looked at, so skipped ones leave no hole:
            // the lines sit at 90, 62, 34 and so on.
            ++k;
        }
        return cell;
    }

    const bool eye = wardType_ == kWardEye;
    const eng::Value::Array& colours = eye ? eyeList_ : hairList_;
    // Items count from 0, but picture names and the saved colour count from 1, so item 0 uses
    // picture 1 and is marked as used when the profile holds 1.
    picture = eng::format(eye ? "emoteicon_%d.png" : "hairicon_%d.png", item + 1);
    auto icon = eng::Sprite::create(picture);
    icon->setPosition(97, 76);
    ground->addChild(icon, 1);
    if (intOf(p.nowDressingDict.get(eye ? "eyeColor" : "hairColor")) == item + 1) {
        auto used = eng::Sprite::create("img_used.png");
        used->setPosition(117, 68);
        ground->addChild(used, 2);
    }
    const eng::Dictionary& entry = colours[static_cast<size_t>(item)].asDictionary();
    auto name = leftLabel(entry.get("name").asString(), 32, kBlue, {189, 125});
    fitWidth(*name, kNameWidth);
    ground->addChild(name, 1);
    auto details = eng::TextLabel::create(entry.get("details").asString(), kBoldFont, 24, {300, 70},
                                          eng::HAlign::Left, eng::VAlign::Center);
    details->setColor(kBrown);
    details->setAnchorPoint({0, 0.5f});
    details->setPosition(189, 50);
    ground->addChild(details, 1);
    return cell;
}

void WardrobeLayer::cellTouched(eng::TableView& table, eng::TableViewCell& cell) {
    (void)table;
    const int index = cell.index();
    // Checked before the mirrored lookup, where a negative index would turn into a huge unsigned
    // number.
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    const int item = items_[items_.size() - static_cast<size_t>(index) - 1];
    if (item == kSpacer) return;
    gameManager->playEffect(2);
    if (wardType_ != kWardClothes) {
        player->nowDressingDict.set(wardType_ == kWardEye ? "eyeColor" : "hairColor", eng::Value(std::to_string(item + 1)));
        // Saved before goHome(), which replaces this scene.
        player->saveProfile(0);
        goHome();
        return;
    }
    const std::string number = std::to_string(item);
    if (fittingClothes_.contains(number)) {
        changeAttribute(number);
    } else {
        showAlertLayer();
    }
}

// ---------------------------------------------------------------- dressing

void WardrobeLayer::changeAttribute(const std::string& clothesNumber) {
    eng::Dictionary newReward =
        gameManager->getRewardDicByRewardID(ClothesTables::rewardOf(allClothes_, clothesNumber));
    std::string worn = player->nowDressingDict.get("nowDressing").asString();
    // With nothing recorded as worn, the default dress counts as the one being replaced.
    if (worn.empty()) worn = ClothesTables::kDefaultDress;
    eng::Dictionary oldReward;
    const std::string oldID = ClothesTables::rewardOf(fittingClothes_, worn);
    // Without a reward ID for the worn clothes, oldReward stays an empty dictionary.
    if (!oldID.empty()) oldReward = gameManager->getRewardDicByRewardID(oldID);
    player->changeAttribute(clothesNumber, newReward, oldReward, attributeNames_);
    player->saveProfile(0);
    goHome();
}

void WardrobeLayer::goHome() {
    eng::RefPtr<eng::Scene> home = SceneRegistry::instance().build(kTargetMain);
    // If no home scene could be built, the wardrobe stays on screen with the choice already saved.
    if (home) eng::Director::instance().replaceScene(home);
}

// ---------------------------------------------------------------- the "does not fit" pop-up

void WardrobeLayer::showAlertLayer() {
    // The list, the tabs and the close button take touches before the alert's mask (-130 before
    // -129), so they are switched off while it is shown.
    setScreenTouches(false);
    auto mask = MaskLayer::createWithPriority(kAlertPriority);
    addChild(mask, 100);
    eng::Size win = eng::Director::instance().winSize();
    auto popup = eng::Sprite::create("bg_popup2.png");
    popup->setPosition(win.width / 2, win.height / 2);
    mask->addChild(popup);
    const float r = static_cast<float>(KivStatic::r());
    auto text = eng::TextLabel::create(Strings::get("wardrobe.noFit"), kBoldFont, 15 * r);
    text->setColor(kBlue);
    text->setPosition(KivStatic::sprs(120, 94));
    popup->addChild(text, 1);
    auto ok = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_gotta.png"),
                                                        eng::Sprite::create("button_gotta.png"), this,
                                                        &WardrobeLayer::onCloseBigAlert);
    ok->setPosition(KivStatic::sprs(120, 40));
    // At -130 this menu comes before the mask's -129, so the button gets its tap before the mask
    // does.
    popup->addChild(MenuX::createWithPriority(kMenuPriority, ok), 2);
    // Starts from nothing, overshoots to 1.1, dips to 0.9 and settles at full size after 0.4
    // seconds.
    popup->setScale(0);
    popup->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.1, 0.9f),
                                            eng::ScaleTo::create(0.1, 1.0f)}));
}

void WardrobeLayer::onCloseBigAlert(eng::MenuItem* button) {
    gameManager->playEffect(2);
    // Climbs from the button through its menu and the pop-up to the mask; removing the mask takes
    // the whole alert with it.
    for (eng::Node* n = button; n; n = n->parent()) {
        if (dynamic_cast<MaskLayer*>(n)) {
            n->removeFromParent();
            // The walk must stop here, as the removed mask may no longer exist and its parent must
            // not be asked for.
            break;
        }
    }
    setScreenTouches(true);
}

void WardrobeLayer::setScreenTouches(bool on) {
    if (tabMenu_) tabMenu_->setEnabled(on);
    if (closeMenu_) closeMenu_->setEnabled(on);
    // layoutWithTag() can end without a table, hence the test.
    if (table_) table_->setTouchEnabled(on);
}

void WardrobeLayer::onCloseClothesLayer(eng::MenuItem* button) {
    (void)button;
    gameManager->playEffect(2);
    // Both menus go off first, so that a second tap cannot start another scene change. Nothing is
    // saved on this way out.
    if (tabMenu_) tabMenu_->setEnabled(false);
    if (closeMenu_) closeMenu_->setEnabled(false);
    eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(kTargetMain));
}
