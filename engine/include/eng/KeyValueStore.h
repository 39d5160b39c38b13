// The persistent key-value store: integers, booleans and strings by key in one SQLite table.
// Writes stay in memory until flush(), which writes them all in one transaction, so a save is
// all-or-nothing. A last good copy beside the file brings the saves back when the file is damaged.
// Depends on the SQLite3 C API and eng/Log.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;

namespace eng {

class KeyValueStore {
    enum class Kind : int { Integer = 0, Boolean = 1, Text = 2 };  // the table's kind column
    struct Entry {
        Kind kind = Kind::Text;
        int64_t number = 0;  // Integer and Boolean
        std::string text;    // Text
    };
    using Changes = std::unordered_map<std::string, std::optional<Entry>>;  // nullopt: removed

public:
    // How the last open() went, in words a player can be told.
    struct OpenReport {
        enum class Outcome {
            Opened,      // the file opened as it was (or a fresh one was started where none was)
            Restored,    // the file was damaged: moved aside, and the last good copy put back
            SetAside,    // the file was damaged and no good copy was there: moved aside, a fresh start
            CannotSave,  // the location cannot be written: the values live in memory for this run
        };
        Outcome outcome = Outcome::Opened;
        std::string problem;      // CannotSave: why, e.g. "the disk is full"
        std::string asidePath;    // Restored, SetAside: where the damaged file went
        std::string copyTakenAt;  // Restored: when the good copy was taken, e.g. "2 January 2027, 18:40"
    };

    // The pending changes at one moment, to take back what a save added when it could not be written.
    class PendingSnapshot {
        friend class KeyValueStore;
        Changes changes_;
    };

    // Called after every flush with whether everything pending is now written.
    using FlushObserver = std::function<void(bool written)>;

    // Called while flush() writes: after each change, with the number written so far and the
    // total. The last call (written == total) comes right before the commit.
    using FlushProgress = std::function<void(size_t written, size_t total)>;

    static constexpr const char* kMemoryPath = ":memory:";
    // The last good copy kept beside the store file.
    static std::string goodCopyPath(const std::string& storePath) { return storePath + ".last-good"; }

    // The store the game uses; the program opens it on the data directory's store file.
    static KeyValueStore& instance();

    KeyValueStore();
    ~KeyValueStore();  // flushes what is pending
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates, with its folders) the store file at `path`; kMemoryPath opens a store
    // that lives only in memory. A store that opens and passes its check is copied to
    // goodCopyPath() (once per path and store object, not when it holds nothing). A file that is
    // not a readable store is moved aside and the good copy put back, or a fresh store started
    // when there is none; a location that cannot be written falls back to memory (keeping what
    // could be read from it for this run), and every flush then fails until the file can be
    // written. Each is logged once and told by openReport().
    // Returns false only when it fell back to memory. Changes made before opening are kept and
    // written by the next flush. An open store is closed first.
    bool open(const std::string& path);
    const OpenReport& openReport() const { return report_; }
    // Flushes, then forgets every value: the store is empty and unopened again.
    void close();

    bool isOpen() const { return db_ != nullptr; }
    bool inMemory() const { return inMemory_; }   // opened on kMemoryPath or fell back to memory
    bool cannotSave() const { return fallback_; }  // fell back to memory: flushes fail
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
    // The keys the store holds now for which `wanted` is true, in no order (cheaper than keys()).
    std::vector<std::string> keysWhere(const std::function<bool(const std::string&)>& wanted) const;

    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Writes every pending change in one transaction. On failure nothing is written, the changes
    // stay pending for the next flush, and false is returned (logged once until a flush succeeds).
    // A store that was never opened, or that fell back to memory and still cannot write its
    // file, has nowhere to write and returns false.
    // The file keeps a write-ahead log: a written flush survives the game being killed at any
    // moment, and the file is never left half written. `toDisk` also waits until the disk holds
    // it, so that a power cut cannot take it back either (the player's own saves): every flush
    // waiting for the disk made a whole game's automatic saves cost more than the game.
    bool flush(bool toDisk = false);
    // How many flushes have written something since the program started (a host that must copy
    // the file elsewhere after each write, such as the browser's IndexedDB, watches it).
    uint64_t writtenFlushes() const { return writtenFlushes_; }
    size_t pendingCount() const { return pending_.size(); }
    size_t failedFlushCount() const { return failedFlushes_; }  // since the program started
    // Why the last flush failed, in words for a player ("the disk is full"); "" after a success.
    const std::string& lastFlushProblem() const { return lastFlushProblem_; }
    static std::string problemInPlainWords(int sqliteCode);

    // What is pending now, and putting it back: the changes made in between are forgotten.
    PendingSnapshot pendingSnapshot() const;
    void restorePending(PendingSnapshot snapshot);
    // Changes whenever what the store holds is replaced whole (opened, closed, changes taken back),
    // so that a caller who remembers which keys it wrote knows when that memory no longer holds.
    uint64_t generation() const { return generation_; }
    // While set, every key given a value is added to `into` (null stops it).
    void noteWrittenKeys(std::unordered_set<std::string>* into) { writtenKeys_ = into; }

    void setFlushProgress(FlushProgress progress) { progress_ = std::move(progress); }
    void setFlushObserver(FlushObserver observer) { observer_ = std::move(observer); }

private:

    const Entry* find(const std::string& key) const;
    void set(const std::string& key, Entry entry);

    // Outcome of trying one file: usable, not a store (move it aside), or not writable.
    enum class OpenResult { Ready, BadFile, Unwritable };
    // `plain` gets why in a player's words when the location cannot be written. The steps, in
    // order; each goes on only after the one before was Ready, and closes what it opened when not.
    OpenResult openFile(const std::string& path, std::string* reason, std::string* plain);
    OpenResult checkFilePlace(const std::string& path, std::string* reason, std::string* plain);
    OpenResult connectAndCheck(const std::string& path, std::string* reason, std::string* plain);
    OpenResult readEntries(std::string* reason, std::string* plain);
    OpenResult prepareForWriting(const std::string& path, std::string* reason, std::string* plain);
    bool openMemory();
    void fallBackToMemory(const std::string& plain);
    bool reopenFile();  // from the fall-back: true when the file can now be written
    void keepGoodCopy();
    // Puts the good copy in place of the damaged file at `path`, moving that aside; the aside
    // path, or "" when there is no sound copy (nothing is changed then).
    std::string restoreGoodCopy(const std::string& path, std::string* takenAt);
    bool loadAll(std::string* reason, bool* badFile);
    std::string moveAside(const std::string& path, std::string* reason);
    void closeDatabase();
    bool writePending(std::string* reason);

    bool writeFailed(int code, const std::string& plain);

    sqlite3* db_ = nullptr;
    std::string path_;
    bool inMemory_ = false;
    bool fallback_ = false;  // opened on a file that cannot be written: in memory instead
    bool flushFailureLogged_ = false;
    std::string lastFlushProblem_;  // "" after a success
    size_t failedFlushes_ = 0;
    uint64_t writtenFlushes_ = 0;
    std::string copiedPath_;  // the store whose good copy this object took already
    OpenReport report_;
    std::unordered_map<std::string, Entry> saved_;  // what the database holds
    uint64_t generation_ = 0;
    bool writeAheadLog_ = false;  // the file is in WAL mode (else it keeps its rollback journal)
    std::unordered_set<std::string>* writtenKeys_ = nullptr;
    Changes pending_;
    FlushProgress progress_;
    FlushObserver observer_;
};

}  // namespace eng
