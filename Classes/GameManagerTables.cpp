// GameManager's enciphered tables: rewards, tasks and endings read from "csv/", and the
// resolution of a reward row into the values that change the player.
// Depends on CSVParse, KivUtils (field splitting), eng::Random and eng::Log.
#include <cstdlib>
#include <string>
#include <vector>

#include "CSVParse.h"
#include "GameManager.h"
#include "KivUtils.h"
#include "eng/Log.h"
#include "eng/Random.h"

namespace {
enum class TableKind { Reward, Task, Ending };

constexpr long long kLargestRewardValue = 2147483647;

// A reward change beyond the int range (a slip of the table) is read as the nearest int, so that
// the rules' sums and magnitudes of it stay defined; a range's two bounds alike. Names and other
// texts pass unchanged.
std::string rewardFieldInRange(const std::string& path, const std::string& id, const std::string& column,
                               const std::string& field) {
    std::vector<std::string> parts = KivUtils::split(field, "|");
    if (parts.size() > 2) return field;
    bool changed = false;
    for (std::string& part : parts) {
        long long value = 0;
        if (!KivUtils::readInteger(part, value)) return field;
        if (value >= -kLargestRewardValue && value <= kLargestRewardValue) continue;
        part = std::to_string(value < 0 ? -kLargestRewardValue : kLargestRewardValue);
        changed = true;
    }
    if (!changed) return field;
    std::string kept = parts.size() == 2 ? parts[0] + "|" + parts[1] : parts[0];
    eng::logWarningf("%s: reward %s, %s = %s is out of range; read as %s", path.c_str(), id.c_str(), column.c_str(),
                     field.c_str(), kept.c_str());
    return kept;
}

// Rows keyed by the "%d" text of their first field's integer; a later row with the same ID
// replaces an earlier one. Ending rows also go to `inOrder` in file order.
void loadTable(const std::string& path, TableKind kind, eng::Dictionary& table,
               std::vector<eng::Dictionary>* inOrder) {
    CSVParse parser;
    if (!parser.openFile(path)) return;
    const std::vector<std::string>& lines = parser.lines();
    if (lines.empty()) return;
    std::vector<std::string> columns = KivUtils::split(lines[0], ";");
    if (columns.empty()) return;
    if (kind == TableKind::Ending) columns[0] = "endID";
    for (const std::string& name : columns) eng::log(name);
    for (size_t i = 1; i < lines.size(); ++i) {
        if (kind == TableKind::Reward) eng::logf("strLine = %s", lines[i].c_str());
        std::vector<std::string> fields = KivUtils::split(lines[i], ";");
        if (fields.empty()) continue;
        std::string id = std::to_string(CSVParse::leadingInt(fields[0]));
        // A CR LF source leaves a line feed before the first field; the ending's ID is kept clean.
        if (kind == TableKind::Ending) fields[0] = id;
        eng::Dictionary row;
        for (size_t c = 0; c < columns.size() && c < fields.size(); ++c) {
            if (kind == TableKind::Reward && c > 0) fields[c] = rewardFieldInRange(path, id, columns[c], fields[c]);
            row.set(columns[c], fields[c]);
        }
        if (inOrder) inOrder->push_back(row);
        table.set(id, eng::Value(std::move(row)));
    }
}
}  // namespace

void GameManager::readRewardCSV() { loadTable("csv/reward.csv", TableKind::Reward, rewardTable, nullptr); }

void GameManager::readTaskCSV() { loadTable("csv/task.csv", TableKind::Task, taskTable, nullptr); }

void GameManager::readEndEvent() {
    endingRows.clear();
    endingTable.clear();
    loadTable("csv/EndEvent.csv", TableKind::Ending, endingTable, &endingRows);
}

std::string GameManager::minORmax(const std::string& field) {
    if (field.empty() || field == "0") return std::string();
    std::vector<std::string> bounds = KivUtils::split(field, "|");
    if (bounds.size() != 2) return field;
    long long lo = CSVParse::leadingInt(bounds[0]);
    long long hi = CSVParse::leadingInt(bounds[1]);
    // A negative range is written with the bound nearer to zero first: -1|-5 draws -1 .. -4.
    long long sign = hi >= 0 ? 1 : -1;
    long long n = sign * (hi - lo);
    // A range with nothing to draw from ("5|5", "6|3", "-5|-1") has no draw; it gives its first
    // bound, so a table author's slip still yields a value named in the field.
    if (n <= 0) return std::to_string(lo);
    long long r = static_cast<long long>(eng::Random::instance().next32() % static_cast<unsigned long long>(n));
    return std::to_string(sign * (sign * lo + r));
}

eng::Dictionary GameManager::getRewardDicByRewardID(const std::string& rewardID) {
    eng::Dictionary resolved;
    const eng::Value* row = rewardTable.find(rewardID);
    if (!row) return resolved;
    for (const auto& [column, value] : row->asDictionary()) resolved.set(column, minORmax(value.asString()));
    return resolved;
}
