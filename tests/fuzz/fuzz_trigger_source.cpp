// The trigger source reader (the JSON array the build turns into the trigger database) on any
// text: a fault leaves no rows and names a line; every row it accepts is a condition the game reads.
#include <cstdlib>
#include <vector>

#include "EventCondition.h"
#include "FuzzSupport.h"
#include "GameManager.h"
#include "Player.h"
#include "TriggerDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGameOnce();
    std::vector<TriggerDatabase::Row> rows;
    std::string fault;
    const bool ok = TriggerDatabase::parseSource(fuzz::textOf(data, size), "triggers.json", rows, fault);
    if (!ok && (!rows.empty() || fault.rfind("triggers.json:", 0) != 0)) std::abort();
    if (ok && !fault.empty()) std::abort();
    const TriggerState state = TriggerState::of(*GameManager::sharedGameManager()->player, "main");
    for (const TriggerDatabase::Row& row : rows) {
        if (row.event.empty() || row.line < 1) std::abort();
        (void)EventCondition::fromText(row.condition).holds(state, row.event);
    }
    return 0;
}
