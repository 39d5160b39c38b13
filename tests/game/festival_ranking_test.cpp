// The contests' ranking rules: both attributes must be strictly above 600, 500 or 400 for first,
// second or third place; the champion and the rivals fill the other places, and a daughter who is
// not placed stands beside two different rivals.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FestivalLayer.h"
#include "eng/Random.h"

namespace {

TEST(FestivalRanking, PlacesFollowStrictThresholdsOnBothAttributes) {
    struct Case {
        int a, b;
        int place;  // 1..3, 0 not placed
    };
    const Case cases[] = {
        {601, 601, 1}, {999, 999, 1}, {601, 600, 2}, {600, 601, 2}, {501, 501, 2}, {999, 501, 2},
        {501, 500, 3}, {401, 401, 3}, {999, 401, 3}, {401, 400, 0}, {400, 400, 0}, {0, 999, 0},
    };
    const FestivalLayer::Contest& dance = *FestivalLayer::contest(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.b));
        FestivalLayer::Ranking r = FestivalLayer::rank(dance, c.a, c.b, "Emma");
        const std::string podium[] = {r.first, r.second, r.third};
        for (int place = 1; place <= 3; ++place) EXPECT_EQ(podium[place - 1] == "Emma", place == c.place);
        const int events[] = {61908, 61903, 61906, 61907};
        EXPECT_EQ(r.resultEvent, events[c.place]);
        EXPECT_EQ(c.place == 1 ? r.second : r.first, "Aopei La");
    }
}

TEST(FestivalRanking, EachContestHasItsChampionAndWinEvent) {
    const std::pair<const char*, int> expected[] = {{"Aopei La", 61903}, {"Matilda", 61904}, {"Luna", 61905}};
    for (int tag = 1; tag <= 3; ++tag) {
        const FestivalLayer::Contest* c = FestivalLayer::contest(tag);
        ASSERT_TRUE(c);
        FestivalLayer::Ranking r = FestivalLayer::rank(*c, 700, 700, "Emma");
        EXPECT_EQ(r.second, expected[tag - 1].first);
        EXPECT_EQ(r.resultEvent, expected[tag - 1].second);
    }
    EXPECT_FALSE(FestivalLayer::contest(4));
}

TEST(FestivalRanking, NotPlacedSheStandsBesideTwoDifferentRivals) {
    const auto& rivals = FestivalLayer::rivals();
    std::set<std::string> named(rivals.begin(), rivals.end());
    ASSERT_EQ(named.size(), 8u);
    std::set<std::string> drawn;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        eng::Random::instance().seed(seed);
        FestivalLayer::Ranking r = FestivalLayer::rank(*FestivalLayer::contest(3), 400, 400, "Emma");
        EXPECT_EQ(r.first, "Luna");
        EXPECT_NE(r.second, r.third);
        EXPECT_TRUE(named.count(r.second) && named.count(r.third)) << r.second << ", " << r.third;
        drawn.insert(r.second);
        drawn.insert(r.third);
    }
    // Every rival gets her turn on the podium.
    EXPECT_EQ(drawn.size(), 8u);
}

}  // namespace
