// MysticalStoreLayer: the goods page, the buy pop-up, paying (refused unless some gold is left),
// and leaving through the farewell event. Purchases change the game in memory only; the game's
// next save keeps them. Depends on MapLayer, EventLayer, GameManager, Player, KivStatic,
// MaskLayer, MenuItemSpriteScale, TipsLayer and the engine.
#include "MysticalStoreLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "EventLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "KivUtils.h"
#include "StoreLayer.h"
#include "Strings.h"
#include "MapLayer.h"
#include "MenuItemSpriteScale.h"
#include "PlaceLayer.h"
#include "Player.h"
#include "TipsLayer.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Menu.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/TextFormat.h"
#include "eng/TextLabel.h"

namespace {

// Runs a shop screen whose goods come from a property list that maps a key to a reward ID.
// loadUsed builds the page from the goods not yet sold. A tap goes to onBuy, which keeps the
// reward in reward_ and shows its price; onGoldPay then charges that same reward, marks the goods
// as sold and builds the page again, so it relies on onBuy having run first. Pop-ups are panels on
// a modal mask, closed by climbing from the tapped button to that mask. Leaving waits for a
// farewell event, whose end brings the map back.
const char kCatalogue[] = "mstore.plist";
const char kAttributeNames[] = "AttributeName.plist";
constexpr eng::Color3 kBrown(108, 66, 66);
constexpr eng::Color3 kGreen(34, 134, 104);
constexpr eng::Color3 kAlarmBrown(114, 73, 73);
// The mask claims touches at this level; the panel's menus register after it and so stay usable.
constexpr int kPopupPriority = -128;
constexpr int kPopupDepth = 100;

float fontSize(float gridSize) { return gridSize * static_cast<float>(KivStatic::r()); }

// Long goods names and effect lines would run past their button or column: shrink them to fit.
void fitWidth(eng::TextLabel& label, int gridWidth) {
    // The limit is in grid units and grows with the screen ratio as the font does. With a ratio of
    // 1, a label 100 wide under a limit of 80 is scaled to 0.8; a label that already fits is left
    // alone, never enlarged.
    float widest = static_cast<float>(gridWidth * KivStatic::r());
    float width = label.contentSize().width;
    if (width > widest) label.setScale(widest / width);
}

eng::RefPtr<eng::TextLabel> label(const std::string& text, const char* font, float gridSize, eng::Color3 colour) {
    eng::RefPtr<eng::TextLabel> l = eng::TextLabel::create(text, font, fontSize(gridSize));
    l->setColor(colour);
    return l;
}

eng::RefPtr<MenuItemSpriteScale> button(const char* picture, MysticalStoreLayer* target,
                                        void (MysticalStoreLayer::*handler)(eng::MenuItem*)) {
    // There is no selected picture: the growth on press is the only feedback.
    return MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(picture), nullptr, target, handler);
}

}  // namespace

eng::RefPtr<eng::Scene> MysticalStoreLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<MysticalStoreLayer> layer = eng::make<MysticalStoreLayer>();
    if (!layer->init()) return nullptr;
    scene->addChild(layer);
    return scene;
}

MysticalStoreLayer::MysticalStoreLayer() = default;

// The page is built last, yet it lies below the tips strip: the strip has depth 5 and the page the
// default one, which also holds when a purchase rebuilds the page. Pop-ups, at depth 100, cover
// both.
bool MysticalStoreLayer::init() {
    eng::Size win = eng::Director::instance().winSize();
    eng::RefPtr<eng::Sprite> background = eng::Sprite::create("bg_0.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    addChild(TipsLayer::create(), 5);
    loadUsed();
    return true;
}

void MysticalStoreLayer::onEnter() {
    BOLayer::onEnter();
    MapLayer::purgeCaches();
}

// Lists the catalogue keys that can still be bought. Goods are sold only when mThingsDic holds an
// entry for them that reads 0; with no entry at all they count as for sale, so a new catalogue row
// shows up without any change to the player's data.
std::vector<std::string> MysticalStoreLayer::goodsForSale() const {
    std::vector<std::string> keys;
    const eng::Dictionary catalogue = eng::PropertyList::readDictionary(kCatalogue);
    for (const auto& entry : catalogue.get("things").asDictionary()) {
        const eng::Value* state = player->mThingsDic.find(entry.first);
        if (state && state->asInt() == 0) continue;
        keys.push_back(entry.first);
    }
    return keys;
}

// Looks the catalogue up backwards, from reward ID to goods key. The IDs are compared as text, so
// "12" and "012" would differ, and the first match wins. An empty result means that no goods give
// this reward.
std::string MysticalStoreLayer::goodsKeyOf(const std::string& rewardID) const {
    const eng::Dictionary catalogue = eng::PropertyList::readDictionary(kCatalogue);
    for (const auto& entry : catalogue.get("things").asDictionary())
        if (entry.second.asString() == rewardID) return entry.first;
    return "";
}

// Replaces the whole page, gold count included, so it has to run again after a change to the gold
// or to the sold goods. On the first call there is no old page to remove.
void MysticalStoreLayer::loadUsed() {
    if (page_) page_->removeFromParent();
    page_ = eng::Sprite::create("bg_gem2.png");
    page_->setPosition(KivStatic::spr(160, 265));
    addChild(page_);

    eng::RefPtr<eng::Sprite> goldPanel = eng::Sprite::create("bg_shopmoney.png");
    goldPanel->setPosition(KivStatic::sprs(140, 370));
    page_->addChild(goldPanel);
    float r = static_cast<float>(KivStatic::r());
    goldLabel_ = eng::DigitLabel::create(std::to_string(player->gold), "number_moneyshop.png", 12 * r, 16 * r, '0');
    // Anchored at its left edge, so a longer number grows to the right and its start stays in
    // place.
    goldLabel_->setAnchorPoint({0, 0.5f});
    goldLabel_->setPosition(KivStatic::sprs(42, 20));
    goldPanel->addChild(goldLabel_);

    auto close = button("button_close.png", this, &MysticalStoreLayer::onBackTo);
    close->setPosition(KivStatic::sprs(285, 390));
    page_->addChild(eng::Menu::create({close}));

    const eng::Dictionary catalogue = eng::PropertyList::readDictionary(kCatalogue);
    const eng::Dictionary& things = catalogue.get("things").asDictionary();
    int i = 0;
    for (const std::string& key : goodsForSale()) {
        const std::string rewardID = things.get(key).asString();
        auto goods = button("button_itembg1.png", this, &MysticalStoreLayer::onBuy);
        // The tag carries the reward ID: onBuy turns it back into text to find the reward, and
        // showGoods searches for it.
        goods->setTag(KivUtils::intOf(rewardID));
        // Three to a row, filled from the left and then downwards: i = 4 is column 1 of row 1, at
        // x = 60 + 96 = 156 and y = 304 - 94 = 210. Sold goods are not in the list, so the later
        // ones move up and leave no gap.
        goods->setPosition(KivStatic::sprs(60 + 96 * (i % 3), 304 - 94 * (i / 3)));
        eng::RefPtr<eng::Sprite> picture = eng::Sprite::create("Mthing_" + key + ".png");
        picture->setPosition(KivStatic::sprs(45, 50));
        goods->addChild(picture);
        eng::RefPtr<eng::TextLabel> name =
            label(gameManager->getRewardDicByRewardID(rewardID).get("name").asString(), "Helvetica", 11, kBrown);
        name->setPosition(KivStatic::sprs(45, 22));
        fitWidth(*name, 80);
        goods->addChild(name);
        // What the goods cost, on the card: the row's gold as written (no draw of a range).
        const eng::Value* row = gameManager->rewardTable.find(rewardID);
        // A cost is stored as a negative change, hence the absolute value. A missing row, or one
        // that is not a dictionary, shows 0.
        const int price = row && row->isDictionary() ? std::abs(row->asDictionary().get("goldChange").asInt()) : 0;
        goods->addChild(StoreLayer::priceTag(price));
        page_->addChild(eng::Menu::create({goods}));
        ++i;
    }
}

// Makes one line per attribute the reward changes, going through the attribute table, so that
// table decides the order and the names shown. Gold is left out because the price already shows
// it.
std::vector<std::string> MysticalStoreLayer::effectLines(const eng::Dictionary& reward) {
    std::vector<std::string> lines;
    for (const auto& entry : eng::PropertyList::readDictionary(kAttributeNames)) {
        if (entry.first == "goldChange") continue;
        const eng::Value* value = reward.find(entry.first);
        // An empty text in the reward counts as no effect, just like a missing entry.
        if (!value || value->asString().empty()) continue;
        int v = value->asInt();
        // The sign is part of the format and the number is printed without its own: 5 gives "+5"
        // and -3 gives "-3", not "--3".
        std::string line = eng::format(v >= 1 ? "%s: +%i" : "%s: -%i", entry.second.asString().c_str(), std::abs(v));
        lines.push_back(line);
    }
    return lines;
}

// Returns the empty panel for the caller to fill. The panel hangs on the mask, so removing the
// mask takes the whole pop-up away, and closePopup depends on that parentage.
eng::RefPtr<eng::Sprite> MysticalStoreLayer::openPopup(const char* panelPicture) {
    eng::RefPtr<MaskLayer> mask = MaskLayer::createWithPriority(kPopupPriority);
    addChild(mask, kPopupDepth);
    eng::Size win = eng::Director::instance().winSize();
    eng::RefPtr<eng::Sprite> panel = eng::Sprite::create(panelPicture);
    panel->setPosition(win.width / 2, win.height / 2);
    // Starts from nothing and overshoots to 1.1 before settling at full size, 0.4 s in all.
    panel->setScale(0);
    mask->addChild(panel);
    panel->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.1, 0.9f),
                                            eng::ScaleTo::create(0.1, 1.0f)}));
    return panel;
}

// Works from any node inside a pop-up and removes only the nearest mask above it. A node outside a
// pop-up reaches the root and nothing happens.
void MysticalStoreLayer::closePopup(eng::Node* inside) {
    for (eng::Node* node = inside; node; node = node->parent()) {
        if (dynamic_cast<MaskLayer*>(node)) {
            // Holds the mask until its removal is finished. Afterwards the node passed in may be
            // gone with it, so callers should not use it again.
            eng::RefPtr<eng::Node> keep(node);
            node->removeFromParent();
            return;
        }
    }
}

// Opens the buy pop-up as a tap on the goods would, by finding their button on the page and
// handing it to onBuy. Needs the page that loadUsed builds; goods already sold have no button
// there and end in the log line.
void MysticalStoreLayer::showGoods(const std::string& goodsKey) {
    const eng::Dictionary catalogue = eng::PropertyList::readDictionary(kCatalogue);
    const eng::Value* rewardID = catalogue.get("things").asDictionary().find(goodsKey);
    int tag = rewardID ? rewardID->asInt() : 0;
    // Walks the page's tree with its own stack instead of recursion. The plain pointers hold
    // because nothing changes the tree before the search ends.
    std::vector<eng::Node*> pending = {page_.get()};
    while (!pending.empty()) {
        eng::Node* node = pending.back();
        pending.pop_back();
        auto* item = dynamic_cast<eng::MenuItem*>(node);
        // An unknown key gives tag 0, which must not match a button that happens to carry 0.
        if (item && tag != 0 && item->tag() == tag) {
            onBuy(item);
            return;
        }
        for (const auto& child : node->children()) pending.push_back(child.get());
    }
    eng::logf("mystical store: no goods \"%s\" for sale", goodsKey.c_str());
}

void MysticalStoreLayer::onBuy(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    const std::string rewardID = std::to_string(sender->tag());
    // Fetched once and kept: the price, the effect lines and the later charge all read this copy,
    // so what is shown is what is paid. Nothing is charged yet.
    reward_ = gameManager->getRewardDicByRewardID(rewardID);
    const std::string key = goodsKeyOf(rewardID);

    eng::RefPtr<eng::Sprite> panel = openPopup("bg_shopup.png");
    auto close = button("button_close.png", this, &MysticalStoreLayer::onCloseBuyWindow);
    close->setPosition(KivStatic::sprs(272, 252));
    auto buy = button("button_buy_coin.png", this, &MysticalStoreLayer::onGoldPay);
    buy->setPosition(KivStatic::sprs(150, 50));
    eng::RefPtr<eng::TextLabel> price =
        label(std::to_string(std::abs(reward_.get("goldChange").asInt())), "Helvetica-Bold", 19, kBrown);
    price->setPosition(KivStatic::sprs(90, 26));
    buy->addChild(price);
    panel->addChild(eng::Menu::create({close, buy}));

    eng::RefPtr<eng::Sprite> picture = eng::Sprite::create("Mthing_" + key + ".png");
    picture->setPosition(KivStatic::sprs(70, 122));
    panel->addChild(picture);
    eng::RefPtr<eng::TextLabel> name = label(reward_.get("name").asString(), "Helvetica-Bold", 24, kGreen);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(KivStatic::sprs(30, 188));
    panel->addChild(name);

    int n = 0;
    for (const std::string& text : effectLines(reward_)) {
        eng::RefPtr<eng::TextLabel> line = label(text, "Helvetica-Bold", 15, kBrown);
        // Two columns, filled row by row: n = 3 lands on the right at x = 224, one row down at y =
        // 140 - 20 = 120.
        line->setPosition(KivStatic::sprs(n % 2 == 0 ? 144 : 224, 140 - 20 * (n / 2)));
        fitWidth(*line, 76);
        panel->addChild(line);
        ++n;
    }
}

// Settles the purchase held in reward_. The buy pop-up closes first, so that the refusal or the
// confirmation does not stack on it, and sender is not used after that.
void MysticalStoreLayer::onGoldPay(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    closePopup(sender);
    int goldChange = reward_.get("goldChange").asInt();
    // At least one gold must stay in the purse: goods that cost all of it are refused.
    if (player->gold + goldChange <= 0) {
        // goldChange is negative for a cost: with 500 gold, a change of -500 leaves 0 and lands
        // here, while -499 leaves 1 and goes through. This branch returns before any of the
        // player's data changes.
        eng::RefPtr<eng::Sprite> panel = openPopup("bg_popup1.png");
        eng::RefPtr<eng::Sprite> alarm = eng::Sprite::create("img_alarm.png");
        alarm->setPosition(KivStatic::sprs(60, 145));
        panel->addChild(alarm);
        float r = static_cast<float>(KivStatic::r());
        eng::RefPtr<eng::TextLabel> text = eng::TextLabel::create(Strings::get("mystical.tooPoor"), "Helvetica-Bold",
                                                                  20 * r, eng::Size(140 * r, 100 * r),
                                                                  eng::HAlign::Left, eng::VAlign::Center);
        text->setColor(kAlarmBrown);
        text->setPosition(KivStatic::sprs(180, 130));
        panel->addChild(text);
        auto ok = button("button_gotta.png", this, &MysticalStoreLayer::onCloseBuyWindow);
        ok->setPosition(KivStatic::sprs(120, 43));
        panel->addChild(eng::Menu::create({ok}));
        return;
    }

    const std::string key = goodsKeyOf(reward_.get("rewardID").asString());
    // The 0 is the mark goodsForSale skips, so it must be set before loadUsed runs below.
    if (!key.empty()) player->mThingsDic.set(key, eng::Value("0"));
    player->gold += goldChange;
    for (const auto& entry : eng::PropertyList::readDictionary(kAttributeNames)) {
        // Gold has just been added above and is not an attribute to store in dataDict. Attributes
        // the reward does not name keep their value.
        if (entry.first == "goldChange" || !reward_.contains(entry.first)) continue;
        double value = player->dataDict.get(entry.first).asDouble() + reward_.get(entry.first).asDouble();
        // Attributes stay within 0 to 999: 990 + 20 is cut to 999, and 5 - 8 becomes 0. The result
        // is stored as decimal text, "999.000000" for the first.
        value = std::min(999.0, std::max(0.0, value));
        std::string text = eng::format("%f", value);
        player->dataDict.set(entry.first, eng::Value(text));
    }
    // The page is rebuilt before the pop-up opens: its menus take touches in the order they
    // entered, and a page built after the pop-up would take the pop-up's taps.
    loadUsed();

    eng::RefPtr<eng::Sprite> panel = openPopup("bg_popup1.png");
    auto ok = button("button_confirmbig.png", this, &MysticalStoreLayer::onCloseBuyWindow);
    ok->setPosition(KivStatic::sprs(120, 40));
    panel->addChild(eng::Menu::create({ok}));
    eng::RefPtr<eng::TextLabel> done = label(Strings::get("mystical.bought"), "Helvetica-Bold", 23, kBrown);
    done->setAnchorPoint({0, 0.5f});
    done->setPosition(KivStatic::sprs(33, 162));
    panel->addChild(done);
    int n = 0;
    // Lists the reward's changes as written, not what was left of them after the limits: a +20
    // that was cut at 999 still reads +20.
    for (const std::string& text : effectLines(reward_)) {
        eng::RefPtr<eng::TextLabel> line = label(text, "Helvetica", 15, kBrown);
        line->setPosition(KivStatic::sprs(n % 2 == 0 ? 70 : 165, 132 - 23 * (n / 2)));
        fitWidth(*line, 90);
        panel->addChild(line);
        ++n;
    }
}

// Shared by the buy, refusal and confirmation pop-ups; the tapped button itself tells closePopup
// which one to remove.
void MysticalStoreLayer::onCloseBuyWindow(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    closePopup(sender);
}

// Only starts the farewell; the scene changes in onEventFin once that event has finished.
void MysticalStoreLayer::onBackTo(eng::MenuItem*) {
    gameManager->playEffect(2);
    gameManager->addEvent(this, kFarewellEvent, 6);
}

void MysticalStoreLayer::onEventFin(eng::Layer* eventLayer) {
    auto* event = dynamic_cast<EventLayer*>(eventLayer);
    // Other events that finish on this layer must not close the shop, and neither must a layer
    // that is not an EventLayer.
    if (!event || event->eventID() != kFarewellEvent) return;
    gameManager->stopMusic();
    // The new map reads the player's outingCount as it is built, so after the last visit of an
    // outing it ends the outing instead of offering places again.
    eng::Director::instance().replaceScene(MapLayer::scene());
}
