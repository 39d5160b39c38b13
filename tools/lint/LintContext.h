// What the checks of one lint run share: the folder's index, the report, the reward IDs of the
// reward table, the clothes numbers of the clothes lists and the events that something starts.
#pragma once

#include <map>
#include <set>
#include <string>

#include "AssetIndex.h"
#include "LintReport.h"

namespace lint {

struct LintContext {
    const AssetIndex& assets;
    LintReport& report;
    std::set<int> rewardIds;                 // IDs of csv/reward.csv rows
    std::set<std::string> clothesNumbers;    // keys of the clothes lists, "0" (the default dress) included
    std::map<int, std::string> startedEvents;  // event ID -> first place that starts it

    void eventStarted(int id, const std::string& origin) { startedEvents.emplace(id, origin); }
    void fault(const std::string& file, int row, const std::string& reason) { report.fault(file, row, reason); }
};

}  // namespace lint
