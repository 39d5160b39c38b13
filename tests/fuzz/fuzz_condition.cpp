// The trigger condition parser and evaluator on any text, against a new game and a game grown
// for three years, in each scene the game asks for.
#include <utility>
#include <vector>

#include "EventCondition.h"
#include "FuzzSupport.h"
#include "GameManager.h"
#include "Player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGameOnce();
    static const Player grown = [] {
        Player p = *GameManager::sharedGameManager()->player;
        p.years = 2049;
        p.months = 3;
        p.days = 1;
        p.age = 15;
        p.dataDict.set("brains", eng::Value("420.0"));
        p.dataDict.set("sin", eng::Value("35.5"));
        p.opinionDict.set("boy1Feel", eng::Value("60"));
        p.eventArray = {"101", "102", "1402"};
        return p;
    }();
    // The players do not change between inputs: their trigger states are taken once.
    static const std::vector<std::pair<TriggerState, const char*>> states = [] {
        std::vector<std::pair<TriggerState, const char*>> all;
        const Player& fresh = *GameManager::sharedGameManager()->player;
        for (const char* scene : {"main", "execute", "birthday", "out-castle", "celebrations"}) {
            all.emplace_back(TriggerState::of(fresh, scene), "101");
            all.emplace_back(TriggerState::of(grown, scene), "1402");
        }
        return all;
    }();
    const EventCondition condition = EventCondition::fromText(fuzz::textOf(data, size));
    for (const auto& [state, eventID] : states) (void)condition.holds(state, eventID);
    (void)condition.priority();
    return 0;
}
