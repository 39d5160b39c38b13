// Rows read, as a comma-separated list of row numbers under one key a script.
#include "ReadRecord.h"

#include <cstdlib>

#include "KivUtils.h"
#include "eng/KeyValueStore.h"

std::string ReadRecord::key(int eventID) { return "readRows_" + std::to_string(eventID); }

std::set<int> ReadRecord::rowsRead(int eventID) {
    std::set<int> rows;
    const std::string text = eng::KeyValueStore::instance().getString(key(eventID));
    for (const std::string& part : KivUtils::split(text, ",")) {
        const int row = std::atoi(part.c_str());
        if (row > 0) rows.insert(row);  // anything else in the list is not a row
    }
    return rows;
}

void ReadRecord::recordReadToEnd(int eventID, const std::set<int>& rows) {
    if (eventID == 0 || rows.empty()) return;
    std::set<int> all = rowsRead(eventID);
    const size_t before = all.size();
    all.insert(rows.begin(), rows.end());
    if (all.size() == before && before > 0) return;
    std::string text;
    for (int row : all) text += (text.empty() ? "" : ",") + std::to_string(row);
    eng::KeyValueStore::instance().setString(key(eventID), text);
}
