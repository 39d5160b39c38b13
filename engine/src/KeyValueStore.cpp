// The key-value store over one SQLite table (key, kind, value). Values live in memory; the file
// is read once at open and written only by flush(), inside one transaction.
// Depends on the SQLite3 C API, <filesystem> and eng/Log.h.
// Index: opening | the last good copy and damaged files | values | flushing.
#include "eng/KeyValueStore.h"

#include <algorithm>

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <sys/stat.h>

#include "eng/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Keeps typed values by string key in two maps: saved_ holds what was loaded or flushed, and
// pending_ holds changes since then, with an empty entry marking a removal. Opening checks the
// file and loads it; a damaged file is moved aside for a fresh one, and if no file can be used an
// in-memory database takes its place. Getters look in pending_ before saved_. A flush writes
// pending_ to the database and merges it into saved_ only after the commit, so a failed flush
// loses nothing. Closing flushes first and then drops all state.
constexpr int kBusyTimeoutMs = 200;  // another connection holding the lock makes a flush fail, not hang
constexpr int kFormatVersion = 1;

// Files SQLite keeps beside a database; they travel with it when it is moved aside.
const char* const kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Owns one prepared statement and finalizes it at the end of its scope. Preparation can fail, so
// callers check ok() before stepping; finalizing the null statement left by a failure does
// nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return code_ == SQLITE_OK; }
    int code() const { return code_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT. These two codes lead to the file being moved aside; others leave it
// where it is.
bool isBadFileCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// The leading decimal integer of a text ("146.000000" gives 146); nullopt when it has none.
std::optional<int> leadingInt(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll skips leading spaces, accepts a sign and stops at the first other character. A
    // number too large for it saturates, and clampToInt then brings it into int range:
    // "3000000000" gives 2147483647.
    long long v = std::strtoll(begin, &end, 10);
    if (end == begin) return std::nullopt;
    return clampToInt(v);
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// True for a missing or empty file too: SQLite makes those into fresh databases.
bool startsLikeDatabase(const std::string& path) {
    static const char kHeader[] = "SQLite format 3";  // 16 bytes with its terminating zero
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return true;
    char head[sizeof kHeader] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    // A file of 1 to 15 bytes is too short for the header and counts as foreign; only zero bytes
    // count as empty.
    return n == 0 || (n == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0);
}

std::string folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path().string() : std::string(".");
}

std::string folderProblemInPlainWords(const fs::path& folder, const std::error_code& ec) {
    const std::error_condition why = ec.default_error_condition();
    if (why == std::errc::no_space_on_device) return "the disk is full";
    if (why == std::errc::not_a_directory || why == std::errc::file_exists) {
        // The file in the way is the folder itself or one of the folders above it.
        std::error_code ignored;
        fs::path inTheWay = folder;
        while (inTheWay.has_parent_path() && inTheWay != inTheWay.parent_path() &&
               !fs::exists(fs::symlink_status(inTheWay, ignored)))
            inTheWay = inTheWay.parent_path();
        if (inTheWay == folder) return "the save folder " + folder.string() + " is a file, not a folder";
        return "the save folder " + folder.string() + " cannot be made: " + inTheWay.string() + " is a file";
    }
    if (why == std::errc::permission_denied || why == std::errc::read_only_file_system ||
        why == std::errc::operation_not_permitted)
        return "the save folder " + folder.string() + " cannot be written";
    return "the save folder " + folder.string() + " cannot be made (" + ec.message() + ")";
}

// "2 January 2027, 18:40" in local time.
std::string dayAndTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%B %Y, %H:%M", &local);
    return std::to_string(local.tm_mday) + " " + buffer;
}

// The file's last change as a time_t; the current time when it cannot be read.
std::time_t lastChange(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::time(nullptr);
    return info.st_mtime;
}

// Opens `path` read-only and answers whether it passes the store's check and holds its table.
bool isSoundStore(const std::string& path) {
    if (!startsLikeDatabase(path)) return false;
    sqlite3* db = nullptr;
    bool sound = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            sound = verdict && std::string(verdict) == "ok";
        }
        sqlite3_finalize(check);
        sqlite3_stmt* select = nullptr;
        if (sound) {
            sound = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries", -1, &select, nullptr) == SQLITE_OK;
            int step = SQLITE_ROW;
            while (sound && (step = sqlite3_step(select)) == SQLITE_ROW) {
            }
            sound = sound && step == SQLITE_DONE;
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return sound;
}

void removeWithCompanions(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : kCompanionSuffixes) fs::remove(path + suffix, ec);
}

bool anyExists(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link also counts as taken.
    if (fs::exists(fs::symlink_status(path, ec))) return true;
    for (const char* suffix : kCompanionSuffixes)
        if (fs::exists(fs::symlink_status(path + suffix, ec))) return true;
    return false;
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    // The log sink must outlive the store, which may log while flushing at exit: touching it
    // first makes it be destroyed after the store.
    setLeveledLogSink(setLeveledLogSink(nullptr));
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() = default;

// Nothing is told at exit: whoever watched the flushes may be gone already.
KeyValueStore::~KeyValueStore() {
    observer_ = nullptr;
    close();
}

// --- opening ---

bool KeyValueStore::open(const std::string& path) {
    if (db_) close();
    ++generation_;
    saved_.clear();
    path_ = path;
    fallback_ = false;
    flushFailureLogged_ = false;
    report_ = OpenReport{};
    if (path == kMemoryPath) return openMemory();

    std::string reason, plain;
    OpenResult result = openFile(path, &reason, &plain);
    if (result == OpenResult::Ready) {
        keepGoodCopy();
        return true;
    }

    if (result == OpenResult::BadFile) {
        std::string takenAt;
        std::string aside = restoreGoodCopy(path, &takenAt);
        if (!aside.empty()) {
            std::string restoredReason, restoredPlain;
            if (openFile(path, &restoredReason, &restoredPlain) == OpenResult::Ready) {
                copiedPath_ = path;  // the copy holds what the store now holds
                report_.outcome = OpenReport::Outcome::Restored;
                report_.asidePath = aside;
                report_.copyTakenAt = takenAt;
                logWarningf("store: %s is not a readable store (%s); moved it to %s and put back the last good "
                            "copy, taken %s",
                            path.c_str(), reason.c_str(), aside.c_str(), takenAt.c_str());
                return true;
            }
            logWarningf("store: %s is not a readable store (%s); moved it to %s, but its last good copy cannot be "
                        "written there (%s); keeping saves in memory for this run",
                        path.c_str(), reason.c_str(), aside.c_str(), restoredReason.c_str());
            report_.asidePath = aside;
            fallBackToMemory(restoredPlain);
            return false;
        }
        std::string moveReason;
        aside = moveAside(path, &moveReason);
        if (aside.empty()) {
            logWarningf("store: %s is not a readable store (%s) and could not be moved aside (%s); "
                 "keeping saves in memory for this run",
                 path.c_str(), reason.c_str(), moveReason.c_str());
            fallBackToMemory("the save file is damaged and cannot be moved aside (" + moveReason + ")");
            return false;
        }
        std::string freshReason, freshPlain;
        if (openFile(path, &freshReason, &freshPlain) == OpenResult::Ready) {
            logWarningf("store: %s is not a readable store (%s); moved it to %s and started a fresh store",
                 path.c_str(), reason.c_str(), aside.c_str());
            report_.outcome = OpenReport::Outcome::SetAside;
            report_.asidePath = aside;
            return true;
        }
        logWarningf("store: %s is not a readable store (%s); moved it to %s, but a fresh store cannot be "
             "written there (%s); keeping saves in memory for this run",
             path.c_str(), reason.c_str(), aside.c_str(), freshReason.c_str());
        report_.asidePath = aside;
        fallBackToMemory(freshPlain);
        return false;
    }

    logWarningf("store: cannot write %s (%s); keeping saves in memory for this run", path.c_str(), reason.c_str());
    fallBackToMemory(plain);
    return false;
}

void KeyValueStore::fallBackToMemory(const std::string& plain) {
    openMemory();
    fallback_ = true;
    report_.outcome = OpenReport::Outcome::CannotSave;
    report_.problem = plain.empty() ? "the save file cannot be written" : plain;
}

bool KeyValueStore::reopenFile() {
    sqlite3* memory = db_;
    db_ = nullptr;
    std::unordered_map<std::string, Entry> readAtStart = saved_;
    std::string reason, plain;
    if (openFile(path_, &reason, &plain) != OpenResult::Ready) {
        db_ = memory;
        saved_ = std::move(readAtStart);
        if (!plain.empty()) report_.problem = plain;
        return false;
    }
    if (memory) sqlite3_close_v2(memory);
    fallback_ = false;
    logWarningf("store: %s can be written again", path_.c_str());
    keepGoodCopy();
    return true;
}

KeyValueStore::OpenResult KeyValueStore::openFile(const std::string& path, std::string* reason,
                                                   std::string* plain) {
    OpenResult result = checkFilePlace(path, reason, plain);
    if (result == OpenResult::Ready) result = connectAndCheck(path, reason, plain);
    if (result == OpenResult::Ready) result = readEntries(reason, plain);
    if (result == OpenResult::Ready) result = prepareForWriting(path, reason, plain);
    if (result == OpenResult::Ready) inMemory_ = false;
    return result;
}

// The folder exists (or is made), the path is no folder, and what is there looks like a database.
KeyValueStore::OpenResult KeyValueStore::checkFilePlace(const std::string& path, std::string* reason,
                                                         std::string* plain) {
    std::error_code ec;
    fs::path file(path);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            *reason = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
            *plain = folderProblemInPlainWords(file.parent_path(), ec);
            return OpenResult::Unwritable;
        }
    }
    if (fs::is_directory(file, ec)) {
        *reason = "it is a folder";
        *plain = "the save file's place " + path + " is a folder";
        return OpenResult::Unwritable;
    }
    // SQLite would treat a journal beside a foreign file as its own and discard it; a file that
    // does not even start like a database is judged before SQLite touches anything.
    if (!startsLikeDatabase(path)) {
        *reason = "file is not a database";
        return OpenResult::BadFile;
    }
    return OpenResult::Ready;
}

// SQLite opens the file and reads every page of it.
KeyValueStore::OpenResult KeyValueStore::connectAndCheck(const std::string& path, std::string* reason,
                                                          std::string* plain) {
    fs::path file(path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        *plain = "the save folder " + folderOf(file) + " cannot be written";
        sqlite3_close(db);
        return OpenResult::Unwritable;
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Reading every page up front finds a damaged file now rather than in the middle of a game.
    {
        Statement check(db_, "PRAGMA quick_check");
        int step = check.ok() ? sqlite3_step(check.get()) : check.code();
        if (step != SQLITE_ROW) {
            *reason = sqlite3_errmsg(db_);
            *plain = problemInPlainWords(step);
            bool bad = isBadFileCode(step) || isBadFileCode(sqlite3_extended_errcode(db_));
            closeDatabase();
            return bad ? OpenResult::BadFile : OpenResult::Unwritable;
        }
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string(verdict) != "ok") {
            *reason = verdict ? verdict : "damaged";
            closeDatabase();
            return OpenResult::BadFile;
        }
    }
    return OpenResult::Ready;
}

// What the file holds, read into memory; a file without the table holds nothing yet.
KeyValueStore::OpenResult KeyValueStore::readEntries(std::string* reason, std::string* plain) {
    // A file of another shape must be judged before anything is written into it.
    bool hasTable = false;
    {
        // Asked of SQLite's own schema, not of the schema row's values: a damaged row (its type
        // stored as a blob) still names a table SQLite uses, and missing it would hide every save.
        Statement find(db_, "SELECT 1 FROM entries LIMIT 0");
        const std::string error = find.ok() ? std::string() : sqlite3_errmsg(db_);
        if (!find.ok() && error.rfind("no such table", 0) != 0) {
            *reason = error;
            *plain = problemInPlainWords(find.code());
            bool bad = isBadFileCode(find.code()) || (find.code() & 0xff) == SQLITE_ERROR;
            closeDatabase();
            return bad ? OpenResult::BadFile : OpenResult::Unwritable;
        }
        hasTable = find.ok();
    }
    saved_.clear();
    if (hasTable) {
        bool badFile = false;
        if (!loadAll(reason, &badFile)) {
            *plain = "the save file cannot be read";
            closeDatabase();
            return badFile ? OpenResult::BadFile : OpenResult::Unwritable;
        }
    }
    return OpenResult::Ready;
}

// The file can be written: not read-only, and the table and format version are in place.
KeyValueStore::OpenResult KeyValueStore::prepareForWriting(const std::string& path, std::string* reason,
                                                            std::string* plain) {
    fs::path file(path);
    // What could be read stays readable for this run even when it cannot be written back.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *reason = "the file is read-only";
        *plain = "the save file " + path + " is read-only";
        closeDatabase();
        return OpenResult::Unwritable;
    }

    // In WAL mode a commit is one append to the log, synced only when the log is folded back into
    // the file; where the file system cannot keep a log (no shared memory) the rollback journal,
    // synced at every commit, stays.
    writeAheadLog_ = false;
#ifndef __EMSCRIPTEN__  // the browser's file system has no shared memory for the log's index
    {
        Statement mode(db_, "PRAGMA journal_mode=WAL");
        if (mode.ok() && sqlite3_step(mode.get()) == SQLITE_ROW) {
            const char* now = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
            writeAheadLog_ = now && std::string(now) == "wal";
        }
    }
#endif
    if (writeAheadLog_) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // Setting the version always writes, so a folder where the journal cannot be made shows now.
    std::string setup = "BEGIN IMMEDIATE;"
                        "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, "
                        "kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
                        "PRAGMA user_version = " + std::to_string(kFormatVersion) + ";"
                        "COMMIT;";
    char* message = nullptr;
    int rc = sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        *reason = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        *plain = problemInPlainWords(rc);
        if ((rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM)
            *plain = "the save folder " + folderOf(file) + " cannot be written";
        bool bad = isBadFileCode(rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        closeDatabase();
        if (bad) saved_.clear();
        return bad ? OpenResult::BadFile : OpenResult::Unwritable;
    }
    return OpenResult::Ready;
}

// Fills saved_ from the table. A prepare error marks the file as bad, because the expected columns
// are not there. A read error empties saved_ again, so a partial load is never used.
bool KeyValueStore::loadAll(std::string* reason, bool* badFile) {
    saved_.clear();
    Statement select(db_, "SELECT key, kind, value FROM entries");
    if (!select.ok()) {
        // An entries table of another shape: this file is not one of our stores.
        *reason = sqlite3_errmsg(db_);
        *badFile = true;
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        Entry entry;
        int kind = sqlite3_column_int(row, 1);
        bool storedAsInteger = sqlite3_column_type(row, 2) == SQLITE_INTEGER;
        // The stored kind is checked against the column's real type. A Boolean kind over the text
        // "true" falls through to Text, where getBool still understands it, and an unknown kind
        // over an integer becomes Integer.
        if (kind == static_cast<int>(Kind::Boolean) && storedAsInteger) {
            entry.kind = Kind::Boolean;
            entry.number = sqlite3_column_int64(row, 2) != 0;
        } else if (kind == static_cast<int>(Kind::Integer) || storedAsInteger) {
            entry.kind = Kind::Integer;
            entry.number = sqlite3_column_int64(row, 2);
        } else {
            entry.kind = Kind::Text;
            const unsigned char* text = sqlite3_column_text(row, 2);
            if (text)
                entry.text.assign(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(row, 2)));
        }
        saved_[std::move(key)] = std::move(entry);
    }
    // The loop ends on any code but a row, so only SQLITE_DONE proves that all entries were read.
    if (rc != SQLITE_DONE) {
        *reason = sqlite3_errmsg(db_);
        *badFile = isBadFileCode(rc);
        saved_.clear();
        return false;
    }
    return true;
}

// The table has the same columns as the one in a file, so flush works unchanged. If even this
// fails, db_ is null: values can still be set and read, but flush returns false.
bool KeyValueStore::openMemory() {
    inMemory_ = true;
    if (sqlite3_open(kMemoryPath, &db_) != SQLITE_OK ||
        sqlite3_exec(db_,
                     "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "value NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        logErrorf("store: cannot open a store in memory (%s)", db_ ? sqlite3_errmsg(db_) : "out of memory");
        closeDatabase();
        return false;
    }
    return true;
}

// --- the last good copy and damaged files ---

std::string KeyValueStore::moveAside(const std::string& path, std::string* reason) {
    std::string base = path + ".corrupt-" + timeStamp();
    std::string target = base;
    // The first name that is taken leads to the suffix -2, then -3 and so on. Companion names are
    // tested too, so the renames below do not overwrite an earlier rescue.
    for (int n = 2; anyExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        *reason = ec.message();
        return "";
    }
    // A journal left beside the old file must not be played back into the fresh one.
    for (const char* suffix : kCompanionSuffixes) {
        std::string companion = path + suffix;
        // The suffix goes after the new name, so the moved database and its journal still match.
        // Errors here are ignored and the move counts as done.
        if (fs::exists(fs::symlink_status(companion, ec))) fs::rename(companion, target + suffix, ec);
    }
    return target;
}

void KeyValueStore::keepGoodCopy() {
    if (!db_ || fallback_ || saved_.empty() || copiedPath_ == path_) return;
    copiedPath_ = path_;
    // Written beside and renamed into place, so that a kill at any moment leaves the old copy or
    // the new one whole.
    const std::string copy = goodCopyPath(path_);
    const std::string temporary = copy + ".new";
    removeWithCompanions(temporary);
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            int finish = sqlite3_backup_finish(backup);
            if (rc == SQLITE_OK) rc = finish;
        } else {
            rc = sqlite3_errcode(target);
        }
    }
    std::string why = target ? sqlite3_errmsg(target) : sqlite3_errstr(rc);
    // The pages copied include the store's own journal mode; the copy rests with a rollback journal.
    if (rc == SQLITE_OK) rc = sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(target);
    std::error_code ec;
    if (rc == SQLITE_OK) {
        fs::rename(temporary, copy, ec);
        if (!ec) return;
        why = ec.message();
    }
    removeWithCompanions(temporary);
    logWarningf("store: could not keep a good copy of %s in %s (%s)", path_.c_str(), copy.c_str(), why.c_str());
}

std::string KeyValueStore::restoreGoodCopy(const std::string& path, std::string* takenAt) {
    const std::string copy = goodCopyPath(path);
    std::error_code ec;
    if (!fs::exists(copy, ec) || !isSoundStore(copy)) return "";
    // The damaged file is copied aside and then replaced in one rename: a kill at any moment
    // leaves either the damaged file (restored again at the next start) or the good copy.
    const std::string restoring = path + ".restoring";
    removeWithCompanions(restoring);
    fs::copy_file(copy, restoring, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        removeWithCompanions(restoring);
        return "";
    }
    std::string base = path + ".corrupt-" + timeStamp();
    std::string target = base;
    for (int n = 2; anyExists(target); ++n) target = base + "-" + std::to_string(n);
    fs::copy_file(path, target, ec);
    if (ec) {
        removeWithCompanions(restoring);
        fs::remove(target, ec);
        return "";
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::string companion = path + suffix;
        if (fs::exists(fs::symlink_status(companion, ec))) fs::rename(companion, target + suffix, ec);
    }
    fs::rename(restoring, path, ec);
    if (ec) {
        removeWithCompanions(restoring);
        return "";
    }
    *takenAt = dayAndTime(lastChange(copy));
    return target;
}

void KeyValueStore::closeDatabase() {
    if (db_) sqlite3_close_v2(db_);  // v2: statements still alive in the caller finish the close
    db_ = nullptr;
}

void KeyValueStore::close() {
    if (db_ && !pending_.empty() && !flush())
        logErrorf("store: %zu changes could not be written to %s before closing", pending_.size(), path_.c_str());
    // At rest the file keeps a rollback journal again: a file left in WAL mode can only be read
    // where its log files can be made, so a save folder that is read-only later could not be read.
    if (db_ && writeAheadLog_) sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    writeAheadLog_ = false;
    closeDatabase();
    ++generation_;
    saved_.clear();
    pending_.clear();
    path_.clear();
    inMemory_ = false;
    fallback_ = false;
    flushFailureLogged_ = false;
    report_ = OpenReport{};
}

// --- values ---

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> all = keysWhere([](const std::string&) { return true; });
    std::sort(all.begin(), all.end());
    return all;
}

std::vector<std::string> KeyValueStore::keysWhere(const std::function<bool(const std::string&)>& wanted) const {
    std::vector<std::string> found;
    for (const auto& [key, entry] : saved_)
        if (wanted(key) && !pending_.count(key)) found.push_back(key);
    for (const auto& [key, entry] : pending_)
        if (entry && wanted(key)) found.push_back(key);
    return found;
}

const KeyValueStore::Entry* KeyValueStore::find(const std::string& key) const {
    auto p = pending_.find(key);
    // A pending entry decides even when it is empty: a removed key is reported as absent though
    // saved_ still has it. The returned pointer leads into the maps and lasts only until that
    // entry is changed, flushed or cleared.
    if (p != pending_.end()) return p->second ? &*p->second : nullptr;
    auto s = saved_.find(key);
    return s != saved_.end() ? &s->second : nullptr;
}

// Only changes are queued: a save that writes back what the file already holds costs nothing
// at the next flush, and setting a key back to its saved value cancels its pending change.
void KeyValueStore::set(const std::string& key, Entry entry) {
    if (writtenKeys_) writtenKeys_->insert(key);
    auto s = saved_.find(key);
    if (s != saved_.end() && s->second.kind == entry.kind && s->second.number == entry.number &&
        s->second.text == entry.text) {
        pending_.erase(key);
        return;
    }
    pending_[key] = std::move(entry);
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    // Text is read by its leading number, so "12 coins" gives 12 and "coins" gives the default.
    // Booleans come out below as 0 or 1.
    if (e->kind == Kind::Text) return leadingInt(e->text).value_or(defaultValue);
    return clampToInt(e->number);
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    if (e->kind != Kind::Text) return e->number != 0;
    if (e->text == "true") return true;
    if (e->text == "false") return false;
    // Other text counts by its leading integer: "2" is true, "0.5" is false because reading stops
    // at the 0, and "yes" gives the default.
    auto n = leadingInt(e->text);
    return n ? *n != 0 : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    // Numbers and booleans are put into words, so a value written with setBool reads back as
    // "true" or "false", which getBool would also accept as text.
    switch (e->kind) {
        case Kind::Integer: return std::to_string(e->number);
        case Kind::Boolean: return e->number ? "true" : "false";
        case Kind::Text: break;
    }
    return e->text;
}

bool KeyValueStore::contains(const std::string& key) const { return find(key) != nullptr; }

void KeyValueStore::setInt(const std::string& key, int value) {
    Entry e;
    e.kind = Kind::Integer;
    e.number = value;
    set(key, std::move(e));
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    Entry e;
    e.kind = Kind::Boolean;
    e.number = value ? 1 : 0;
    set(key, std::move(e));
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    Entry e;
    e.kind = Kind::Text;
    e.text = value;
    set(key, std::move(e));
}

void KeyValueStore::remove(const std::string& key) {
    if (!saved_.count(key)) {
        pending_.erase(key);  // nothing saved to remove: only a pending value goes
        return;
    }
    pending_[key] = std::nullopt;
}

KeyValueStore::PendingSnapshot KeyValueStore::pendingSnapshot() const {
    PendingSnapshot snapshot;
    snapshot.changes_ = pending_;
    return snapshot;
}

void KeyValueStore::restorePending(PendingSnapshot snapshot) {
    ++generation_;
    pending_ = std::move(snapshot.changes_);
}

// --- flushing ---

std::string KeyValueStore::problemInPlainWords(int sqliteCode) {
    // The low byte folds extended codes into their primary one: SQLITE_READONLY_DIRECTORY is 1544,
    // and 1544 & 0xff is 8, SQLITE_READONLY. General I/O errors reach the default.
    switch (sqliteCode & 0xff) {
        case SQLITE_OK: return std::string();
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "the save file is in use by another program";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH: return "the save file is not writable";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return "the save file is damaged";
        default: return "the disk is full or not writable";
    }
}

bool KeyValueStore::flush(bool toDisk) {
    if (pending_.empty()) {
        lastFlushProblem_.clear();
        if (observer_) observer_(true);
        return true;
    }
    if (!db_) return writeFailed(SQLITE_CANTOPEN, "the save file is not open");
    if (fallback_ && !reopenFile()) return writeFailed(SQLITE_CANTOPEN, report_.problem);
    std::string reason;
    const bool syncEachCommit = toDisk && writeAheadLog_;
    if (syncEachCommit) sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    const bool written = writePending(&reason);
    if (syncEachCommit) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (!written) {
        if (!flushFailureLogged_)
            logWarningf("store: could not write %zu changes to %s (%s); they stay pending", pending_.size(),
                 path_.c_str(), reason.c_str());
        flushFailureLogged_ = true;
        return writeFailed(0, lastFlushProblem_);
    }
    for (auto& [key, entry] : pending_) {
        if (entry)
            saved_[key] = std::move(*entry);
        else
            saved_.erase(key);
    }
    pending_.clear();
    flushFailureLogged_ = false;
    lastFlushProblem_.clear();
    ++writtenFlushes_;
    if (observer_) observer_(true);
    return true;
}

bool KeyValueStore::writeFailed(int code, const std::string& plain) {
    lastFlushProblem_ = plain.empty() ? problemInPlainWords(code ? code : SQLITE_ERROR) : plain;
    ++failedFlushes_;
    if (observer_) observer_(false);
    return false;
}

bool KeyValueStore::writePending(std::string* reason) {
    auto fail = [&](int rc) {
        lastFlushProblem_ = problemInPlainWords(rc == SQLITE_OK ? SQLITE_ERROR : rc);
        *reason = sqlite3_errmsg(db_);
        if (reason->empty() || rc == SQLITE_OK) *reason = sqlite3_errstr(rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };

    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    {
        Statement upsert(db_, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)");
        if (!upsert.ok()) return fail(upsert.code());
        Statement erase(db_, "DELETE FROM entries WHERE key = ?1");
        if (!erase.ok()) return fail(erase.code());

        size_t written = 0;
        const size_t total = pending_.size();
        for (const auto& [key, entry] : pending_) {
            sqlite3_stmt* stmt = entry ? upsert.get() : erase.get();
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (entry) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(entry->kind));
                if (entry->kind == Kind::Text)
                    sqlite3_bind_text(stmt, 3, entry->text.data(), static_cast<int>(entry->text.size()),
                                      SQLITE_STATIC);
                else
                    sqlite3_bind_int64(stmt, 3, entry->number);
            }
            rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            if (rc != SQLITE_DONE) return fail(rc);
            ++written;
            if (progress_) progress_(written, total);
        }
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return true;
}

}  // namespace eng
