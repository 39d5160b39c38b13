// Checks one event script: every row has a known command (or is a heading), its arguments are of
// the right kind and name things the folder holds, jumps stay inside the script, choices have
// three parts, every path from the first row reaches "fin", the words fit their boxes (TextFit),
// figures are on stage before a row names their slot, no page is another script's page, no text
// runs past its command's columns, pages break between phrases, and no branch repeats its choice's reward.
// Depends on AssetIndex, LintReport, TextFit and KivUtils (the game's own field splitting).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssetIndex.h"
#include "LintReport.h"

namespace lint {

class ScriptCheck {
public:
    ScriptCheck(const AssetIndex& assets, const std::set<int>& rewardIds)
        : assets_(assets), rewardIds_(rewardIds) {}

    // Every bubble page and caption line of the scripts checked so far -> the first script using it.
    using TextLedger = std::map<std::string, std::string>;

    // `lines`: the deciphered script cut at carriage returns, as the game cuts it; row n is lines[n-1].
    // With a ledger, a page or caption line that an earlier script already uses is a fault.
    void check(const std::string& file, const std::vector<std::string>& lines, LintReport& report,
               TextLedger* ledger = nullptr) const;

    // A whole decimal integer (surrounding blanks and line feeds allowed), as script and table
    // fields must be written; false for empty text or anything else.
    static bool readInt(const std::string& field, int& value);

private:
    struct Row;
    void checkArguments(const std::string& file, const Row& row, int rowCount, LintReport& report) const;
    void checkFigure(const std::string& file, int rowNumber, int character, int age, int emote,
                     LintReport& report) const;
    // Every page of a "say" text, measured in the bubble's font and box (the installed text
    // backend's measure: lint's program uses the real fonts).
    void checkPages(const std::string& file, int rowNumber, const std::string& text, LintReport& report) const;
    // Whether the array property list `plistName` holds the text `number`.
    bool listHolds(const std::string& plistName, const std::string& number) const;
    void checkPaths(const std::string& file, const std::vector<Row>& rows, LintReport& report) const;
    void checkTextFit(const std::string& file, const Row& row, LintReport& report) const;
    void checkSlots(const std::string& file, const std::vector<Row>& rows, LintReport& report) const;
    void checkRepeatedRewards(const std::string& file, const std::vector<Row>& rows, LintReport& report) const;
    void checkRepeats(const std::string& file, const std::vector<Row>& rows, LintReport& report,
                      TextLedger& ledger) const;

    const AssetIndex& assets_;
    const std::set<int>& rewardIds_;
};

}  // namespace lint
