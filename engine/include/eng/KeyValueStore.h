// The persistent key-value store: integers, booleans and strings by key in one SQLite table.
// Writes stay in memory until flush(), which writes them all in one transaction, so a save is
// all-or-nothing. Depends on the SQLite3 C API and eng/Log.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <unordered_map>

struct sqlite3;

namespace eng {

class KeyValueStore {
public:
    // Called while flush() writes: after each change, with the number written so far and the
    // total. The last call (written == total) comes right before the commit.
    using FlushProgress = std::function<void(size_t written, size_t total)>;

    static constexpr const char* kMemoryPath = ":memory:";

    // The store the game uses; the program opens it on the data directory's store file.
    static KeyValueStore& instance();

    KeyValueStore();
    ~KeyValueStore();  // flushes what is pending
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates, with its folders) the store file at `path`; kMemoryPath opens a store
    // that lives only in memory. A file that is not a readable store is moved aside and a fresh
    // one started; a location that cannot be written falls back to memory (keeping what could be
    // read from it for this run). Either is logged once.
    // Returns false only when it fell back to memory. Changes made before opening are kept and
    // written by the next flush. An open store is closed first.
    bool open(const std::string& path);
    // Flushes, then forgets every value: the store is empty and unopened again.
    void close();

    bool isOpen() const { return db_ != nullptr; }
    bool inMemory() const { return inMemory_; }   // opened on kMemoryPath or fell back to memory
    const std::string& path() const { return path_; }  // the path given to open()

    // Reads see pending writes. An unknown key gives the default; values convert between kinds:
    // an integer read as a string is its decimal text, a text read as an integer is its leading
    // integer (the default when it has none), booleans are 1/0 and "true"/"false".
    int getInt(const std::string& key, int defaultValue = 0) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool contains(const std::string& key) const;
    // Every key the store holds now (saved or pending, removals left out), sorted.
    std::vector<std::string> keys() const;

    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Writes every pending change in one transaction. On failure nothing is written, the changes
    // stay pending for the next flush, and false is returned (logged once until a flush succeeds).
    // A store that was never opened has nowhere to write and returns false.
    bool flush();
    // How many flushes have written something since the program started (a host that must copy
    // the file elsewhere after each write, such as the browser's IndexedDB, watches it).
    uint64_t writtenFlushes() const { return writtenFlushes_; }
    size_t pendingCount() const { return pending_.size(); }
    // Why the last flush failed, in words for a player ("the disk is full"); "" after a success.
    std::string lastFlushProblem() const { return problemInPlainWords(lastFlushCode_); }
    static std::string problemInPlainWords(int sqliteCode);

    void setFlushProgress(FlushProgress progress) { progress_ = std::move(progress); }

private:
    enum class Kind : int { Integer = 0, Boolean = 1, Text = 2 };  // the table's kind column
    struct Entry {
        Kind kind = Kind::Text;
        int64_t number = 0;  // Integer and Boolean
        std::string text;    // Text
    };

    const Entry* find(const std::string& key) const;
    void set(const std::string& key, Entry entry);

    // Outcome of trying one file: usable, not a store (move it aside), or not writable.
    enum class OpenResult { Ready, BadFile, Unwritable };
    OpenResult openFile(const std::string& path, std::string* reason);
    bool openMemory();
    bool loadAll(std::string* reason, bool* badFile);
    std::string moveAside(const std::string& path, std::string* reason);
    void closeDatabase();
    bool writePending(std::string* reason);

    sqlite3* db_ = nullptr;
    std::string path_;
    bool inMemory_ = false;
    bool flushFailureLogged_ = false;
    uint64_t writtenFlushes_ = 0;
    int lastFlushCode_ = 0;  // SQLite result of the last flush (0: it succeeded)
    std::unordered_map<std::string, Entry> saved_;                   // what the database holds
    std::unordered_map<std::string, std::optional<Entry>> pending_;  // nullopt: removed
    FlushProgress progress_;
};

}  // namespace eng
