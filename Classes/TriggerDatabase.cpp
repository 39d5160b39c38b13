// Reading the trigger source and writing the trigger database. Source faults name the line the
// bad entry starts on; the database is written whole or not at all.
// Depends on Rc4Base64, SQLite and JsonCpp.
#include "TriggerDatabase.h"

#include <json/json.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "JsonText.h"
#include "Rc4Base64.h"

namespace {

int lineAt(const std::string& text, ptrdiff_t offset) {
    if (offset < 0) return 1;
    size_t end = std::min(static_cast<size_t>(offset), text.size());
    int line = 1;
    for (size_t i = 0; i < end; ++i) line += text[i] == '\n' ? 1 : 0;
    return line;
}

// JsonCpp reports "* Line L, Column C\n  message\n..."; split it into the line and the message.
void splitParseError(const std::string& errors, int& line, std::string& message) {
    line = 1;
    message = "not valid JSON";
    int l = 0, column = 0;
    // The line is taken only when both numbers were read; otherwise it stays 1.
    if (std::sscanf(errors.c_str(), "* Line %d, Column %d", &l, &column) == 2) line = l;
    size_t start = errors.find('\n');
    if (start == std::string::npos) return;
    start = errors.find_first_not_of(' ', start + 1);
    if (start == std::string::npos) return;
    size_t end = errors.find('\n', start);
    std::string text = errors.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!text.empty()) message = "not valid JSON: " + text;
}

// Accepts one to nine digits with no leading zero, so "0" is refused and the largest ID,
// 999999999, still fits a 32-bit int. Each number has a single spelling, which lets parseSource
// find duplicates by comparing text.
bool isEventID(const std::string& id) {
    if (id.empty() || id.size() > 9 || id[0] == '0') return false;
    for (char c : id) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// Owns one connection and its insert statement. The destructor releases whatever is still open, so
// a caller may return early after any failed step. The statement is finalized first because
// sqlite3_close refuses to close a connection that still has one.
class Database {
public:
    ~Database() {
        if (statement_) sqlite3_finalize(statement_);
        if (db_) sqlite3_close(db_);
    }
    bool open(const std::string& path) {
        // SQLite normally hands back a connection even when opening fails, so error() can still
        // read the reason; db_ stays null only when memory ran out.
        return sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    }
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool insert(const std::string& condition, const std::string& event) {
        // Prepared at the first insert, since the table must exist by then, and reused for every
        // later row.
        if (!statement_ &&
            sqlite3_prepare_v2(db_, "INSERT INTO event (condition, event) VALUES (?1, ?2)", -1, &statement_,
                               nullptr) != SQLITE_OK) {
            return false;
        }
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(statement_);
        return sqlite3_bind_text(statement_, 1, condition.data(), static_cast<int>(condition.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK &&
               sqlite3_bind_text(statement_, 2, event.data(), static_cast<int>(event.size()), SQLITE_TRANSIENT) ==
                   SQLITE_OK &&
               sqlite3_step(statement_) == SQLITE_DONE;
    }
    bool close() {
        if (statement_) sqlite3_finalize(statement_);
        // Both fields are nulled so that the destructor does not release them a second time.
        statement_ = nullptr;
        int rc = sqlite3_close(db_);
        db_ = nullptr;
        return rc == SQLITE_OK;
    }
    std::string error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

// Fills rows in source order and clears fault on success. The first bad entry ends the parse,
// leaving rows empty and fault in the form "file:line: reason".
bool TriggerDatabase::parseSource(const std::string& text, const std::string& fileName, std::vector<Row>& rows,
                                  std::string& fault) {
    rows.clear();
    auto fail = [&](int line, const std::string& reason) {
        rows.clear();
        fault = fileName + ":" + std::to_string(line) + ": " + reason;
        return false;
    };

    Json::Value root;
    std::string errors;
    if (!JsonText::read(text, root, JsonText::Rules::WholeUnique, &errors)) {
        int line = 1;
        std::string message;
        splitParseError(errors, line, message);
        return fail(line, message);
    }
    if (!root.isArray()) return fail(lineAt(text, root.getOffsetStart()), "the triggers must be a JSON array");

    std::map<std::string, int> firstLine;  // event ID -> line of its entry
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
        const Json::Value& entry = root[i];
        int line = lineAt(text, entry.getOffsetStart());
        if (!entry.isObject()) return fail(line, "a trigger must be an object with \"event\" and \"condition\"");
        for (const std::string& name : entry.getMemberNames()) {
            if (name != "event" && name != "condition") return fail(line, "unknown member \"" + name + "\"");
        }
        // On a const value JsonCpp returns null for an absent member, so a missing "event" fails
        // the string test here and a missing "condition" fails the object test below.
        const Json::Value& id = entry["event"];
        if (!id.isString() || !isEventID(id.asString())) {
            return fail(line, "\"event\" must be an event ID as decimal text without leading zeros, such as \"1402\"");
        }
        const std::string event = id.asString();
        const Json::Value& condition = entry["condition"];
        if (!condition.isObject()) return fail(line, "the \"condition\" of event " + event + " must be an object");
        auto [at, fresh] = firstLine.emplace(event, line);
        if (!fresh) return fail(line, "event " + event + " is listed twice (first at line " + std::to_string(at->second) + ")");
        rows.push_back({event, compact(condition), line});
    }
    fault.clear();
    return true;
}

// Builds the database in a ".part" file beside the target and renames it at the end, so a failure
// on the way leaves an earlier file at path as it was.
bool TriggerDatabase::write(const std::vector<Row>& rows, const std::string& key, const std::string& path,
                            std::string& fault) {
    namespace fs = std::filesystem;
    if (key.empty()) {
        fault = "the event-condition key is empty";
        return false;
    }
    const std::string temporary = path + ".part";
    std::error_code ignored;
    // Opening does not empty an existing file, so a ".part" left by an interrupted run would make
    // CREATE TABLE fail.
    fs::remove(temporary, ignored);
    auto fail = [&](const std::string& reason) {
        fs::remove(temporary, ignored);
        fs::remove(temporary + "-journal", ignored);
        fault = path + ": " + reason;
        return false;
    };
    // The database is closed before a failed file is removed.
    auto fill = [&]() -> std::string {
        // Local to the lambda, so every return closes it before fail() deletes the file; the
        // returned text is built first, while db.error() can still be read.
        Database db;
        if (!db.open(temporary)) return "cannot create " + temporary + ": " + db.error();
        // The file is private until it is renamed into place, so it needs no journal of its own.
        if (!db.exec("PRAGMA journal_mode=OFF") || !db.exec("PRAGMA synchronous=OFF") ||
            !db.exec("CREATE TABLE event (condition TEXT, event TEXT)") || !db.exec("BEGIN")) {
            return "cannot create the table: " + db.error();
        }
        for (const Row& row : rows) {
            // Only the condition is encrypted; the event ID is stored as plain text.
            if (!db.insert(rc4_base64_encrypt(key, row.condition), row.event)) {
                return "cannot insert event " + row.event + ": " + db.error();
            }
        }
        if (!db.exec("COMMIT")) return "cannot commit: " + db.error();
        // Closed explicitly because the destructor would drop the result, and a failed close must
        // stop the rename.
        if (!db.close()) return "cannot close " + temporary;
        return std::string();
    };
    std::string reason = fill();
    if (!reason.empty()) return fail(reason);
    std::error_code renamed;
    fs::rename(temporary, path, renamed);
    if (renamed) return fail("cannot move " + temporary + " into place: " + renamed.message());
    fault.clear();
    return true;
}
