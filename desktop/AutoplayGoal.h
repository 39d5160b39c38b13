// What the automatic player aims at when it plays toward one ending: the bounds of that row of
// the ending table, and, for every earlier row that could catch the game first, one condition of
// that row kept from holding. Rebuilt from the player's state each time it is asked, so that the
// condition chosen to keep an earlier row out follows the game.
// Depends on GameManager (the ending rows) and Player; nothing of the screens.
#pragma once

#include <map>
#include <set>
#include <string>

class GameManager;
class Player;

namespace desktop {

struct AutoplayGoal {
    // Attribute and relationship keys ("brains", "boy1Feel") to their least and greatest values.
    std::map<std::string, double> atLeast, atMost;
    // Schedule item keys to the least and the greatest number of periods spent on them.
    std::map<std::string, int> periodsAtLeast, periodsAtMost;
    // Events that must be seen, and events that must not.
    std::set<int> wanted, avoided;
    // Attributes needed by the last spring festival (a contest to win), not by the end.
    std::set<std::string> byLastFestival;
    // The number of conditions of the row itself (the rest keeps earlier rows out).
    int ownConditions = 0;

    // The goal of the ending row `endID`; an empty goal when the table has no such row.
    static AutoplayGoal forEnding(const GameManager& manager, const Player& player, int endID);
    // The schedule item key of an ending table subject number (1 .. 20); empty when unknown.
    static std::string subjectItem(int subject);
    // Whether the row itself asks for nothing (the ending of whoever matches nothing else).
    bool empty() const;

    // How much a change (key to its expected amount) brings her toward the goal; negative when it
    // pushes an attribute or relationship over a bound from above.
    // With `rates` (the best gain of a period open to her, by attribute) and the periods left, an
    // attribute counts by how much of the remaining time it still needs, so that a slow one (sin
    // from the tavern) is not left behind a quick one (strength from the sword).
    double worth(const std::map<std::string, double>& change, const Player& player,
                 const std::map<std::string, double>& rates = {}, int periodsLeft = 0) const;
};

}  // namespace desktop
