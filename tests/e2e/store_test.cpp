// The store driven through taps on a new game: buying food, goods and clothes, the refusal, the
// stock of the month (what it offers and how it is kept), tasks 4 and 5, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "EventLayer.h"
#include "LoadingLayer.h"
#include "ScreenTest.h"
#include "StoreLayer.h"
#include "WardrobeLayer.h"
#include "eng/PropertyList.h"
#include "eng/Scene.h"

namespace {

// Plays the store against a known or freshly drawn stock and compares the page, the pop-ups, the
// player record and the saved values. A test opens the store, usually puts in its own stock of tag
// and reward pairs, which opens the page again, then buys through the article button and the coin
// button. Helpers look nodes and layers up anew each time, because scenes are replaced along the
// way. A second fixture places the store above another scene, where closing it plays an event and
// then returns to that scene. Numbers in the stock and in the attributes are kept as text.
eng::Value entry(const std::string& tag, const std::string& reward) {
    return eng::Value(eng::Dictionary{{"tag", eng::Value(tag)}, {"reward", eng::Value(reward)}});
}

class StoreTest : public ScreenTest {
protected:
    // Looked up on every call, since a pointer kept from before a replaced scene would be stale.
    // Null when the running scene is not the store.
    StoreLayer* store() const { return layerOf<StoreLayer>(eng::Director::instance().runningScene()); }

    template <class T>
    static T* layerOf(eng::Scene* scene) {
        if (!scene) return nullptr;
        // Only direct children are searched, and the first layer of the type wins.
        for (const auto& child : scene->children())
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        return nullptr;
    }

    // This month's stock as given, then the store opened again (as from home) so that it shows it.
    void stockWith(eng::Value::Array foods, eng::Value::Array things, eng::Value::Array clothes) {
        // The stock is dated with the player's own year and month; with another month the store
        // would draw a new stock on opening and discard this one.
        player->storeDict.set("storeYear", eng::Value(std::to_string(player->years)));
        player->storeDict.set("storeMonth", eng::Value(std::to_string(player->months)));
        player->storeDict.set("foods", eng::Value(std::move(foods)));
        player->storeDict.set("things", eng::Value(std::move(things)));
        player->storeDict.set("clothes", eng::Value(std::move(clothes)));
        // A page that is already open does not show the new stock, so the scene is built again,
        // and one frame lets it take over.
        eng::Director::instance().replaceScene(StoreLayer::scene());
        driver.stepFrames(1);
    }

    // A reward row of the table changed for one test.
    void setRewardField(const std::string& rewardID, const std::string& column, const std::string& value) {
        eng::Dictionary* row = manager->rewardTable.find(rewardID)->dictionaryOrNull();
        ASSERT_NE(row, nullptr) << rewardID;
        // The row itself is changed, not a copy. Call this before the article is tapped, because
        // the pop-up lists the row's effects.
        row->set(column, eng::Value(value));
    }

    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        driver.tap(eng::SceneDriver::worldCenter(*node));
        driver.stepSeconds(0.5);  // pop-ups pop in over 0.4 s
    }
    void tapTab(int tab) {
        // Tabs count from 1 and the array from 0, so the tab has to be 1, 2 or 3.
        const char* pictures[] = {"button_shop_food.png", "button_shop_commodity.png", "button_shop_cloth.png"};
        ASSERT_TRUE(tapPicture(pictures[tab - 1]));
        driver.stepSeconds(0.3);
    }
    // The article button of a reward on the page (tagged with its reward ID).
    eng::Node* article(int rewardID) const {
        // Both the tag and the visibility must match, so an article that is not in view gives
        // null. The null is caught by the assertion in tapNode.
        for (eng::Node* node : driver.findAllByPicture("button_itembg1.png"))
            if (node->tag() == rewardID && driver.visibleInScene(*node)) return node;
        return nullptr;
    }
    size_t articleButtons() const {
        size_t n = 0;
        // The card's own children can carry the same picture, so counting only menu items keeps
        // one card from being counted twice.
        for (eng::Node* node : driver.findAllByPicture("button_itembg1.png"))
            if (dynamic_cast<eng::MenuItem*>(node) && driver.visibleInScene(*node)) ++n;
        return n;
    }
    // Taps the article to open the pop-up, then its coin button. It does not look at the outcome,
    // so it serves refused purchases too, and the caller has to dismiss whatever pop-up follows.
    void buy(int rewardID) {
        tapNode(article(rewardID));
        ASSERT_TRUE(tapPicture("button_buy_coin.png"));
        driver.stepSeconds(0.5);
    }
    bool shows(const std::string& text) const {
        eng::Node* node = driver.findByText(text);
        // A node can hold the text and still be out of view, so finding it is not enough.
        return node && driver.visibleInScene(*node);
    }
    // The text is parsed as a number, so "0.000000" and "0" compare equal. An empty or missing
    // value would make stod throw.
    double attribute(const std::string& key) const { return std::stod(player->dataDict.get(key).asString()); }
};

// The texts drawn on a node and everything under it.
void textsUnder(const eng::Node& node, std::vector<const eng::Node*>& out) {
    // Goes down depth first and leaves out the node it starts from. The collected pointers are
    // borrowed and hold only as long as the page stands.
    for (const auto& child : node.children()) {
        if (!child->text().empty()) out.push_back(child.get());
        textsUnder(*child, out);
    }
}

eng::Rect onScreen(const eng::Node& node) {
    // Two opposite corners are converted, then min and abs put them in order, so a node with a
    // negative scale still gives a rectangle with positive sides.
    eng::Vec2 a = node.convertToWorldSpace({0, 0});
    eng::Vec2 b = node.convertToWorldSpace({node.contentSize().width, node.contentSize().height});
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

TEST_F(StoreTest, EveryCardShowsItsPriceAndItsNameOnOneLineInsideIt) {
    // What the shipped reward.csv gives each card of a new game: its price (the gold the row takes)
    // and its name on one line (the row writes "Warm/Milk").
    const std::map<int, std::pair<std::string, std::string>> cards = {
        {401, {"40", "Warm Milk"}},      {402, {"80", "Honey Bread"}},     {403, {"80", "Apple Pie"}},
        {404, {"300", "Birthday Cake"}}, {405, {"150", "Herb Tea"}},       {407, {"200", "Roast Chicken"}},
        {410, {"250", "Sage Cookies"}},  {414, {"500", "Math Primer"}},    {418, {"700", "Etiquette Book"}},
        {420, {"600", "Paint Set"}},     {421, {"350", "Teddy Bear"}},     {422, {"800", "Dumbbells"}},
        {424, {"1200", "Perfume"}},      {427, {"2000", "Crystal Orb"}},   {429, {"2500", "Jewel Box"}},
        {431, {"300", "Dice"}},          {436, {"560", "Berry Pinafore"}}, {439, {"620", "Garden Smock"}},
        {444, {"740", "Picnic Dress"}},  {446, {"740", "Star Pyjamas"}},   {454, {"920", "Snow Coat"}},
        {455, {"980", "Ballet Tutu"}},
    };
    open("store");
    for (int tab : {1, 2, 3}) {
        // The traces add the tab and the reward to a failure message, which would otherwise not
        // tell which card failed.
        SCOPED_TRACE(tab);
        tapTab(tab);
        ASSERT_FALSE(store()->listedRewards().empty());
        for (int rewardID : store()->listedRewards()) {
            SCOPED_TRACE(rewardID);
            eng::Node* card = article(rewardID);
            ASSERT_NE(card, nullptr);
            const auto expected = cards.find(rewardID);
            // A card outside the table stops the test here, because the lines below read its
            // expected price and name.
            ASSERT_NE(expected, cards.end()) << "a card the shipped data does not list";
            const auto& [price, name] = expected->second;
            std::vector<const eng::Node*> texts;
            textsUnder(*card, texts);
            std::vector<std::string> shown;
            for (const eng::Node* t : texts) shown.push_back(t->text());
            // The price and the name must each be the whole text of one label. A name still
            // written "Warm/Milk", or spread over two labels, is not found.
            EXPECT_NE(std::find(shown.begin(), shown.end(), price), shown.end()) << testing::PrintToString(shown);
            EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << testing::PrintToString(shown);
            const eng::Rect box = onScreen(*card);
            for (const eng::Node* t : texts) {
                const eng::Rect r = onScreen(*t);
                // Texts keep a margin of 4 points from both sides of the card.
                EXPECT_GE(r.minX(), box.minX() + 4) << t->text();
                EXPECT_LE(r.maxX(), box.maxX() - 4) << t->text();
            }
            // The article's picture (a dress on her figure too) stays above its name.
            float nameTop = box.minY();
            // The upper edge of the name is the line the picture may not cross. Until the name is
            // found, the bottom of the card stands in for it.
            for (const eng::Node* t : texts)
                if (t->text() == name) nameTop = onScreen(*t).maxY();
            for (const auto& child : card->children()) {
                if (child->pictureName().empty() || child->pictureName() == "button_itembg1.png" ||
                    !child->text().empty())
                    continue;
                if (child->zOrder() != 1) continue;  // the picture sits under the words
                // One point of overlap is allowed for rounding.
                EXPECT_GE(onScreen(*child).minY(), nameTop - 1) << child->pictureName();
            }
        }
    }
}

TEST_F(StoreTest, TheBuyPopUpHasOneCloseButton) {
    open("store");
    ASSERT_FALSE(store()->listedRewards().empty());
    // Counts the close buttons a player could see and tap: menu items in view, not the picture
    // nodes inside them.
    auto visibleCloses = [&] {
        int n = 0;
        for (eng::Node* node : driver.findAllByPicture("button_close.png"))
            n += dynamic_cast<eng::MenuItem*>(node) && driver.visibleInScene(*node) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(visibleCloses(), 1);
    tapNode(article(store()->listedRewards().front()));
    // Still one while the pop-up is open, so the page's own button has to be out of sight then.
    EXPECT_EQ(visibleCloses(), 1);
    ASSERT_TRUE(tapPicture("button_close.png"));
    // The pop-up is looked for only after a frame has passed since the tap.
    driver.stepFrames(1);
    EXPECT_EQ(driver.findByPicture("button_buy_coin.png"), nullptr);
    EXPECT_EQ(visibleCloses(), 1) << "the page's own close is back";
}

TEST_F(StoreTest, GoldExactlyThePriceBuysAndLeavesNothingOneLessIsRefused) {
    ASSERT_TRUE(open("store"));
    stockWith({entry("2", "402")}, {}, {});  // Honey Bread, 80 gold
    // One below the price of 80. The gold is set on the player after the page is built, so the
    // purchase has to check the current amount.
    player->gold = 79;
    buy(402);
    EXPECT_TRUE(shows("Sorry~ \n You do not \n have enough coins"));
    EXPECT_EQ(player->gold, 79);
    // The comparison is made on text, so even rewriting the same number in another form would
    // fail.
    EXPECT_EQ(player->dataDict.get("tired").asString(), "0.000000");  // a new game's text, untouched
    // The refusal has to be dismissed before the article can be tapped again.
    ASSERT_TRUE(tapPicture("button_gotta.png"));
    driver.stepFrames(1);
    EXPECT_FALSE(shows("Sorry~ \n You do not \n have enough coins"));

    player->gold = 80;
    // Gives the bread one known effect, so that the pop-up and the attribute can be checked
    // against the same number.
    setRewardField("402", "tired", "2");
    buy(402);
    EXPECT_TRUE(shows("Purchased!"));
    // 80 less the price of 80 leaves 0, which shows that the price itself is enough.
    EXPECT_EQ(player->gold, 0);
    EXPECT_EQ(store()->goldLabel()->text(), "0");
    EXPECT_TRUE(shows("Fatigue: +2"));
    EXPECT_TRUE(shows("Gold: -80"));
    EXPECT_DOUBLE_EQ(attribute("tired"), 2);
    // Food stays in stock and the purchase is saved at once.
    ASSERT_TRUE(tapPicture("button_confirmbig.png"));
    driver.stepFrames(1);
    EXPECT_NE(article(402), nullptr);
    EXPECT_EQ(eng::KeyValueStore::instance().getInt("gold"), 0);
}

TEST_F(StoreTest, AZeroRewardValueIsNeitherListedNorAppliedAndFoodStaysWithinTheRange) {
    ASSERT_TRUE(open("store"));
    // One effect runs over the top, one under the bottom and one is zero: 995 + 10 ends at 999, 3
    // - 5 ends at 0, and brains is left alone.
    setRewardField("401", "physical_power", "10");
    setRewardField("401", "tired", "-5");
    setRewardField("401", "brains", "0");
    stockWith({entry("1", "401")}, {}, {});
    player->dataDict.set("physical_power", eng::Value("995"));
    player->dataDict.set("tired", eng::Value("3"));
    player->dataDict.set("brains", eng::Value("50"));

    // The article is tapped directly instead of through buy, so that the list of effects can be
    // read before the purchase.
    tapNode(article(401));
    EXPECT_TRUE(shows("Stamina: +10"));
    EXPECT_TRUE(shows("Fatigue: -5"));
    EXPECT_EQ(driver.findTextContaining("Intellect"), nullptr);
    ASSERT_TRUE(tapPicture("button_buy_coin.png"));
    driver.stepSeconds(0.5);
    EXPECT_DOUBLE_EQ(attribute("physical_power"), 999);
    EXPECT_DOUBLE_EQ(attribute("tired"), 0);
    // Compared as text: a zero added to the attribute could have rewritten "50" as "50.000000".
    EXPECT_EQ(player->dataDict.get("brains").asString(), "50");
    EXPECT_EQ(driver.findTextContaining("Intellect"), nullptr);
}

TEST_F(StoreTest, BirthdayCakeMarksTaskFiveAndTheNeverSoldGoodsAreNotListed) {
    ASSERT_TRUE(open("store"));
    // Reward 423 is put between two goods that are sold, so leaving it out must not disturb its
    // neighbours or their order.
    stockWith({entry("4", "404")}, {entry("1", "413"), entry("10", "423"), entry("2", "414")}, {});
    buy(404);
    // Buying the cake sets task 5 and nothing else; task 4 belongs to wearing new clothes and
    // stays "0".
    EXPECT_EQ(player->_TaskDic.get("5").asString(), "1");
    EXPECT_EQ(player->_TaskDic.get("4").asString(), "0");
    // The result pop-up is confirmed first, so that the tabs can be tapped.
    ASSERT_TRUE(tapPicture("button_confirmbig.png"));
    tapTab(StoreLayer::kTabGoods);
    EXPECT_EQ(store()->listedRewards(), (std::vector<int>{413, 414}));
    // The number of buttons is checked besides the list, as a reward left out of the list might
    // still have a card on the page.
    EXPECT_EQ(articleButtons(), 2u);
}

TEST_F(StoreTest, WearingNewClothesMovesEachAttributeByTheDifferenceOnly) {
    ASSERT_TRUE(open("store"));
    // She wears clothes 1 (Intellect +3, Morals +2); clothes 2 give Intellect +4, Morals +2.
    player->nowDressingDict.set("nowDressing", eng::Value("1"));
    // Starting at 999 shows the missing limit: 999 + (4 - 3) gives 1000. Morality moves by 2 - 2
    // and stays at 64.
    player->dataDict.set("brains", eng::Value("999"));
    player->dataDict.set("morality", eng::Value("64"));
    stockWith({}, {}, {entry("2", "433"), entry("3", "434")});
    tapTab(StoreLayer::kTabClothes);
    buy(433);
    EXPECT_TRUE(shows("Purchased!"));
    // The purchase is already complete at this point; this button only decides that the clothes
    // are put on now.
    ASSERT_TRUE(tapPicture("button_buy_now.png"));
    driver.stepSeconds(0.3);
    EXPECT_DOUBLE_EQ(attribute("brains"), 1000);  // wearing is not limited
    EXPECT_DOUBLE_EQ(attribute("morality"), 64);
    // Only attributes that really moved are listed, with the difference as text. Morality has a
    // difference of 0 and is missing.
    EXPECT_EQ(player->changeDisplayDict, (eng::Dictionary{{"brains", eng::Value("1")}}));
    EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), "2");
    EXPECT_EQ(player->_TaskDic.get("4").asString(), "1");
    EXPECT_EQ(player->clothesArray.back(), "2");
    // The bought clothes leave the stock, on the page and in what is kept.
    EXPECT_EQ(store()->listedRewards(), (std::vector<int>{434}));
    EXPECT_EQ(player->storeDict.get("clothes").asArray().size(), 1u);
    // A second player is built from the same store, so it sees only what was saved and not what
    // the first one holds in memory.
    auto saved = eng::make<Player>(eng::KeyValueStore::instance());
    EXPECT_EQ(saved->clothesArray.back(), "2");

    // The same bonus again changes nothing and shows nothing.
    setRewardField("434", "brains", "4");
    setRewardField("434", "morality", "2");
    setRewardField("434", "feel", "");
    setRewardField("434", "thoughtfulness", "");
    buy(434);
    ASSERT_TRUE(tapPicture("button_buy_now.png"));
    driver.stepSeconds(0.3);
    EXPECT_DOUBLE_EQ(attribute("brains"), 1000);
    // The earlier entry for brains has to be gone too; a change list left over from the last
    // dressing would show a gain that did not happen.
    EXPECT_TRUE(player->changeDisplayDict.empty());
    EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), "3");
    EXPECT_TRUE(store()->listedRewards().empty());
}

TEST_F(StoreTest, ClothesForTheWardrobeAreOwnedButNotWorn) {
    ASSERT_TRUE(open("store"));
    stockWith({}, {}, {entry("5", "436")});
    // Kept before the purchase, so the check needs only the price of 560 and not the gold a new
    // game starts with.
    const int gold = player->gold;
    tapTab(StoreLayer::kTabClothes);
    buy(436);
    ASSERT_TRUE(tapPicture("button_buy_wardrobe.png"));
    driver.stepSeconds(0.3);
    EXPECT_EQ(player->gold, gold - 560);
    EXPECT_EQ(player->clothesArray.back(), "5");
    // She still wears what she wore before, so no bonus reaches the attributes, feel among them.
    EXPECT_EQ(player->nowDressingDict.get("nowDressing").asString(), "0");
    EXPECT_TRUE(player->changeDisplayDict.empty());
    EXPECT_EQ(player->dataDict.get("feel").asString(), "0.000000");
}

TEST_F(StoreTest, TheClothesTabListsWhatIsLeftOfHerAgeGroup) {
    // Every clothes of age group 1 owned but three: the new stock holds those three.
    eng::Dictionary group1 = eng::PropertyList::readDictionary("Clothes.plist").get("clothes_1").asDictionary();
    std::vector<std::string> keys = group1.keys();
    // A month offers six clothes at most. With more than six in the group, a list of just three
    // can only come from leaving out what she owns.
    ASSERT_GT(keys.size(), 6u);
    player->clothesArray = {"0", "1", "4"};
    // The first three keys are left out. This happens before the store opens, because the stock is
    // drawn then.
    player->clothesArray.insert(player->clothesArray.end(), keys.begin() + 3, keys.end());
    ASSERT_TRUE(open("store"));
    tapTab(StoreLayer::kTabClothes);
    // Sets are compared because the order of a drawn stock is not fixed.
    std::set<int> left;
    for (int reward : store()->listedRewards()) left.insert(reward);
    std::set<int> expected;
    // The property list maps the number of the clothes to a reward ID, and the page lists reward
    // IDs.
    for (size_t i = 0; i < 3; ++i) expected.insert(std::stoi(group1.get(keys[i]).asString()));
    EXPECT_EQ(left, expected);

    // Everything owned: the tab is empty.
    player->clothesArray.insert(player->clothesArray.end(), keys.begin(), keys.begin() + 3);
    // The month moves on so that a new stock is drawn; within the same month the kept one would be
    // shown again.
    player->months += 1;
    eng::Director::instance().replaceScene(StoreLayer::scene());
    driver.stepFrames(1);
    tapTab(StoreLayer::kTabClothes);
    EXPECT_TRUE(store()->listedRewards().empty());
    EXPECT_EQ(articleButtons(), 0u);
}

TEST_F(StoreTest, EachMonthHasANewStockWithoutRepeatsThatIsKeptAcrossLeavingAndSaving) {
    ASSERT_TRUE(open("store"));
    for (int month = 1; month <= 12; ++month) {
        player->months = month;
        eng::Director::instance().replaceScene(StoreLayer::scene());
        driver.stepFrames(1);
        EXPECT_EQ(player->storeDict.get("storeMonth").asString(), std::to_string(month));
        // The smallest and largest number of articles for each list; clothes come in exactly six
        // while enough are left to own.
        const std::pair<const char*, std::pair<size_t, size_t>> lists[] = {
            {"foods", {6, 9}}, {"things", {6, 9}}, {"clothes", {6, 6}}};
        for (const auto& [list, bounds] : lists) {
            const eng::Value::Array& stock = player->storeDict.get(list).asArray();
            EXPECT_GE(stock.size(), bounds.first) << list;
            EXPECT_LE(stock.size(), bounds.second) << list;
            // A set drops duplicates, so a repeated tag makes it smaller than the stock.
            std::set<std::string> tags;
            for (const eng::Value& e : stock) tags.insert(e.asDictionary().get("tag").asString());
            EXPECT_EQ(tags.size(), stock.size()) << list << " repeats an article in month " << month;
        }
    }
    // A copy, because the player's own stock is emptied further down. It belongs to month 12,
    // where the loop ended.
    const eng::Dictionary stock = player->storeDict;
    // Leaving for home, saving, loading and coming back in the same month shows the same stock.
    ASSERT_TRUE(tapPicture("button_close.png"));
    auto* loading = layerOf<LoadingLayer>(eng::Director::instance().runningScene());
    ASSERT_NE(loading, nullptr);
    // Closing an ordinary visit goes through the loading screen on its way home.
    EXPECT_EQ(loading->target(), kTargetMain);
    player->saveProfile(0);
    // Emptied so that only the saved profile can bring the stock back.
    player->storeDict = eng::Dictionary();
    player->loadModelProfile(0);
    eng::Director::instance().replaceScene(StoreLayer::scene());
    driver.stepFrames(1);
    EXPECT_EQ(player->storeDict, stock);
    std::vector<int> shown;
    for (const eng::Value& e : stock.get("foods").asArray()) shown.push_back(std::stoi(e.asDictionary().get("reward").asString()));
    // The store opens on the food tab, and the page keeps the order of the stock.
    EXPECT_EQ(store()->listedRewards(), shown);
}

// Closing the store must lead back to the scene below it, so this fixture keeps that scene and
// compares it by address.
class StoreEventVisitTest : public StoreTest {
protected:
    // The execution screen stands beneath, as when an event there opened the store.
    void openDuringAnEvent() {
        eng::Director& director = eng::Director::instance();
        beneath = eng::Scene::create();
        director.runWithScene(beneath);
        OpenRequest request;
        request.name = "store";
        // This option marks the visit as coming from an event, which changes how the store closes.
        request.options = {{"store-origin", "1"}};
        eng::RefPtr<eng::Scene> scene = ScreenOpeners::instance().open(request);
        ASSERT_TRUE(scene);
        // Pushed, not replaced, so that the scene beneath stays on the stack to return to.
        director.pushScene(scene);
        driver.stepFrames(1);
        ASSERT_NE(store(), nullptr);
    }
    // Plays the closing event through to its end, tapping whenever it waits.
    int playClosingEvent() {
        auto* event = layerOf<EventLayer>(eng::Director::instance().runningScene());
        if (!event) return 0;
        // Read before the event plays on, because the layer is gone once its scene is left.
        const int id = event->eventID();
        // At most 400 rounds of half a second. An event that gets stuck ends the loop, and the
        // caller's check of the running scene then fails instead of the test hanging.
        for (int i = 0; i < 400 && eng::Director::instance().runningScene() != beneath.get(); ++i) {
            // Looked up in each round, since the running scene can change between two taps.
            auto* now = layerOf<EventLayer>(eng::Director::instance().runningScene());
            eng::Node* target = now ? now->tapTarget(0) : nullptr;
            if (target && driver.visibleInScene(*target)) driver.tap(eng::SceneDriver::worldCenter(*target));
            driver.stepSeconds(0.5);
        }
        return id;
    }
    eng::RefPtr<eng::Scene> beneath;
};

TEST_F(StoreEventVisitTest, ClosedWithoutBuyingPlaysTheNothingBoughtEventAndReturns) {
    openDuringAnEvent();
    // Copied for the comparison with the second visit, which changes the player's stock.
    const eng::Dictionary firstVisit = player->storeDict;
    ASSERT_TRUE(tapPicture("button_close.png"));
    driver.stepFrames(1);
    // Closing clears the origin, so a later visit counts as an ordinary one unless it is set
    // again.
    EXPECT_EQ(player->storeOrigin, 0);
    EXPECT_EQ(manager->afterEventTarget, 5);
    EXPECT_EQ(playClosingEvent(), StoreLayer::kEventNothingBought);
    EXPECT_EQ(eng::Director::instance().runningScene(), beneath.get());

    // Another event visit in the same month draws a fresh stock.
    player->storeOrigin = 1;
    eng::Director::instance().pushScene(StoreLayer::scene());
    driver.stepFrames(1);
    EXPECT_EQ(player->storeDict.get("storeMonth"), firstVisit.get("storeMonth"));
    // An ordinary visit would have kept the stock of the month; one that comes from an event does
    // not.
    EXPECT_NE(player->storeDict, firstVisit);
}

TEST_F(StoreEventVisitTest, APurchasePlaysTheBoughtEventAndIsNotSavedYet) {
    // As the execution screen opens it: an event of its own pushed over it, then the routing table.
    ScreenOpeners::prepareNewGame();
    beneath = eng::Scene::create();
    eng::Director::instance().runWithScene(beneath);
    player->storeOrigin = 1;
    // This value sends the event on to the store when it ends, so it has to be set before the
    // event starts.
    manager->afterEventTarget = 4;
    eng::Director::instance().pushScene(EventLayer::sceneWithID(2012));
    // Plays until the store appears, with the same bound on the rounds as the closing event.
    for (int i = 0; i < 400 && !store(); ++i) {
        auto* event = layerOf<EventLayer>(eng::Director::instance().runningScene());
        eng::Node* target = event ? event->tapTarget(0) : nullptr;
        if (target && driver.visibleInScene(*target)) driver.tap(eng::SceneDriver::worldCenter(*target));
        driver.stepSeconds(0.5);
    }
    ASSERT_NE(store(), nullptr);
    EXPECT_EQ(player->storeOrigin, 1);
    // The stock is drawn, so the article is taken from the page instead of being named.
    const int first = store()->listedRewards().front();
    buy(first);
    EXPECT_TRUE(shows("Purchased!"));
    ASSERT_TRUE(tapPicture("button_confirmbig.png"));
    driver.stepFrames(1);
    // An ordinary purchase is saved at once; here slot 0 must still be without a profile.
    EXPECT_FALSE(eng::KeyValueStore::instance().contains("years_0"));  // saved with the month's end
    ASSERT_TRUE(tapPicture("button_close.png"));
    driver.stepFrames(1);
    // The event differs from the one played after a visit without a purchase, so the store has to
    // remember that something was bought.
    EXPECT_EQ(playClosingEvent(), StoreLayer::kEventBought);
    EXPECT_EQ(eng::Director::instance().runningScene(), beneath.get());
}

}  // namespace

namespace {

TEST_F(StoreTest, TheLoadingScreenOpensTheStoreAndTheWardrobe) {
    ASSERT_TRUE(open("store"));
    eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(kTargetWardrobe));
    // The loading screen needs a few frames before it gives way to its target.
    driver.stepFrames(3);
    EXPECT_NE(layerOf<WardrobeLayer>(eng::Director::instance().runningScene()), nullptr);
    eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(kTargetStore));
    driver.stepFrames(3);
    EXPECT_NE(store(), nullptr);
    // Reached through the loading screen, the store counts as an ordinary visit.
    EXPECT_EQ(player->storeOrigin, 0);
}

}  // namespace
