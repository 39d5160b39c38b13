// The whole check of a shipped asset folder: tables and scripts decode, the reward, task and
// ending tables hold what the game reads, every script plays to "fin", every trigger condition
// is valid, the property lists name what exists, and every event the game can start has a script.
// Depends on every check of this folder, CSVParse, Rc4Base64, Settings and SQLite.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "LintContext.h"

namespace lint {

class AssetLint {
public:
    // Scans `folder`; the keys are those of the folder's settings, as the game would read them.
    explicit AssetLint(const std::string& folder);

    // Runs every check into the report.
    void run();
    const LintReport& report() const { return report_; }
    LintReport& report() { return report_; }

private:
    void decodeTables();
    void checkRewardTable();
    void checkTaskTable();
    void checkEndingTable();
    void checkScripts();
    void checkTriggers();
    void checkEventCoverage();

    // The deciphered lines of csv/<name>, split into fields; null (after a fault) when missing.
    const std::vector<std::vector<std::string>>* table(const std::string& file);

    AssetIndex assets_;
    LintReport report_;
    LintContext context_;
    std::string csvKey_, eventKey_;
    std::map<std::string, std::vector<std::string>> decoded_;  // csv file -> its lines
    std::map<std::string, std::vector<std::vector<std::string>>> tables_;
};

}  // namespace lint
