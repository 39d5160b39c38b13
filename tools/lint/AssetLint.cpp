// AssetLint: the tables are read first (the reward IDs and clothes numbers feed the later
// checks), then the scripts, the trigger database and the property lists; last, every event that
// something starts is matched with its script.
#include "AssetLint.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CSVParse.h"
#include "EndLayer.h"
#include "ConditionCheck.h"
#include "FixedEvents.h"
#include "KivUtils.h"
#include "Player.h"
#include "PlistCheck.h"
#include "Rc4Base64.h"
#include "ScreenPictures.h"
#include "ScriptCheck.h"
#include "Settings.h"
#include "eng/Assets.h"

namespace lint {

namespace {

// Walks from lead byte to lead byte, each telling how many continuation bytes follow; 4 marks a
// byte that cannot start a character, such as a stray continuation byte.
bool validUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        // Refuses a character cut off by the end of the text, so the loop below stays in bounds: a
        // two-byte lead as the last of 5 bytes gives 4 + 1 >= 5. The added 1 keeps a final ASCII
        // byte from failing the same test.
        if (extra == 4 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// A decimal number as the tables write changes: an optional sign, digits, an optional fraction.
bool isNumber(const std::string& text) {
    // At least one digit must follow the optional sign, so "-" and "." fail while "-3", ".5" and
    // "5." pass.
    size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    bool digits = false, dot = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    return digits;
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text has to return here, since the length below would otherwise be worked out from
    // npos.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Gives the trimmed field under the named column. A column the header lacks and a row too short to
// reach it both give empty text, which is why checkTaskTable reports absent columns on their own.
std::string field(const std::vector<std::string>& header, const std::vector<std::string>& row, const std::string& name) {
    auto it = std::find(header.begin(), header.end(), name);
    size_t at = static_cast<size_t>(it - header.begin());
    return it != header.end() && at < row.size() ? trimmed(row[at]) : std::string();
}

}  // namespace

// Members are initialised in declaration order, so assets_ and report_ exist before context_ is
// built from them; keep that order in the header.
AssetLint::AssetLint(const std::string& folder) : assets_(folder), context_{assets_, report_, {}, {}, {}} {
    // The search path has to point at the folder before the settings are asked for the keys,
    // because the keys are meant to be the folder's own.
    eng::Assets::instance().setSearchPaths({assets_.root()});
    csvKey_ = Settings::instance().csvKey();
    eventKey_ = Settings::instance().eventKey();
}

// The order matters. decodeTables fills decoded_ for the table and script checks, checkRewardTable
// collects the reward IDs that checkScripts hands on, and checkEventCoverage comes last because
// the fixed events, the ending table and the triggers must have recorded their starts by then.
void AssetLint::run() {
    if (!assets_.scanned()) {
        report_.fault(assets_.root(), 0, "is not a readable folder");
        return;
    }
    for (const auto& fixed : FixedEvents::all()) context_.eventStarted(fixed.first, fixed.second);
    decodeTables();
    checkRewardTable();
    checkTaskTable();
    checkEndingTable();
    PlistCheck plists(context_);
    plists.checkClothes();
    checkScripts();
    checkTriggers();
    plists.checkAll();
    ScreenPictures::check(context_);
    checkEventCoverage();
}

void AssetLint::decodeTables() {
    for (const std::string& file : assets_.files()) {
        // The size test stands before the subtraction that finds the suffix; 8 is the length of
        // "csv/" and ".csv" together.
        if (file.compare(0, 4, "csv/") != 0 || file.size() < 8 || file.compare(file.size() - 4, 4, ".csv") != 0) continue;
        std::optional<std::string> packed = assets_.read(file);
        // A file that cannot be read takes the same path as one that does not decode, so both
        // leave decoded_ without an entry.
        std::optional<std::string> text = packed ? rc4Base64Decode(csvKey_, *packed) : std::nullopt;
        if (!text) {
            report_.fault(file, 0, "does not decode: not base64 text");
        } else if (!validUtf8(*text)) {
            // RC4 gives some bytes under any key and never reports a wrong one, so the UTF-8 test
            // is what shows that the key does not fit the file.
            report_.fault(file, 0, "does not decode to UTF-8 text under the CSV key");
        } else {
            decoded_[file] = CSVParse::splitLines(*text);
        }
    }
}

// Splits a decoded file into rows kept in tables_. The rows are appended, so a file is to be asked
// for once. The pointer stays valid while other tables are added, because a map does not move its
// entries.
const std::vector<std::vector<std::string>>* AssetLint::table(const std::string& file) {
    auto it = decoded_.find(file);
    if (it == decoded_.end()) {
        // A file that is present but not in decoded_ already has its fault from decodeTables, so
        // null is returned without a second one.
        if (!assets_.hasFile(file)) report_.fault(file, 0, "missing");
        return nullptr;
    }
    std::vector<std::vector<std::string>>& rows = tables_[file];
    for (const std::string& line : it->second) rows.push_back(KivUtils::split(line, ";"));
    if (rows.empty()) {
        report_.fault(file, 0, "has no header line");
        return nullptr;
    }
    return &rows;
}

void AssetLint::checkRewardTable() {
    const std::string file = "csv/reward.csv";
    const auto* rows = table(file);
    if (!rows) return;
    const std::vector<std::string>& header = (*rows)[0];
    // Column names whose fields must hold a number or a range; fields under other names are not
    // checked.
    std::set<std::string> numeric(Player::attributeKeys().begin(), Player::attributeKeys().end());
    numeric.insert(Player::relationshipKeys().begin(), Player::relationshipKeys().end());
    numeric.insert("goldChange");
    std::map<int, size_t> seen;
    for (size_t r = 1; r < rows->size(); ++r) {
        const std::vector<std::string>& row = (*rows)[r];
        const int line = static_cast<int>(r + 1);
        int id = 0;
        // Without a usable ID the rest of the row is skipped and nothing enters rewardIds, so
        // scripts cannot count on that row.
        if (!ScriptCheck::readInt(row[0], id) || id <= 0) {
            report_.fault(file, line, "row ID \"" + trimmed(row[0]) + "\" is not a positive number");
            continue;
        }
        if (!seen.emplace(id, r + 1).second)
            report_.fault(file, line, "reward ID " + std::to_string(id) + " repeats row " + std::to_string(seen[id]));
        context_.rewardIds.insert(id);
        if (row.size() > header.size())
            report_.fault(file, line, "row has " + std::to_string(row.size()) + " fields, the header " +
                                          std::to_string(header.size()));
        // Stops at the shorter of row and header, so surplus fields have no name to look up and
        // fields missing at the end of a row count as left empty.
        for (size_t col = 1; col < std::min(row.size(), header.size()); ++col) {
            const std::string& name = header[col];
            const std::string value = trimmed(row[col]);
            if (!numeric.count(name) || value.empty()) continue;
            std::vector<std::string> parts = KivUtils::split(value, "|");
            if (parts.size() == 2) {
                int lo = 0, hi = 0;
                if (!ScriptCheck::readInt(parts[0], lo) || !ScriptCheck::readInt(parts[1], hi)) {
                    report_.fault(file, line, "field " + name + " range \"" + value + "\" is not two whole numbers");
                    continue;
                }
                // A range must run away from zero on the side of its second number. "5|10" gives 1
                // * 5 and "-5|-10" gives -1 * -5, both good; "10|5" gives -5, "-10|-5" gives -5
                // and "5|5" gives 0, all faults. The difference is taken as long long because two
                // ints at opposite ends would overflow an int.
                long long s = hi >= 0 ? 1 : -1;
                if (s * (static_cast<long long>(hi) - lo) <= 0)
                    report_.fault(file, line, "field " + name + " range \"" + value + "\" has no positive draw size");
            } else if (parts.size() != 1 || !isNumber(value)) {
                // Reached by three or more parts, and by a single part that is no plain decimal,
                // such as "5x".
                report_.fault(file, line, "field " + name + " \"" + value + "\" is not a number or a range");
            } else if (std::fabs(std::strtod(value.c_str(), nullptr)) > 2147483647.0) {
                // The game reads it as the nearest whole number in range, which is not what was written.
                report_.fault(file, line, "field " + name + " \"" + value +
                                              "\" is outside -2147483647 to 2147483647");
            }
        }
    }
    for (int needed : {100, 546})
        if (!context_.rewardIds.count(needed))
            report_.fault(file, 0, "has no row " + std::to_string(needed) +
                                       (needed == 100 ? " (the period short of money)" : " (the default dress)"));
}

void AssetLint::checkTaskTable() {
    const std::string file = "csv/task.csv";
    const auto* rows = table(file);
    if (!rows) return;
    const std::vector<std::string>& header = (*rows)[0];
    for (const char* column : {"title", "details", "gold"})
        if (std::find(header.begin(), header.end(), column) == header.end())
            report_.fault(file, 1, std::string("header has no \"") + column + "\" column");
    std::map<int, size_t> seen;
    for (size_t r = 1; r < rows->size(); ++r) {
        const std::vector<std::string>& row = (*rows)[r];
        const int line = static_cast<int>(r + 1);
        int id = 0, gold = 0;
        // Tasks are numbered 1 to 40; a row with another number is not recorded in seen, so a
        // mistyped number also shows up below as a task without a row.
        if (!ScriptCheck::readInt(row[0], id) || id < 1 || id > 40) {
            report_.fault(file, line, "task number \"" + trimmed(row[0]) + "\" is not 1 to 40");
            continue;
        }
        if (!seen.emplace(id, r + 1).second)
            report_.fault(file, line, "task " + std::to_string(id) + " repeats row " + std::to_string(seen[id]));
        if (field(header, row, "title").empty() || field(header, row, "details").empty())
            report_.fault(file, line, "task " + std::to_string(id) + " lacks its title or details");
        if (!ScriptCheck::readInt(field(header, row, "gold"), gold) || gold < 0)
            report_.fault(file, line, "task " + std::to_string(id) + " gold \"" + field(header, row, "gold") +
                                          "\" is not a gold amount");
    }
    // Together with the repeat check this asks for exactly one row for each task.
    for (int id = 1; id <= 40; ++id)
        if (!seen.count(id)) report_.fault(file, 0, "has no row for task " + std::to_string(id));
}

void AssetLint::checkEndingTable() {
    const std::string file = "csv/EndEvent.csv";
    const auto* rows = table(file);
    if (!rows) return;
    std::vector<std::string> header = (*rows)[0];
    header[0] = "endID";
    // Ending columns named after these attributes must hold whole numbers, like the fixed names
    // tested below.
    static const std::set<std::string> attributes(Player::endingAttributeKeys().begin(),
                                                  Player::endingAttributeKeys().end());
    std::map<int, size_t> seen;
    for (size_t r = 1; r < rows->size(); ++r) {
        const std::vector<std::string>& row = (*rows)[r];
        const int line = static_cast<int>(r + 1);
        int id = 0;
        if (!ScriptCheck::readInt(row[0], id) || id <= 0) {
            report_.fault(file, line, "ending number \"" + trimmed(row[0]) + "\" is not a positive number");
            continue;
        }
        if (!seen.emplace(id, r + 1).second)
            report_.fault(file, line, "ending " + std::to_string(id) + " repeats row " + std::to_string(seen[id]));
        for (size_t col = 1; col < std::min(row.size(), header.size()); ++col) {
            const std::string& name = header[col];
            const std::string value = trimmed(row[col]);
            int v = 0;
            if (value.empty()) continue;
            // The outcome is kept apart from v because the ranges below mean something only when
            // the text was read as a number; each test therefore looks at whole first.
            bool whole = ScriptCheck::readInt(value, v);
            // The chain reports at most one fault for a field, and a column that none of its
            // branches names passes unchecked.
            if (name == "others_num" && (!whole || v < 4 || v > 9)) {
                report_.fault(file, line, "\"others_num\" \"" + value + "\" is not a person 4 to 9");
            } else if (name == "class" && (!whole || v < 1 || v > 20)) {
                report_.fault(file, line, "\"class\" \"" + value + "\" is not a subject 1 to 20");
            } else if ((name == "num" || name == "opinion" || name == "event" || name == "priority" ||
                        attributes.count(name)) && !whole) {
                report_.fault(file, line, "\"" + name + "\" \"" + value + "\" is not a whole number");
            }
        }
        std::string origin = "ending " + std::to_string(id) + " of csv/EndEvent.csv";
        // By the fault text below, the event is 9 followed by the ending number, so ending 12
        // belongs to event 912. Zero means that the number built this way does not fit.
        const int event = EndLayer::eventOfEnding(id);
        if (event == 0) {
            report_.fault(file, line, "ending number " + std::to_string(id) + " is too large: its event 9" +
                                          std::to_string(id) + " is no event number");
            continue;
        }
        // Recorded even when fields of the row were at fault, so checkEventCoverage still looks
        // for the script of this ending.
        context_.eventStarted(event, origin);
        // Ending 6 can lead to two further events that no column of the table names; unless they
        // are recorded here, the coverage check would not learn of them from this table.
        if (id == 6) {
            context_.eventStarted(961, "rival choice of ending 6");
            context_.eventStarted(962, "rival choice of ending 6");
        }
    }
}

void AssetLint::checkScripts() {
    // Takes the reward IDs, so checkRewardTable must have run before.
    ScriptCheck scripts(assets_, context_.rewardIds);
    // One ledger goes through the whole loop, so what check notes in it for one script is still
    // there for the next.
    ScriptCheck::TextLedger ledger;
    for (const auto& entry : decoded_) {
        const std::string& file = entry.first;
        if (file.compare(0, 10, "csv/event_") != 0) continue;
        int id = 0;
        // Cuts out what stands between the 10 characters of "csv/event_" and the 4 of ".csv":
        // "csv/event_1402.csv" has 18 characters, so 4 are taken from offset 10, giving "1402".
        if (!ScriptCheck::readInt(file.substr(10, file.size() - 14), id) || id <= 0) {
            report_.fault(file, 0, "script name is not event_<event ID>.csv");
            continue;
        }
        scripts.check(file, entry.second, report_, &ledger);
    }
}

void AssetLint::checkTriggers() {
    const std::string file = "database.sqlite";
    if (!assets_.hasFile(file)) {
        report_.fault(file, 0, "missing");
        return;
    }
    sqlite3* db = nullptr;
    // Opened read-only, so the check can neither change the shipped database nor create one.
    if (sqlite3_open_v2(assets_.fullPath(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        report_.fault(file, 0, std::string("cannot be opened: ") + (db ? sqlite3_errmsg(db) : "no memory"));
        // SQLite can hand back a handle even when opening fails, and it must still be closed;
        // closing a null handle does nothing.
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT condition,event FROM event", -1, &query, nullptr) != SQLITE_OK) {
        report_.fault(file, 0, std::string("has no readable table event: ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const std::vector<int>& celebrations = FixedEvents::celebrationEvents();
    std::map<int, int> seen;
    int row = 0, step = 0;
    while ((step = sqlite3_step(query)) == SQLITE_ROW) {
        // Counts rows in the order the query returns them, starting at 1, and the faults use this
        // count in place of a line number.
        ++row;
        auto text = [&](int column) {
            const unsigned char* t = sqlite3_column_text(query, column);
            // A NULL column gives a null pointer, from which no string may be built. The text is
            // copied because SQLite's pointer does not outlive the next step.
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        const std::string condition = text(0), eventText = text(1);
        int id = 0;
        // Writing the number back and comparing refuses other spellings of it, such as "007".
        if (!ScriptCheck::readInt(eventText, id) || id <= 0 || std::to_string(id) != eventText) {
            report_.fault(file, row, "event \"" + eventText + "\" is not an event ID in plain decimal");
            continue;
        }
        const std::string who = "event " + eventText + ": ";
        if (!seen.emplace(id, row).second)
            report_.fault(file, row, who + "repeats row " + std::to_string(seen[id]));
        // Recorded before the condition is decoded, so an event whose condition is at fault still
        // has to have a script.
        context_.eventStarted(id, "trigger row " + std::to_string(row) + " of database.sqlite");
        std::optional<std::string> plain = rc4Base64Decode(eventKey_, condition);
        if (!plain) {
            report_.fault(file, row, who + "condition does not decode: not base64 text");
            continue;
        }
        std::vector<std::string> scenes;
        // check also fills scenes with the known scene names it meets, which the celebrations test
        // below needs.
        for (const std::string& reason : ConditionCheck::check(*plain, &scenes)) report_.fault(file, row, who + reason);
        for (const std::string& reason : ConditionCheck::contradictions(*plain, id)) report_.fault(file, row, who + reason);
        if (std::find(scenes.begin(), scenes.end(), "celebrations") != scenes.end() &&
            std::find(celebrations.begin(), celebrations.end(), id) == celebrations.end())
            report_.fault(file, row, who + "the national day plays only 1402, 1411, 1711, 1718 or 1815 for \"celebrations\"");
    }
    // The loop ends on any result but a row, and only SQLITE_DONE means that the table was read to
    // its end. The failing row is the one after the last counted.
    if (step != SQLITE_DONE) report_.fault(file, row + 1, std::string("cannot be read: ") + sqlite3_errmsg(db));
    // The statement goes first, because sqlite3_close refuses a connection that still has one
    // open. The error text above had to be fetched before both.
    sqlite3_finalize(query);
    sqlite3_close(db);
}

// Compares both ways: each numbered script is passed on with what starts it, or with empty text
// when nothing does, and then each started event is looked up among the files.
void AssetLint::checkEventCoverage() {
    for (const std::string& file : assets_.files()) {
        int id = 0;
        // 15 is the shortest useful name, as in "csv/event_7.csv". The names come from the folder
        // and not from decoded_, so a script that failed to decode still counts as written.
        if (file.compare(0, 10, "csv/event_") != 0 || file.size() < 15 || file.compare(file.size() - 4, 4, ".csv") != 0 ||
            !ScriptCheck::readInt(file.substr(10, file.size() - 14), id))
            continue;
        auto started = context_.startedEvents.find(id);
        report_.writtenScript(id, started == context_.startedEvents.end() ? std::string() : started->second);
    }
    // The name is built from the plain number, so event 7 needs event_7.csv and a file named
    // event_07.csv does not serve.
    for (const auto& entry : context_.startedEvents)
        if (!assets_.hasFile("csv/event_" + std::to_string(entry.first) + ".csv"))
            report_.missingScript(entry.first, entry.second);
}

}  // namespace lint
