// The witch's mystical store driven through taps: reached from the alley's stroll through 2013,
// paying (the price exactly is refused, one gold more buys), attributes limited to 0 .. 999, the
// page rebuilt without the goods, nothing saved by the store, and leaving through 20131.
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "MapLayer.h"
#include "MysticalStoreLayer.h"
#include "OutingFixture.h"
#include "PlaceLayer.h"
#include "eng/DigitLabel.h"
#include "eng/MenuItem.h"
#include "eng/PropertyList.h"

namespace {

class MysticalStoreTest : public OutingFixture {
protected:
    MysticalStoreLayer* openStore(int gold) {
        EXPECT_TRUE(open("mystical"));
        player->gold = gold;
        MysticalStoreLayer* store = find<MysticalStoreLayer>();
        if (store) store->loadUsed();  // the gold label shows the gold set here
        return store;
    }

    // Taps the goods with that picture on the page, then the buy button once the pop-up is in.
    void buy(const std::string& goodsPicture) {
        ASSERT_TRUE(tapPicture(goodsPicture)) << goodsPicture;
        driver.stepSeconds(0.5);
        ASSERT_TRUE(tapPicture("button_buy_coin.png"));
        driver.stepSeconds(0.5);
    }

    int shown(const std::string& picture) const {
        int n = 0;
        for (eng::Node* node : driver.findAllByPicture(picture)) n += driver.visibleInScene(*node) ? 1 : 0;
        return n;
    }
};

TEST_F(MysticalStoreTest, EveryGoodsCardShowsItsPrice) {
    // The gold each of the shipped goods takes (reward.csv, rows 351 to 359).
    const std::map<int, std::string> prices = {{351, "3000"}, {352, "2500"}, {353, "4000"},
                                               {354, "3500"}, {355, "3000"}, {356, "3000"},
                                               {357, "2000"}, {358, "1500"}, {359, "2800"}};
    ASSERT_NE(openStore(8888), nullptr);
    const eng::Dictionary things = eng::PropertyList::readDictionary("mstore.plist").get("things").asDictionary();
    int cards = 0;
    for (eng::Node* card : driver.findAllByPicture("button_itembg1.png")) {
        if (!dynamic_cast<eng::MenuItem*>(card) || !driver.visibleInScene(*card)) continue;
        ++cards;
        const auto listed = prices.find(card->tag());
        ASSERT_NE(listed, prices.end()) << card->tag() << " is not among the shipped goods";
        const std::string& price = listed->second;
        bool shownOnCard = false;
        std::function<void(const eng::Node&)> walk = [&](const eng::Node& node) {
            for (const auto& child : node.children()) {
                shownOnCard = shownOnCard || child->text() == price;
                walk(*child);
            }
        };
        walk(*card);
        EXPECT_TRUE(shownOnCard) << card->tag() << " costs " << price;
    }
    EXPECT_GT(cards, 0);
    EXPECT_LE(cards, static_cast<int>(things.size()));
}

TEST_F(MysticalStoreTest, TheAlleysStrollLeadsHereThrough2013WhileGoodsAreForSale) {
    ASSERT_TRUE(open("map"));
    // A stroll leads to the witch's door one time in three: walk until it does.
    bool reached = false;
    for (int stroll = 0; stroll < 40 && !reached; ++stroll) {
        player->outingCount = 0;
        eng::Director::instance().replaceScene(MapLayer::scene());
        driver.stepFrames(1);
        ASSERT_TRUE(playEvents());
        ASSERT_TRUE(tapPicture("bg_3_8.png"));
        driver.stepSeconds(0.6);
        ASSERT_TRUE(tapPicture("goaround1.png"));
        ASSERT_TRUE(playEvents());
        reached = find<MysticalStoreLayer>() != nullptr;
        EXPECT_TRUE(reached || find<MapLayer>());
    }
    ASSERT_TRUE(reached);
    EXPECT_TRUE(seen(2013));

    // Everything bought: the stroll no longer knocks at the witch's door.
    for (auto& entry : player->mThingsDic) entry.second = eng::Value("0");
    player->eventArray.erase(std::remove(player->eventArray.begin(), player->eventArray.end(), "2013"),
                             player->eventArray.end());
    for (int stroll = 0; stroll < 12; ++stroll) {
        player->outingCount = 0;
        eng::Director::instance().replaceScene(MapLayer::scene());
        driver.stepFrames(1);
        ASSERT_TRUE(playEvents());
        ASSERT_TRUE(tapPicture("bg_3_8.png"));
        driver.stepSeconds(0.6);
        ASSERT_TRUE(tapPicture("goaround1.png"));
        ASSERT_TRUE(playEvents());
        EXPECT_FALSE(find<MysticalStoreLayer>());
    }
    EXPECT_FALSE(seen(2013));
    EXPECT_TRUE(seen(20132));
}

TEST_F(MysticalStoreTest, ThePriceExactlyIsRefusedAndOneGoldMoreBuysLeavingOne) {
    MysticalStoreLayer* store = openStore(3000);  // the Moonstone costs 3000
    ASSERT_TRUE(store);
    buy("Mthing_1.png");
    EXPECT_EQ(shown("img_alarm.png"), 1);
    EXPECT_EQ(player->gold, 3000);
    EXPECT_EQ(player->mThingsDic.get("1").asString(), "1");
    ASSERT_TRUE(tapPicture("button_gotta.png"));
    EXPECT_EQ(shown("img_alarm.png"), 0);

    player->gold = 3001;
    buy("Mthing_1.png");
    EXPECT_EQ(shown("img_alarm.png"), 0);
    EXPECT_TRUE(shown("button_confirmbig.png") > 0);
    EXPECT_EQ(player->gold, 1);
    EXPECT_EQ(player->mThingsDic.get("1").asString(), "0");
    // The page is rebuilt without the Moonstone and shows the gold left.
    EXPECT_EQ(shown("Mthing_1.png"), 0);
    EXPECT_EQ(shown("Mthing_2.png"), 1);
    EXPECT_EQ(shown("Mthing_9.png"), 1);
    EXPECT_EQ(store->goldLabel()->text(), "1");
    EXPECT_EQ(store->goodsForSale().size(), 8u);
    ASSERT_TRUE(tapPicture("button_confirmbig.png"));
    EXPECT_EQ(shown("button_confirmbig.png"), 0);
    // The store keeps the purchase in the game in memory; only the game's next save writes it.
    EXPECT_FALSE(player->store().contains("mThingsDic_0"));
    EXPECT_FALSE(player->store().contains("name_0"));
}

TEST_F(MysticalStoreTest, AttributesStayWithinNoughtAndNineHundredNinetyNine) {
    ASSERT_TRUE(openStore(20000));
    player->dataDict.set("magic", eng::Value("990.0"));  // the Moonstone adds 25 to 35 magic
    buy("Mthing_1.png");
    EXPECT_DOUBLE_EQ(player->dataDict.get("magic").asDouble(), 999.0);
    ASSERT_TRUE(tapPicture("button_confirmbig.png"));

    player->dataDict.set("sin", eng::Value("5.0"));  // the Angel Feather takes 10 to 15 sin away
    double morality = player->dataDict.get("morality").asDouble();
    buy("Mthing_5.png");
    EXPECT_DOUBLE_EQ(player->dataDict.get("sin").asDouble(), 0.0);
    double raised = player->dataDict.get("morality").asDouble() - morality;
    EXPECT_GE(raised, 25);
    EXPECT_LE(raised, 35);
    EXPECT_EQ(player->gold, 20000 - 3000 - 3000);
}

TEST_F(MysticalStoreTest, ThePopUpShowsTheGoodsItsPriceAndItsEffects) {
    ASSERT_TRUE(openStore(8888));
    ASSERT_TRUE(tapPicture("Mthing_7.png"));  // the Elixir: stamina up, fatigue down, 2000 gold
    driver.stepSeconds(0.5);
    MysticalStoreLayer* store = find<MysticalStoreLayer>();
    ASSERT_TRUE(store);
    EXPECT_TRUE(driver.findByText("Elixir"));
    EXPECT_TRUE(driver.findByText("2000"));
    int stamina = store->chosenReward().get("physical_power").asInt();
    int fatigue = store->chosenReward().get("tired").asInt();
    EXPECT_TRUE(driver.findByText("Stamina: +" + std::to_string(stamina)));
    EXPECT_TRUE(driver.findByText("Fatigue: -" + std::to_string(-fatigue)));
    // Closing the pop-up buys nothing.
    ASSERT_TRUE(tapPicture("button_close.png") && shown("bg_shopup.png") == 1);
    std::vector<eng::Node*> closes = driver.findAllByPicture("button_close.png");
    driver.tap(eng::SceneDriver::worldCenter(*closes.back()));
    EXPECT_EQ(shown("bg_shopup.png"), 0);
    EXPECT_EQ(player->gold, 8888);
    EXPECT_EQ(player->mThingsDic.get("7").asString(), "1");
}

TEST_F(MysticalStoreTest, LeavingPassesThroughTheFarewellOntoANewMapWithTheMusicStopped) {
    ASSERT_TRUE(openStore(100));
    manager->currentMusic = 4;  // the alley's music plays on in the store
    eng::SilentAudio::shared().clearCalls();
    ASSERT_TRUE(tapPicture("button_close.png"));
    EXPECT_TRUE(seen(MysticalStoreLayer::kFarewellEvent));
    ASSERT_TRUE(playEvents());
    ASSERT_TRUE(find<MapLayer>());
    EXPECT_FALSE(find<MysticalStoreLayer>());
    const std::vector<std::string>& calls = eng::SilentAudio::shared().calls();
    auto stop = std::find(calls.begin(), calls.end(), "stopMusic");
    ASSERT_NE(stop, calls.end());
    EXPECT_NE(std::find(stop, calls.end(), "playMusic music/8-music.ogg loop"), calls.end());
    // The store counts as the end of the alley's visit: the map greets the next one.
    EXPECT_EQ(find<MapLayer>()->greetingEvent(), 8405);
}

}  // namespace
