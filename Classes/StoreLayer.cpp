// The store screen: the month's stock, the three tabs, buying, and the way out (home, or the
// event that ends a visit made during an event). Rules on the player are in PlayerDressing.cpp.
// Depends on StoreLayer.h, the widgets, EventLayer, LoadingLayer and the engine.
//
// Index: building and the stock | tabs and the page | buying | pop-ups | leaving
#include "StoreLayer.h"

#include <cstdio>
#include <cstdlib>

#include "ClothesTables.h"
#include "EventLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "Strings.h"
#include "KivUtils.h"
#include "LoadingLayer.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "Player.h"
#include "TipsLayer.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/PropertyList.h"
#include "eng/Random.h"
#include "eng/TextFormat.h"
#include "eng/TextLabel.h"

namespace {

// Runs a shop visit: the constructor loads or draws the stock, showTab() rebuilds the page for one
// tab, and each purchase passes through a chain of pop-ups. addBuyPopup() puts the chosen article
// into reward_, and onGoldPay() and the result steps work on that, so they need it to have run
// first. Gold is taken before the result pop-up opens; food and goods take effect as it opens, a
// dress only when one of its two buttons is pressed. Pop-ups sit in MaskLayers, and the page's
// close button is hidden while one is open.
constexpr const char* kFont = "Helvetica";
constexpr const char* kBoldFont = "Helvetica-Bold";
constexpr const char* kGold = "goldChange";
const eng::Color3 kBrown(108, 66, 66);
const eng::Color3 kGreen(34, 134, 104);
const eng::Color3 kAlarmBrown(114, 73, 73);
const eng::Color3 kOlive(108, 110, 66);
// Indexed by tab number minus one, like the tab buttons and the page pictures, so all of these
// must keep the same order.
constexpr int kTabX[] = {40, 120, 200};
constexpr int kTabRestY = 80;
constexpr int kTabRaisedY = 90;
constexpr int kPopupDepth = 100;
constexpr float kArticleTextWidth = 160;  // points inside the 180-point article card

int intOf(const eng::Value& value) { return KivUtils::intOf(value.asString()); }

// The tag is the article's key in its catalogue, which also numbers its picture and, for a dress,
// goes into the player's clothes; the reward is the ID its effects are looked up by.
eng::Value stockEntry(const std::string& tag, const std::string& reward) {
    return eng::Value(eng::Dictionary{{"tag", eng::Value(tag)}, {"reward", eng::Value(reward)}});
}

// "Stamina: +3" or "Stamina: -3".
std::string effectLine(const std::string& name, int value) {
    // The sign stands in the format and the number is passed without it. A 0 would come out as
    // "-0", which is why callers filter with changeOf() first.
    return eng::format(value >= 1 ? "%s: +%i" : "%s: -%i", name.c_str(), value >= 1 ? value : -value);
}

// The reward's value for key as an integer when it changes something: "0" reaches here as an empty
// text and a drawn 0 changes nothing either, so neither is shown.
bool changeOf(const eng::Dictionary& reward, const std::string& key, int* value) {
    // A missing or empty field returns before value is written, so callers start it at a number of
    // their own.
    const eng::Value* field = reward.find(key);
    if (!field || field->asString().empty()) return false;
    *value = intOf(*field);
    return *value != 0;
}

}  // namespace

eng::RefPtr<eng::Node> StoreLayer::priceTag(int gold) {
    auto tag = eng::Node::create();
    auto coin = eng::Sprite::create("img_classprice.png");
    auto amount = eng::TextLabel::create(std::to_string(gold), "Helvetica-Bold", 20);
    amount->setColor(eng::Color3(176, 96, 40));
    // A coin picture without a width counts as 24 points, so the amount still starts beside it and
    // not on top of it.
    const float coinWidth = coin->contentSize().width > 0 ? coin->contentSize().width : 24;
    // Coin and amount are centred together on x 0. With a coin of 24 and a text of 36 the width is
    // 64: the coin's middle lies at -20 and the text begins at -4.
    const float width = coinWidth + 4 + amount->contentSize().width;
    coin->setPosition(-width / 2 + coinWidth / 2, 0);
    amount->setAnchorPoint({0, 0.5f});
    amount->setPosition(-width / 2 + coinWidth + 4, 0);
    tag->addChild(coin);
    tag->addChild(amount);
    tag->setPosition(90, 18);
    return tag;
}

namespace {

eng::RefPtr<eng::TextLabel> label(const std::string& text, const char* font, float size, eng::Color3 colour,
                                  eng::Vec2 position, eng::Vec2 anchor = {0.5f, 0.5f}) {
    auto result = eng::TextLabel::create(text, font, size);
    result->setColor(colour);
    result->setAnchorPoint(anchor);
    result->setPosition(position);
    return result;
}

void popIn(eng::Node* popup) {
    // Starts at nothing, grows past full size and settles at 1.0 after 0.4 seconds.
    popup->setScale(0);
    popup->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.1, 0.9f),
                                            eng::ScaleTo::create(0.1, 1.0f)}));
}

template <class Handler>
eng::RefPtr<MenuItemSpriteScale> button(const std::string& picture, StoreLayer* target, Handler handler) {
    return MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(picture), eng::Sprite::create(picture),
                                                     target, handler);
}

}  // namespace

// ---------------------------------------------------------------- building and the stock

eng::RefPtr<eng::Scene> StoreLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<StoreLayer>());
    return scene;
}

StoreLayer::StoreLayer() {
    setBackKeyEnabled(true);
    // Has to be noted before anything can be bought: onBackToMain() compares it with the gold left
    // to tell whether the visit cost anything.
    goldOnEntry_ = player->gold;
    // Maps attribute keys to their shown names. It decides which effects the pop-ups list and is
    // handed to the player when a reward is applied.
    attributeNames_ = eng::PropertyList::readDictionary("AttributeName.plist");

    auto background = eng::Sprite::create("bg_0.png");
    background->setPosition(KivStatic::spr(160, 240));
    addChild(background);

    Player& p = *player;
    int storeYear = intOf(p.storeDict.get("storeYear"));
    int storeMonth = intOf(p.storeDict.get("storeMonth"));
    // The stored stock belongs to one year and month. When either differs, a new stock is drawn
    // and stamped with the current date, so later visits in that month find the same articles.
    if (storeYear != p.years || storeMonth != p.months) {
        getInfo();
        p.storeDict.set("storeYear", eng::Value(std::to_string(p.years)));
        p.storeDict.set("storeMonth", eng::Value(std::to_string(p.months)));
    } else if (p.storeOrigin == 1) {
        getInfo();  // every visit during an event has a fresh stock
    } else {
        // A dress bought since this stock was stored is no problem: showTab() drops owned ones
        // before listing.
        foods_ = p.storeDict.get("foods").asArray();
        things_ = p.storeDict.get("things").asArray();
        clothes_ = p.storeDict.get("clothes").asArray();
    }

    if (auto tips = TipsLayer::create()) addChild(tips, 1);
    const char* tabPictures[] = {"button_shop_food.png", "button_shop_commodity.png", "button_shop_cloth.png"};
    auto menu = eng::Menu::create();
    for (int i = 0; i < 3; ++i) {
        auto tab = eng::MenuItemImage::create(tabPictures[i], tabPictures[i],
                                              MenuItemSpriteScale::bindHandler(this, &StoreLayer::onLayout));
        // The tag is the tab number that onLayout() hands to showTab(), one more than the index
        // into tabs_.
        tab->setTag(i + 1);
        tab->setPosition(KivStatic::spr(kTabX[i], kTabRestY));
        menu->addItem(tab);
        tabs_.push_back(tab);
    }
    addChild(menu, 2);
    // Comes last, because it moves the buttons in tabs_ and lists the stock, and both must be
    // filled by now.
    showTab(kTabFood);
}

void StoreLayer::onEnter() {
    BOLayer::onEnter();
    // Entered straight from an event as well as through the loading screen: free the last screen's pictures.
    BOLayer::purgeUnusedPictures();
}

void StoreLayer::getInfo() {
    eng::Dictionary food = eng::PropertyList::readDictionary("Food.plist");
    eng::Dictionary goods = eng::PropertyList::readDictionary("Appliance.plist");
    // Dresses are kept per age group, so only those of her present group can be drawn.
    eng::Dictionary clothes = eng::PropertyList::readDictionary("Clothes.plist")
                                  .get("clothes_" + std::to_string(player->getAgeGroup()))
                                  .asDictionary();
    // Taken out before clothesCount is worked out, so a dress removed here uses up none of the
    // places.
    for (const std::string& owned : player->clothesArray) {
        const eng::Value* reward = clothes.find(owned);
        if (reward && intOf(*reward) != 0) clothes.erase(owned);
    }

    eng::Random& random = eng::Random::instance();
    // The mask keeps the two lowest bits, 0 to 3, so food and goods get 6 to 9 articles each, at
    // most three rows of the page's grid.
    const size_t foodCount = 6 + (random.next32() & 3);
    const size_t goodsCount = 6 + (random.next32() & 3);
    const size_t clothesCount = clothes.size() < 6 ? clothes.size() : 6;
    // Works on the caller's dictionary and erases what it draws, which is how repeats are ruled
    // out; the dictionaries are local copies used for nothing afterwards.
    auto draw = [&random](eng::Dictionary& candidates, size_t count) {
        eng::Value::Array stock;
        // A catalogue shorter than the count gives what it has: no article is offered twice.
        while (stock.size() < count && !candidates.empty()) {
            // Fetched again on each turn, since the erase below changes the keys. The loop
            // condition guarantees at least one to choose from.
            std::vector<std::string> keys = candidates.keys();
            const std::string key = keys[random.below(static_cast<uint32_t>(keys.size()))];
            stock.push_back(stockEntry(key, candidates.get(key).asString()));
            candidates.erase(key);
        }
        return stock;
    };
    foods_ = draw(food, foodCount);
    things_ = draw(goods, goodsCount);
    clothes_ = draw(clothes, clothesCount);
    // Stored with the player so that the constructor can bring the same stock back within the
    // month.
    player->storeDict.set("foods", eng::Value(foods_));
    player->storeDict.set("things", eng::Value(things_));
    player->storeDict.set("clothes", eng::Value(clothes_));
}

// Changes only this screen's list; onClothesSuccess() copies it back to the player after a
// purchase.
void StoreLayer::refreshClothesDic() {
    for (const std::string& owned : player->clothesArray) {
        for (auto it = clothes_.begin(); it != clothes_.end(); ++it) {
            if (it->asDictionary().get("tag").asString() == owned) {
                clothes_.erase(it);
                // The erase invalidates the iterator, so the inner loop has to end here; the next
                // owned dress searches from the start.
                break;
            }
        }
    }
}

const eng::Value::Array& StoreLayer::stockOf(int tab) const {
    return tab == kTabFood ? foods_ : tab == kTabGoods ? things_ : clothes_;
}

eng::Value::Array& StoreLayer::stockRef(int tab) {
    return tab == kTabFood ? foods_ : tab == kTabGoods ? things_ : clothes_;
}

// The reward ID only picks the kind, by its range; the number in the file name is the stock
// entry's tag.
std::string StoreLayer::articlePicture(int rewardID, const std::string& articleNumber) {
    if (rewardID <= kLastFoodReward) return "food_" + articleNumber + ".png";
    if (rewardID <= kLastGoodsReward) return "thing_" + articleNumber + ".png";
    return "cloth/clothicon_" + articleNumber + ".png";
}

// ---------------------------------------------------------------- tabs and the page

void StoreLayer::allDown() {
    for (size_t i = 0; i < tabs_.size(); ++i) {
        // Ends a move still running from a quick earlier tap, which would otherwise pull against
        // the new one.
        tabs_[i]->stopAllActions();
        tabs_[i]->runAction(eng::MoveTo::create(0.1, KivStatic::spr(kTabX[i], kTabRestY)));
    }
}

void StoreLayer::onLayout(eng::MenuItem* tab) {
    gameManager->playEffect(2);
    showTab(tab->tag());
}

// Also serves as the refresh after a dress is bought, as it rebuilds the whole page. A number
// outside the three tabs changes nothing.
void StoreLayer::showTab(int tab) {
    if (tab < kTabFood || tab > kTabClothes) return;
    tab_ = tab;
    // Must run before the cards are made, so that a dress just bought is no longer offered.
    refreshClothesDic();
    allDown();
    eng::MenuItem* chosen = tabs_[static_cast<size_t>(tab - 1)].get();
    // allDown() has just sent this tab down as well, so that move is cancelled before the tab is
    // raised.
    chosen->stopAllActions();
    chosen->runAction(eng::MoveTo::create(0.2, KivStatic::spr(kTabX[tab - 1], kTabRaisedY)));

    // The old page takes its close button, gold display and cards with it; the members pointing at
    // the first two are set again below.
    if (page_) page_->removeFromParent();
    const char* pages[] = {"bg_shop.png", "bg_shop2.png", "bg_shop3.png"};
    page_ = eng::Sprite::create(pages[tab - 1]);
    page_->setPosition(KivStatic::spr(160, 271));
    addChild(page_, 1);

    auto close = button("button_close.png", this, &StoreLayer::onBackToMain);
    close->setPosition(KivStatic::sprs(292, 388));
    pageClose_ = eng::RefPtr<eng::MenuItem>(close.get());
    page_->addChild(eng::Menu::create({close}), 2);

    auto goldPanel = eng::Sprite::create("bg_shopmoney.png");
    goldPanel->setPosition(KivStatic::sprs(140, 370));
    page_->addChild(goldPanel, 1);
    const float r = static_cast<float>(KivStatic::r());
    goldLabel_ = eng::DigitLabel::create(std::to_string(player->gold), "number_moneyshop.png", 12 * r, 16 * r, '0');
    goldLabel_->setAnchorPoint({0, 0.5f});
    goldLabel_->setPosition(KivStatic::sprs(42, 20));
    goldPanel->addChild(goldLabel_);

    auto articles = eng::Menu::create();
    // Holds the reward IDs of the cards shown, in page order; preview() takes the first.
    listed_.clear();
    int i = 0;
    for (const eng::Value& entryValue : stockRef(tab)) {
        const eng::Dictionary& entry = entryValue.asDictionary();
        const std::string rewardText = entry.get("reward").asString();
        // Skipped before i is raised, so an entry left out makes no gap in the grid.
        if (intOf(entry.get("reward")) == kNeverListedReward) continue;
        eng::Dictionary reward = gameManager->getRewardDicByRewardID(rewardText);
        const eng::Value* idField = reward.find("rewardID");
        const int rewardID = intOf(idField ? *idField : entry.get("reward"));

        auto article = button("button_itembg1.png", this, &StoreLayer::onBuy);
        // The card carries its reward ID as tag, from which onBuy() opens the right pop-up.
        article->setTag(rewardID);
        // Three cards to a row, filled from the top: the fifth, i = 4, lands in column 1 of row 1,
        // at (156, 210).
        article->setPosition(KivStatic::sprs(60 + 96 * (i % 3), 304 - 94 * (i / 3)));
        // The name on one line ("Herb Tea", not "Herb / Tea"), drawn smaller rather than over the
        // card's edges, and under it what the article costs.
        auto name = label(KivUtils::m_replace(reward.get("name").asString(), " ", "/"), kFont, 22, kBrown, {90, 44});
        // A name 200 points wide is drawn at 160 / 200 = 0.8 of its size; shorter names stay as
        // they are.
        const float width = name->contentSize().width;
        if (width > kArticleTextWidth) name->setScale(kArticleTextWidth / width);
        article->addChild(name, 2);
        article->addChild(StoreLayer::priceTag(std::abs(intOf(reward.get(kGold)))), 2);
        auto picture = eng::Sprite::create(articlePicture(rewardID, entry.get("tag").asString()));
        picture->setPosition(KivStatic::sprs(45, 50));
        // A tall picture (a dress on her figure) is fitted above the name instead of behind it.
        constexpr float kPictureBottom = 60, kPictureTopMargin = 10;  // points of the card
        const float pictureHeight = picture->contentSize().height;
        const float room = article->contentSize().height - kPictureTopMargin - kPictureBottom;
        // Applies only when the picture would reach below 60 points. On a card 190 points high the
        // room is 120, so a picture of 240 is halved and centred at 120. One that already fits the
        // room keeps its size and is just lifted.
        if (pictureHeight > 0 && picture->position().y - pictureHeight / 2 < kPictureBottom && room > 0) {
            const float scale = std::min(1.0f, room / pictureHeight);
            picture->setScale(scale);
            picture->setPosition(picture->position().x, kPictureBottom + pictureHeight * scale / 2);
        }
        article->addChild(picture, 1);
        articles->addItem(article);
        listed_.push_back(rewardID);
        ++i;
    }
    page_->addChild(articles, 2);
}

// Opens a pop-up on the first listed article through the real purchase code, so it changes the
// player: "refusal" sets the gold to 0, and "result" pays for the article. Returns false for an
// unknown name or an empty page.
bool StoreLayer::preview(const std::string& popup) {
    if (listed_.empty() || (popup != "buy" && popup != "refusal" && popup != "result")) return false;
    addBuyPopup(listed_.front());
    if (popup == "buy") return true;
    if (popup == "refusal") player->gold = 0;
    onGoldPay(nullptr);
    return true;
}

// ---------------------------------------------------------------- buying

void StoreLayer::onBuy(eng::MenuItem* article) {
    gameManager->playEffect(2);
    addBuyPopup(article->tag());
}

void StoreLayer::onGoldPay(eng::MenuItem* buy) {
    (void)buy;
    gameManager->playEffect(2);
    // Removed directly and not through removeMaskOf(), so the page's close button stays hidden for
    // the pop-up that follows; closing that one shows it again.
    if (buyMask_) buyMask_->removeFromParent();
    buyMask_ = nullptr;
    const int price = intOf(reward_.get(kGold));  // negative: what the article costs
    // Added as 64 bits so the sum cannot overflow. With a price of -120, 100 gold gives -20 and is
    // refused, while 120 gives 0 and is enough.
    if (static_cast<long long>(player->gold) + price < 0) {
        addRefusalPopup();
        return;
    }
    const int rewardID = intOf(reward_.get("rewardID"));
    // Stands after the refusal, so a cake she could not pay for does not count, and only a task
    // still at "0" is moved on.
    if (rewardID == kBirthdayCakeReward && player->_TaskDic.get("5").asString() == "0") {
        player->_TaskDic.set("5", eng::Value("1"));
    }
    // The price is negative, so adding it takes the gold. This comes before the result pop-up,
    // which for food and goods also saves, so the save includes the payment.
    player->addGoldNum(price);
    if (goldLabel_) goldLabel_->setString(std::to_string(player->gold));
    addResultPopup();
}

void StoreLayer::changeAtt() {
    // Reached from addResultPopup() for food and goods; dresses go through onClothesSuccess()
    // instead.
    player->changeAtt(reward_, attributeNames_);
    // A visit during an event is saved with the month's end.
    if (player->storeOrigin != 1) player->saveProfile(0);
}

void StoreLayer::onClothesSuccess(eng::MenuItem* button) {
    gameManager->playEffect(2);
    if (player->_TaskDic.get("4").asString() == "0") player->_TaskDic.set("4", eng::Value("1"));
    removeMaskOf(button);
    // The tag is not looked up again: addBuyPopup() copied it from the stock entry into reward_.
    const std::string number = reward_.get("tag").asString();
    // Must come before showTab() below, which drops owned dresses from the stock.
    player->clothesArray.push_back(number);
    if (button->tag() == kWearNow) {
        const std::string worn = player->nowDressingDict.get("nowDressing").asString();
        eng::Dictionary oldReward;
        // With nothing on, or the default dress, there is no earlier reward and oldReward stays
        // empty; it also does when the worn dress has no reward in her age group's table.
        if (!worn.empty() && worn != ClothesTables::kDefaultDress) {
            std::string oldID = ClothesTables::rewardOf(ClothesTables::ageGroupClothes(player->getAgeGroup()), worn);
            if (!oldID.empty()) oldReward = gameManager->getRewardDicByRewardID(oldID);
        }
        player->wearBoughtClothes(number, reward_, oldReward, attributeNames_);
    }
    // The order matters: this removes the dress from clothes_, the next line stores the shortened
    // list with the player, and only then is the profile saved.
    showTab(kTabClothes);
    player->storeDict.set("clothes", eng::Value(clothes_));
    if (player->storeOrigin != 1) player->saveProfile(0);
}

// ---------------------------------------------------------------- pop-ups

eng::Sprite* StoreLayer::addPopup(const std::string& picture, eng::RefPtr<MaskLayer>* maskOut) {
    auto mask = MaskLayer::createWithPriority(-128);
    addChild(mask, kPopupDepth);
    auto popup = eng::Sprite::create(picture);
    eng::Size win = eng::Director::instance().winSize();
    popup->setPosition(win.width / 2, win.height / 2);
    popIn(popup.get());
    mask->addChild(popup);
    // Handed out only where the caller removes the mask itself; the other pop-ups are found again
    // from the button pressed.
    if (maskOut) *maskOut = mask;
    // One close button at a time: the pop-up's own, not the page's beside it.
    if (pageClose_) pageClose_->setVisible(false);
    // The mask owns the sprite, so the plain pointer serves for filling the pop-up and should not
    // be kept beyond that.
    return popup.get();
}

void StoreLayer::removeMaskOf(eng::Node* node) {
    // Climbs from the pressed button to the nearest mask, so handlers need not know which pop-up
    // they belong to.
    for (eng::Node* n = node; n; n = n->parent()) {
        if (dynamic_cast<MaskLayer*>(n)) {
            n->removeFromParent();
            // The removal may free n, so the loop must not go on to ask for its parent.
            break;
        }
    }
    // The page's close button returns only when no other mask is left on this layer.
    bool popupLeft = false;
    for (const auto& child : children()) popupLeft = popupLeft || dynamic_cast<MaskLayer*>(child.get()) != nullptr;
    if (pageClose_ && !popupLeft) pageClose_->setVisible(true);
}

void StoreLayer::addBuyPopup(int rewardID) {
    reward_ = gameManager->getRewardDicByRewardID(std::to_string(rewardID));
    eng::Sprite* popup = addPopup("bg_shopup.png", &buyMask_);
    const float r = static_cast<float>(KivStatic::r());

    auto close = button("button_close.png", this, &StoreLayer::onCloseBuyMenu);
    close->setTag(1);
    close->setPosition(KivStatic::sprs(272, 252));
    auto buy = button("button_buy_coin.png", this, &StoreLayer::onGoldPay);
    buy->setTag(rewardID);
    buy->setPosition(KivStatic::sprs(150, 50));
    buy->addChild(label(std::to_string(std::abs(intOf(reward_.get(kGold)))), kBoldFont, 19 * r, kBrown,
                        KivStatic::sprs(90, 26)),
                  2);
    popup->addChild(eng::Menu::create({close, buy}), 2);

    popup->addChild(label(KivUtils::m_replace(reward_.get("name").asString(), " ", "/"), kBoldFont, 24 * r, kGreen,
                          KivStatic::sprs(30, 188), {0, 0.5f}),
                    1);
    // The reward itself does not tell the picture number, so the open tab's stock is searched for
    // the entry with this ID; the first match is used.
    for (const eng::Value& entryValue : stockOf(tab_)) {
        const eng::Dictionary& entry = entryValue.asDictionary();
        if (intOf(entry.get("reward")) != rewardID) continue;
        // Kept for onClothesSuccess(), which needs the dress number after this pop-up is gone.
        reward_.set("tag", eng::Value(entry.get("tag").asString()));
        auto picture = eng::Sprite::create(articlePicture(rewardID, entry.get("tag").asString()));
        picture->setPosition(KivStatic::sprs(70, 122));
        popup->addChild(picture, 1);
        break;
    }
    int n = 0;
    for (const auto& [key, name] : attributeNames_) {
        int value = 0;
        // Gold is left out of the list, as the price already stands on the buy button.
        if (key == kGold || !changeOf(reward_, key, &value)) continue;
        // n counts only the lines shown, so skipped attributes leave no gap: the first line is at
        // 290, the second at 262.
        popup->addChild(label(effectLine(name.asString(), value), kBoldFont, 26, kBrown,
                              {220, 290.0f - 28.0f * static_cast<float>(n)}, {0, 0.5f}),
                        1);
        ++n;
    }
}

void StoreLayer::addRefusalPopup() {
    eng::Sprite* popup = addPopup("bg_popup1.png", nullptr);
    const float r = static_cast<float>(KivStatic::r());
    auto alarm = eng::Sprite::create("img_alarm.png");
    alarm->setPosition(KivStatic::sprs(60, 145));
    popup->addChild(alarm, 1);
    auto text = eng::TextLabel::create(Strings::get("store.tooPoor"), kBoldFont, 20 * r, {140 * r, 100 * r},
                                       eng::HAlign::Left, eng::VAlign::Center);
    text->setColor(kAlarmBrown);
    text->setPosition(KivStatic::sprs(180, 130));
    popup->addChild(text, 1);
    auto ok = button("button_gotta.png", this, &StoreLayer::onCloseNoMoneyBg);
    ok->setPosition(KivStatic::sprs(120, 43));
    popup->addChild(eng::Menu::create({ok}), 2);
}

void StoreLayer::addResultPopup() {
    eng::Sprite* popup = addPopup("bg_popup1.png", nullptr);
    const float r = static_cast<float>(KivStatic::r());
    popup->addChild(label(Strings::get("store.bought"), kBoldFont, 23 * r, kBrown, KivStatic::sprs(33, 162), {0, 0.5f}), 1);
    // IDs above the goods range are dresses. They get two buttons that share one handler, which
    // tells them apart by tag.
    if (intOf(reward_.get("rewardID")) > kLastGoodsReward) {
        auto text = eng::TextLabel::create(Strings::get("store.wearNow"), kBoldFont, 15 * r, {}, eng::HAlign::Left,
                                           eng::VAlign::Center);
        text->setColor(kOlive);
        text->setPosition(KivStatic::sprs(115, 120));
        popup->addChild(text, 1);
        auto wardrobe = button("button_buy_wardrobe.png", this, &StoreLayer::onClothesSuccess);
        wardrobe->setTag(kToWardrobe);
        wardrobe->setPosition(KivStatic::sprs(67, 40));
        auto wear = button("button_buy_now.png", this, &StoreLayer::onClothesSuccess);
        wear->setTag(kWearNow);
        wear->setPosition(KivStatic::sprs(175, 40));
        popup->addChild(eng::Menu::create({wardrobe, wear}), 2);
        // Leaves before changeAtt(): the gold is already gone, but the dress becomes hers only
        // when one of the two buttons is pressed.
        return;
    }
    auto confirm = button("button_confirmbig.png", this, &StoreLayer::onConfirm);
    confirm->setPosition(KivStatic::sprs(120, 40));
    popup->addChild(eng::Menu::create({confirm}), 2);
    // Food and goods take effect as the pop-up opens; the confirm button merely closes it.
    changeAtt();
    int i = 0;
    for (const auto& [key, name] : attributeNames_) {
        int value = 0;
        if (!changeOf(reward_, key, &value)) continue;
        popup->addChild(label(effectLine(name.asString(), value), kFont, 17 * r, kBrown,
                              KivStatic::sprs(70, 132 - 23 * i), {0, 0.5f}),
                        1);
        ++i;
    }
}

void StoreLayer::onCloseBuyMenu(eng::MenuItem* button) {
    gameManager->playEffect(2);
    removeMaskOf(button);
    // Lets go of the closed mask, so the member holds one only while the buy pop-up is open.
    buyMask_ = nullptr;
}

void StoreLayer::onConfirm(eng::MenuItem* button) {
    gameManager->playEffect(2);
    removeMaskOf(button);
}

void StoreLayer::onCloseNoMoneyBg(eng::MenuItem* button) {
    gameManager->playEffect(2);
    // Switched off before the mask goes, so a second tap cannot run the handler again.
    if (auto* menu = dynamic_cast<eng::Menu*>(button->parent())) menu->setEnabled(false);
    removeMaskOf(button);
}

// ---------------------------------------------------------------- leaving

void StoreLayer::onBackToMain(eng::MenuItem* button) {
    gameManager->playEffect(2);
    if (auto* menu = dynamic_cast<eng::Menu*>(button->parent())) menu->setEnabled(false);
    eng::Director& director = eng::Director::instance();
    if (player->storeOrigin == 1) {
        // Reset on the way out, so that the next visit counts as an ordinary one, with a kept
        // stock and a save after each purchase.
        player->storeOrigin = 0;
        // Spending is judged by the gold alone: entering with 300 and leaving with 250 picks
        // kEventBought, an unchanged sum the other event.
        director.replaceScene(EventLayer::sceneWithID(player->gold != goldOnEntry_ ? kEventBought : kEventNothingBought));
        // The event is popped when it ends, back to the execution screen that pushed it.
        gameManager->afterEventTarget = 5;
        return;
    }
    director.replaceScene(LoadingLayer::sceneWithTargetScene(kTargetMain));
}
