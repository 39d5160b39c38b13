// What the automatic player wants: the month's three schedule items, its answers to events, the
// places it visits, the contest it enters, what it buys. It reads the game's state to decide;
// acting on the decision (tapping) is the Autoplayer's. Deterministic for a given seed.
// Depends on the game's Player and GameManager (tables), nothing of the screens.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AutoplayGoal.h"

class GameManager;
class Player;

namespace desktop {

class AutoplayStrategy {
public:
    // "balanced", "scholar", "warrior", "mage", "dancer", "artist", "worker", "idle", "random",
    // "tireless" (the balanced lessons and jobs with no rest),
    // or "ending:N". None when the name is not one of them.
    static std::optional<AutoplayStrategy> named(const std::string& name, uint32_t seed);
    static const std::vector<std::string>& names();

    const std::string& name() const { return name_; }
    // "first", "last" or "random": every event answered so, whatever the strategy would pick;
    // empty: the strategy's own answers.
    void setChoices(std::string mode) { choices_ = std::move(mode); }

    // The schedule item keys for the three periods of the coming month; only items the planner
    // offers now (unlocked; no lessons, jobs or outing while she is ill).
    std::array<std::string, 3> planMonth(const GameManager& manager, const Player& player);
    // 0-based choice among those offered in an event; `rewards` holds, for each choice, the
    // reward IDs that taking it leads to (its own and those its branch of the script gives).
    int eventChoice(int eventID, const std::vector<std::vector<std::string>>& rewards, const GameManager& manager,
                    const Player& player);
    // The talk topic 1..3.
    int talkTopic();
    // The place tag on the town map (5, 7, 8, 9, 10, 12 or 14) and on the deeper-forest map.
    int townPlace(const Player& player);
    int forestPlace(const Player& player);
    // A choice at a place: the button's picture among those offered, by the place's rules.
    std::string placeChoice(const std::vector<std::string>& offered, const Player& player);
    // The festival button: contest 1..3 or 4 (not taking part); the national day: 1 join, 2 not.
    int contest(const Player& player);
    int nationalDay();
    // Whether to buy the article of this reward row's price now, and whether to visit the store.
    bool wantsToShop(const Player& player);
    bool buys(int price, bool clothes, const Player& player);
    // The ending's rival outcome: 1 or 2.
    int rival();
    // Random numbers for the monkey and the setup screens.
    uint32_t next() { return static_cast<uint32_t>(random_()); }

    // The target ending row for "ending:N" (0 otherwise).
    int targetEnding() const { return targetEnding_; }

private:
    AutoplayStrategy(std::string name, uint32_t seed) : name_(std::move(name)), random_(seed) {}

    std::string pickLesson(const GameManager& manager, const Player& player);
    std::string pickJob(const GameManager& manager, const Player& player);
    std::string pickRest(const Player& player, bool allowOuting);
    std::vector<std::string> openItems(const Player& player, const std::vector<std::string>& keys) const;
    std::string favourite(const Player& player, const std::vector<std::string>& wanted,
                          const std::vector<std::string>& fallback);
    std::array<std::string, 3> planTowardEnding(const GameManager& manager, const Player& player);
    // The expected change of one period of the item at her level, and of a reward row.
    std::map<std::string, double> itemChange(const GameManager& manager, const Player& player,
                                             const std::string& key) const;
    std::map<std::string, double> rewardChange(const GameManager& manager, const std::string& rewardID) const;
    const AutoplayGoal& refreshGoal(const GameManager& manager, const Player& player);

    std::string name_;
    std::string choices_;
    std::mt19937 random_;
    int targetEnding_ = 0;
    int monthsPlanned_ = 0;
    // The goal of "ending:N" as of the last plan or event choice; the town and the festival
    // follow it.
    std::optional<AutoplayGoal> goal_;
    // Locked items the goal would take: the town places that open them are worth a visit.
    std::set<std::string> wantedLocked_;
};

}  // namespace desktop
