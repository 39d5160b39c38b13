// The month planner driven by taps: the calendar grid of a month, period colours, picking periods,
// categories and items in any order, the next button, illness, locked items and job prices.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ClassSprite.h"
#include "ExecuteLayer.h"
#include "ScheduleLayer.h"
#include "ScreenTest.h"
#include "eng/DigitLabel.h"
#include "eng/MenuItem.h"
#include "eng/MenuItemSprite.h"
#include "eng/PropertyList.h"

namespace {

class PlannerTest : public ScreenTest {
protected:
    ScheduleLayer* planner() const {
        eng::Scene* scene = eng::Director::instance().runningScene();
        return scene && !scene->children().empty() ? dynamic_cast<ScheduleLayer*>(scene->children().front().get())
                                                   : nullptr;
    }

    // Opens the planner on the month given (a new game otherwise).
    ScheduleLayer* openOn(int year, int month) {
        open("planner");
        player->years = year;
        player->months = month;
        eng::Director::instance().replaceScene(ScheduleLayer::scene());
        driver.stepFrames(1);
        return planner();
    }

    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        driver.tap(eng::SceneDriver::worldCenter(*node));
    }

    void tapDay(int day) {
        tapNode(planner()->dayCell(day));
        driver.stepSeconds(0.35);  // the category panel rises, then its menus open
    }

    void tapCategory(const std::string& button) {
        ASSERT_TRUE(tapPicture(button)) << button;
        driver.stepSeconds(0.65);  // the category panel goes down and the item panel comes up
    }

    static eng::MenuItem* findItem(eng::Node* root, int tag) {
        if (!root) return nullptr;
        for (const auto& child : root->children()) {
            auto* item = dynamic_cast<eng::MenuItemSprite*>(child.get());
            if (item && item->tag() == tag && dynamic_cast<ClassSprite*>(item->normalImage())) return item;
            if (eng::MenuItem* found = findItem(child.get(), tag)) return found;
        }
        return nullptr;
    }

    ClassSprite* tileOf(int key) {
        auto* item = dynamic_cast<eng::MenuItemSprite*>(findItem(planner()->itemPanel(), key));
        return item ? dynamic_cast<ClassSprite*>(item->normalImage()) : nullptr;
    }

    void tapTile(int key) {
        eng::MenuItem* item = findItem(planner()->itemPanel(), key);
        ASSERT_NE(item, nullptr) << "no tile for item " << key;
        driver.tap(eng::SceneDriver::worldCenter(*item));
        driver.stepSeconds(0.5);
    }

    // The numbers shown in the plain digits of the cells outside the month, in grid order.
    std::vector<std::string> outsideDays() const {
        std::vector<std::string> texts;
        for (eng::Node* node : driver.findAllByPicture("number_plana.png")) texts.push_back(node->text());
        return texts;
    }

    // The grid index a day cell sits at, from its place on the board.
    static int gridIndexOf(const eng::Node& cell) {
        const eng::Vec2 p = cell.position();
        const int column = static_cast<int>((p.x / 2 - 60) / 40 + 0.5f);
        const int row = static_cast<int>((324 - p.y / 2) / 40 + 0.5f);
        return row * 7 + column;
    }

    void plan(int day, const std::string& category, int key) {
        tapDay(day);
        tapCategory(category);
        tapTile(key);
    }
};

TEST_F(PlannerTest, CalendarGridsOfTheMonthsThatMatter) {
    EXPECT_EQ(ScheduleLayer::getDayCount(2048, 2), 29);
    EXPECT_EQ(ScheduleLayer::getDayCount(2100, 2), 28);
    EXPECT_EQ(ScheduleLayer::getDayCount(2046, 2), 28);

    // March 2046 starts on a Thursday: February's 25 to 28 fill the first four cells.
    ScheduleLayer* layer = openOn(2046, 3);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(ScheduleLayer::weekdayOfFirst(2046, 3), 4);
    EXPECT_EQ(gridIndexOf(*layer->dayCell(1)), 4);
    EXPECT_EQ(gridIndexOf(*layer->dayCell(31)), 34);
    EXPECT_EQ(layer->dayCell(32), nullptr);
    std::vector<std::string> march = {"25", "26", "27", "28", "1", "2", "3", "4", "5", "6", "7"};
    EXPECT_EQ(outsideDays(), march);
    EXPECT_NE(driver.findByPicture("springicon.png"), nullptr);  // the festival on the first

    // A 30-day month that starts on a Saturday fills cells 6 to 35 and shows 1 to 6 after it.
    int year = 0, month = 0;
    for (int y = 2046; y <= 2051 && !year; ++y) {
        for (int m : {4, 6, 9, 11}) {
            if (ScheduleLayer::weekdayOfFirst(y, m) == 6) {
                year = y;
                month = m;
                break;
            }
        }
    }
    ASSERT_NE(year, 0);
    layer = openOn(year, month);
    EXPECT_EQ(gridIndexOf(*layer->dayCell(1)), 6);
    EXPECT_EQ(gridIndexOf(*layer->dayCell(30)), 35);
    std::vector<std::string> outside = outsideDays();
    ASSERT_EQ(outside.size(), 12u);
    const int previous = ScheduleLayer::getDayCount(year, month - 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(outside[static_cast<size_t>(i)], std::to_string(previous - 5 + i));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(outside[static_cast<size_t>(6 + i)], std::to_string(i + 1));
}

TEST_F(PlannerTest, PeriodColoursAndWeekendDigits) {
    ScheduleLayer* layer = openOn(2046, 3);
    struct Case { int day; int colour; const char* tile; };
    for (const Case& c : {Case{10, 0, "plantilea1.png"}, Case{11, 1, "plantileb1.png"}, Case{20, 1, "plantileb1.png"},
                          Case{21, 2, "plantilec1.png"}, Case{31, 2, "plantilec1.png"}}) {
        ScheduleUnitSprite* cell = layer->dayCell(c.day);
        EXPECT_EQ(cell->periodColor(), c.colour) << "day " << c.day;
        EXPECT_EQ(cell->tile()->pictureName(), c.tile) << "day " << c.day;
    }
    // 1 March 2046 is a Thursday: the 3rd is a Saturday, the 4th a Sunday, the 5th a Monday.
    EXPECT_EQ(layer->dayCell(3)->dayDigits()->pictureName(), "number_planb.png");
    EXPECT_EQ(layer->dayCell(4)->dayDigits()->pictureName(), "number_planb.png");
    EXPECT_EQ(layer->dayCell(5)->dayDigits()->pictureName(), "number_planc.png");
    EXPECT_EQ(layer->dayCell(26)->dayDigits()->pictureName(), "number_plane.png");
}

TEST_F(PlannerTest, NextOnlyOnceEveryPeriodIsPlannedInAnyOrder) {
    open("planner");
    ScheduleLayer* layer = planner();
    ASSERT_NE(layer, nullptr);
    plan(25, "button_objc.png", 48);  // the last period first
    EXPECT_EQ(manager->monthPlanDict.at(2), "48");
    EXPECT_EQ(layer->dayCell(25)->icon()->pictureName(), "sh_48.png");
    EXPECT_TRUE(layer->dayCell(25)->isPlanned());
    plan(3, "button_obja.png", 1);
    EXPECT_EQ(layer->nextButton()->pictureName(), "button_plan_no.png");
    // The disabled next button does nothing.
    ASSERT_TRUE(tapPicture("button_plan_no.png"));
    driver.stepFrames(2);
    EXPECT_EQ(planner(), layer);
    // Planning period 0 sets the middle period pulsing.
    EXPECT_GT(layer->dayCell(15)->runningActionCount(), 0u);
    EXPECT_EQ(layer->dayCell(3)->runningActionCount(), 0u);

    // A planned period picked again takes the new item.
    plan(5, "button_objb.png", 30);
    EXPECT_EQ(manager->monthPlanDict.at(0), "30");
    plan(12, "button_objb.png", 29);
    EXPECT_EQ(layer->state(), ScheduleLayer::kIdle);
    EXPECT_EQ(layer->nextButton()->pictureName(), "button_plan_cofirm.png");
    ASSERT_TRUE(tapPicture("button_plan_cofirm.png"));
    driver.stepFrames(1);
    eng::Scene* scene = eng::Director::instance().runningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<ExecuteLayer*>(scene->children().front().get()), nullptr);
    EXPECT_EQ(manager->monthPlanDict.at(0), "30");
    EXPECT_EQ(manager->monthPlanDict.at(1), "29");
    EXPECT_EQ(manager->monthPlanDict.at(2), "48");
}

TEST_F(PlannerTest, ClosingAndTheBackKeyLeaveThePlanAsItWas) {
    open("planner");
    ScheduleLayer* layer = planner();
    tapDay(2);
    EXPECT_EQ(layer->state(), ScheduleLayer::kCategoryOpen);
    EXPECT_TRUE(layer->dayCell(2)->highlightTile()->isVisible());
    driver.back();
    driver.stepSeconds(0.4);
    EXPECT_EQ(layer->state(), ScheduleLayer::kIdle);
    EXPECT_FALSE(layer->dayCell(2)->highlightTile()->isVisible());
    tapDay(2);
    tapCategory("button_obja.png");
    EXPECT_EQ(layer->state(), ScheduleLayer::kItemsOpen);
    driver.back();
    driver.stepSeconds(0.4);
    EXPECT_EQ(layer->state(), ScheduleLayer::kIdle);
    EXPECT_TRUE(manager->monthPlanDict.empty());
    EXPECT_EQ(layer->itemPanel(), nullptr);
}

TEST_F(PlannerTest, IllnessClosesLessonsJobsAndTheOuting) {
    open("planner");
    player->dataDict.set("tired", std::string("90.0"));
    player->dataDict.set("physical_power", std::string("80.0"));
    ASSERT_TRUE(player->isIll());
    eng::Director::instance().replaceScene(ScheduleLayer::scene());
    driver.stepFrames(1);
    ScheduleLayer* layer = planner();
    tapDay(1);
    ASSERT_NE(driver.findByPicture("button_obja_2.png"), nullptr);
    ASSERT_NE(driver.findByPicture("button_objb_2.png"), nullptr);
    ASSERT_TRUE(tapPicture("button_obja_2.png"));
    driver.stepSeconds(0.5);
    EXPECT_EQ(layer->state(), ScheduleLayer::kCategoryOpen);  // nothing opened
    tapCategory("button_objc.png");
    ASSERT_EQ(layer->state(), ScheduleLayer::kItemsOpen);
    ASSERT_NE(tileOf(49), nullptr);
    EXPECT_TRUE(tileOf(49)->isGray());
    EXPECT_EQ(tileOf(49)->sticker()->pictureName(), "aclass/aclass_49_2.png");
    EXPECT_FALSE(tileOf(48)->isGray());
    tapTile(49);
    EXPECT_TRUE(manager->monthPlanDict.empty());
    EXPECT_EQ(layer->state(), ScheduleLayer::kItemsOpen);
    tapTile(48);
    EXPECT_EQ(manager->monthPlanDict.at(0), "48");
}

TEST_F(PlannerTest, JobTilesLockedLastPricedFromTheirBaseRow) {
    open("planner");
    ScheduleLayer* layer = planner();
    tapDay(1);
    tapCategory("button_objb.png");
    // Open jobs first in their order, then the locked ones, grey and priced by their base row
    // (Class.plist names it; its goldChange in reward.csv is the day's pay: Housework I, 80, pays 10).
    const std::vector<std::pair<int, std::string>> jobs = {{29, "10"}, {30, "14"}, {32, "10"}, {34, "16"}, {36, "20"},
                                                           {38, "18"}, {40, "28"}, {42, "16"}, {44, "26"}, {46, "18"}};
    for (const auto& [key, pay] : jobs) {
        ClassSprite* tile = tileOf(key);
        ASSERT_NE(tile, nullptr) << key;
        const bool locked = key >= 34;
        EXPECT_EQ(tile->isGray(), locked) << key;
        EXPECT_EQ(tile->price()->text(), pay) << key;
        EXPECT_EQ(tile->price()->pictureName(), "number_classprice.png") << key;
    }
    // Ten tiles in two rows of five, in that order.
    EXPECT_LT(tileOf(29)->parent()->position().x, tileOf(30)->parent()->position().x);
    EXPECT_LT(tileOf(32)->parent()->position().x, tileOf(34)->parent()->position().x);
    EXPECT_GT(tileOf(36)->parent()->position().y, tileOf(38)->parent()->position().y);
    // A locked job: its notice, and the plan unchanged; closing the notice keeps the panel.
    tapTile(34);
    EXPECT_EQ(layer->state(), ScheduleLayer::kLockNotice);
    const std::string notice = eng::PropertyList::readDictionary("LockClasses.plist").get("34").asString();
    const std::string firstLine = notice.substr(0, notice.find("\\n"));
    EXPECT_NE(driver.findTextContaining(firstLine), nullptr);
    EXPECT_TRUE(manager->monthPlanDict.empty());
    ASSERT_TRUE(tapPicture("button_gotta.png"));
    driver.stepFrames(1);
    EXPECT_EQ(layer->state(), ScheduleLayer::kItemsOpen);
    EXPECT_EQ(driver.findByPicture("button_gotta.png"), nullptr);
    tapTile(30);
    EXPECT_EQ(manager->monthPlanDict.at(0), "30");
}

TEST_F(PlannerTest, LessonsUnlockedFirstAndTheirPriceStrips) {
    open("planner");
    player->classDic.set("1", eng::Value(eng::Value::Array{"4", "30"}));  // Schooling at its top level
    eng::Director::instance().replaceScene(ScheduleLayer::scene());
    driver.stepFrames(1);
    tapDay(1);
    tapCategory("button_obja.png");
    ASSERT_NE(tileOf(13), nullptr);
    EXPECT_TRUE(tileOf(13)->isGray());
    EXPECT_EQ(tileOf(13)->sticker()->pictureName(), "aclass/aclass_13_2.png");
    // Etiquette (locked) comes after Theology, the last open lesson, on the second row.
    EXPECT_LT(tileOf(13)->parent()->position().y, tileOf(1)->parent()->position().y);
    EXPECT_GT(tileOf(13)->parent()->position().x, tileOf(25)->parent()->position().x);
    EXPECT_EQ(tileOf(1)->price()->pictureName(), "number_classprice.png");
    EXPECT_EQ(tileOf(5)->price()->pictureName(), "number_classprice2.png");
    // A lesson's tile shows the row's amount as it stands: the level-4 row of Schooling (14) costs 40.
    EXPECT_EQ(tileOf(1)->price()->text(), "40");
}

// The rectangle a node covers on the screen.
eng::Rect onScreen(const eng::Node& node) {
    eng::Vec2 a = node.convertToWorldSpace({0, 0});
    eng::Vec2 b = node.convertToWorldSpace({node.contentSize().width, node.contentSize().height});
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.minX() >= outer.minX() - 0.5f && inner.minY() >= outer.minY() - 0.5f &&
           inner.maxX() <= outer.maxX() + 0.5f && inner.maxY() <= outer.maxY() + 0.5f;
}

// The chooser is headed "Activities"; the panel each of its buttons opens has a title of its own.
TEST_F(PlannerTest, EachItemPanelHasItsOwnTitle) {
    struct Case {
        const char* category;
        const char* title;
    };
    const Case cases[] = {
        {"button_obja.png", "img_class.png"}, {"button_objb.png", "img_job.png"}, {"button_objc.png", "img_rest.png"}};
    open("planner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        tapDay(1);
        eng::Node* chooserTitle = driver.findByPicture("img_obj.png");
        ASSERT_NE(chooserTitle, nullptr);
        EXPECT_TRUE(driver.visibleInScene(*chooserTitle));
        tapCategory(c.category);
        eng::Node* title = driver.findByPicture(c.title);
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(driver.visibleInScene(*title));
        ASSERT_TRUE(tapPicture("button_close.png"));
        driver.stepSeconds(0.7);
    }
}

TEST_F(PlannerTest, EveryTileSaysItsNameItsDailyPriceAndWhatItDoes) {
    // What the shipped data makes each tile of a new game say: the name of its first row in
    // reward.csv (Class.plist names the row), and either the largest gain of that row with a plus
    // (Rest says first that it takes fatigue away; a row that changes nothing, what its days hold)
    // or, for a locked item, in a few words large enough to read, what opens it.
    struct Tile {
        int key;
        const char* name;
        const char* says;  // the gain named ("+Intellect"), "-Fatigue" first, or what opens it
        bool locked;
    };
    struct Case {
        const char* category;
        std::vector<Tile> tiles;
    };
    const Case cases[] = {
        {"button_obja.png",
         {{1, "Schooling I", "+Intellect", false},
          {5, "Swordplay I", "+Strength", false},
          {9, "Magic I", "+Magic", false},
          {13, "Etiquette I", "Visit the Inner City", true},
          {17, "Dance I", "+Charm", false},
          {21, "Painting I", "+Sensitivity", false},
          {25, "Theology I", "+Morals", false}}},
        {"button_objb.png",
         {{29, "Housework I", "+Kindness", false},
          {30, "Farm Work I", "+Stamina", false},
          {32, "Church Helper I", "+Morals", false},
          {34, "Bakery I", "Ask at the Bakery in town", true},
          {36, "Woodcutting I", "Find the woodcutters", true},
          {38, "Tailor Shop I", "Ask at the Tailor Shop in town", true},
          {40, "Tavern I", "Get to know the town first", true},
          {42, "Library I", "Ask at the Library in town", true},
          {44, "City Guard I", "Show courage in town", true},
          {46, "Alchemist I", "Find the shop in town", true}}},
        {"button_objc.png",
         {{48, "Rest at Home", "-Fatigue", false},
          {49, "Outing", "A day in town", false},
          {50, "Vacation", "A holiday trip", false}}},
    };
    const eng::Rect screen(0, 0, 640, 960);
    open("planner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        tapDay(1);
        tapCategory(c.category);
        for (const Tile& expected : c.tiles) {
            const int key = expected.key;
            SCOPED_TRACE(key);
            ClassSprite* tile = tileOf(key);
            ASSERT_NE(tile, nullptr);
            ASSERT_NE(tile->nameLabel(), nullptr);
            EXPECT_EQ(tile->nameLabel()->text(), expected.name);
            const std::string says = expected.says;
            const std::string gains = tile->raisesLabel()->text();
            if (expected.locked) {
                EXPECT_EQ(gains, says);
                EXPECT_GE(tile->raisesLabel()->style().fontSize, 12.0f);
            } else if (says.rfind("-", 0) == 0) {
                EXPECT_EQ(gains.rfind(says, 0), 0u) << gains;
            } else if (!says.empty()) {
                EXPECT_NE(gains.find(says), std::string::npos) << gains;
            }
            // Every word and the price stay on the tile, and the tile on the screen.
            const eng::Rect card = onScreen(*tile);
            EXPECT_TRUE(inside(card, screen));
            for (eng::Node* words : {static_cast<eng::Node*>(tile->nameLabel()), static_cast<eng::Node*>(tile->raisesLabel()),
                                     static_cast<eng::Node*>(tile->price())}) {
                if (words) {
                    EXPECT_TRUE(inside(onScreen(*words), card)) << words->text();
                }
            }
            EXPECT_NE(driver.findTextContaining("/day"), nullptr);
        }
        ASSERT_TRUE(tapPicture("button_close.png"));
        driver.stepSeconds(0.4);
    }
}

TEST_F(PlannerTest, TheCalendarSaysWhatToDoNext) {
    open("planner");
    ScheduleLayer* layer = planner();
    ASSERT_NE(layer->hint(), nullptr);
    EXPECT_NE(layer->hint()->text().find("first ten days"), std::string::npos);
    plan(1, "button_objc.png", 48);
    EXPECT_NE(layer->hint()->text().find("middle"), std::string::npos);
    plan(11, "button_objc.png", 48);
    EXPECT_NE(layer->hint()->text().find("21st"), std::string::npos);
    plan(21, "button_objc.png", 48);
    EXPECT_NE(layer->hint()->text().find("Confirm"), std::string::npos);
    EXPECT_TRUE(inside(onScreen(*layer->hint()), eng::Rect(0, 0, 640, 960)));
}

}  // namespace
