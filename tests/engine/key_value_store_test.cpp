// KeyValueStore and DataDirectory: conversions, round trips across processes, all-or-nothing
// flushes under SIGKILL, failed flushes, damaged files moved aside, unwritable locations.
// Sections: values, flushing, bad locations, data directory. Recovery: key_value_store_recovery_test.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "eng/DataDirectory.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "StoreTestSupport.h"

using namespace eng;
namespace fs = std::filesystem;

// --- values ---

TEST_F(StoreTest, ConversionsAndUnknownKeysBeforeAndAfterReopening) {
    // Nothing marks a key that is not written at all, so one table drives the writes as well as
    // the results expected of each getter.
    enum Kind { Int, Bool, Text, Nothing };
    struct Case {
        const char* key;
        Kind kind;
        // For Int rows this is the value written; for Bool rows 0 stands for false and 1 for true.
        // Text rows write `text` and leave it at 0.
        int number;
        const char* text;
        int asInt;
        // Tells "no number here" from "the number is zero": "zero" still reads 0 with a default of
        // 77, while "abc" has no leading number and reads 77.
        int asIntWithDefault;  // getInt(key, 77)
        bool asBool;
        const char* asString;
    };
    // Text is read as a number from its front, and the rest is ignored: " -3x" gives -3 and
    // "146.000000" gives 146. A number beyond int is clamped, so "99999999999" gives INT_MAX. As a
    // bool, "true" and text with a nonzero number are true; "abc", "false" and empty text are
    // false.
    const Case cases[] = {
        {"int", Int, 42, "", 42, 42, true, "42"},
        {"negative", Int, -7, "", -7, -7, true, "-7"},
        {"zero", Int, 0, "", 0, 0, false, "0"},
        {"largest", Int, INT_MAX, "", INT_MAX, INT_MAX, true, "2147483647"},
        {"smallest", Int, INT_MIN, "", INT_MIN, INT_MIN, true, "-2147483648"},
        {"yes", Bool, 1, "", 1, 1, true, "true"},
        {"no", Bool, 0, "", 0, 0, false, "false"},
        {"twelve", Text, 0, "12", 12, 12, true, "12"},
        {"decimal", Text, 0, "146.000000", 146, 146, true, "146.000000"},
        {"signed", Text, 0, " -3x", -3, -3, true, " -3x"},
        {"huge", Text, 0, "99999999999", INT_MAX, INT_MAX, true, "99999999999"},
        {"word", Text, 0, "abc", 0, 77, false, "abc"},
        {"empty", Text, 0, "", 0, 77, false, ""},
        {"true text", Text, 0, "true", 0, 77, true, "true"},
        {"false text", Text, 0, "false", 0, 77, false, "false"},
        {"mixed a|b;c", Text, 0, "a b|c;d\n\"q\" 'é' 名前", 0, 77, false, "a b|c;d\n\"q\" 'é' 名前"},
        {"unknown", Nothing, 0, "", 0, 77, false, ""},
    };

    const std::string path = file("hearth.sqlite");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(path));
        for (const auto& c : cases) {
            if (c.kind == Int) store.setInt(c.key, c.number);
            if (c.kind == Bool) store.setBool(c.key, c.number != 0);
            if (c.kind == Text) store.setString(c.key, c.text);
        }
        // The first pass reads values that are still waiting to be written and flushes at its end;
        // the second reads the same values after that flush. The second flush has nothing left to
        // write and must still report success.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.key) + (pass == 0 ? " pending" : " flushed"));
                EXPECT_EQ(store.getInt(c.key), c.asInt);
                EXPECT_EQ(store.getInt(c.key, 77), c.asIntWithDefault);
                EXPECT_EQ(store.getBool(c.key), c.asBool);
                EXPECT_EQ(store.getString(c.key), c.asString);
                // Presence does not follow from the value: the "empty" key holds "" and is there,
                // while "unknown" also reads as "" and is not.
                EXPECT_EQ(store.contains(c.key), c.kind != Nothing);
            }
            ASSERT_TRUE(store.flush());
            EXPECT_EQ(store.pendingCount(), 0u);
        }
    }
    // The first store went out of scope above, so this one can know the values only from the file.
    // The kinds must survive as well: a stored bool has to read back as "true", not as "1".
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(path));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " reopened");
        EXPECT_EQ(reopened.getInt(c.key), c.asInt);
        EXPECT_EQ(reopened.getInt(c.key, 77), c.asIntWithDefault);
        EXPECT_EQ(reopened.getBool(c.key), c.asBool);
        EXPECT_EQ(reopened.getString(c.key), c.asString);
        EXPECT_EQ(reopened.contains(c.key), c.kind != Nothing);
    }
    // The plain getters gave false and "" for this key, so these answers can only come from the
    // caller's default.
    EXPECT_TRUE(reopened.getBool("unknown", true));
    EXPECT_EQ(reopened.getString("unknown", "fallback"), "fallback");
}

TEST_F(StoreTest, RoundTripAcrossProcessesThroughTheDataDirectory) {
    // The override is needed only while the path is worked out. It is cleared at once, so the
    // setting, which belongs to the whole process, does not leak into other tests.
    DataDirectory::setOverride(file("nested/data"));
    const std::string path = DataDirectory::storePath();
    DataDirectory::setOverride("");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(path)) << "the folders are created as needed";
        // One key for each fate in the child: "gone" is removed, "changes kind" turns from a
        // number into text, and "kept" is not touched, so it must survive a flush that does not
        // mention it.
        store.setInt("gone", 5);
        store.setInt("changes kind", 9);
        store.setString("kept", "old");
        ASSERT_TRUE(store.flush());
    }

    // The store above is closed before the fork. An SQLite connection must not be carried into a
    // child process, so each side opens its own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store;
        bool ok = store.open(path);
        store.remove("gone");
        store.setString("changes kind", "x7");
        store.setInt("gold", 8888);
        store.setBool("playerInfo", true);
        store.setString("name", "Ann | Lee; 1");
        // Set and removed within one batch, so the key must not turn up in the file.
        store.setInt("later removed", 1);
        store.remove("later removed");
        // The flush is tried only if the open succeeded; either failure ends up in the exit code,
        // the one thing the parent learns from the child.
        ok = ok && store.flush();
        // _exit runs no destructors, so the store's flush on closing cannot cover for the explicit
        // one, and the child does not go on to run the rest of the tests.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // The child must be finished before the file is opened again, or the checks below could read
    // it too early.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    KeyValueStore fresh;
    ASSERT_TRUE(fresh.open(path));
    EXPECT_FALSE(fresh.contains("gone"));
    EXPECT_FALSE(fresh.contains("later removed"));
    EXPECT_EQ(fresh.getString("changes kind"), "x7");
    // "x7" does not begin with a number, hence 0. A 9 here would mean that the old number had
    // outlived the text written over it.
    EXPECT_EQ(fresh.getInt("changes kind"), 0) << "the kind follows the last write";
    EXPECT_EQ(fresh.getInt("gold"), 8888);
    EXPECT_EQ(fresh.getString("gold"), "8888");
    EXPECT_TRUE(fresh.getBool("playerInfo"));
    EXPECT_EQ(fresh.getString("name"), "Ann | Lee; 1");
    EXPECT_EQ(fresh.getString("kept"), "old");
}

// --- flushing ---

TEST_F(StoreTest, FlushIsAllOrNothingWhenKilled) {
    // With values of about 2 KB each, the 2000 keys come to some 4 MB, so the transaction spreads
    // over many pages of the file.
    constexpr int kKeys = 2000;
    constexpr int kRemoved = 10;
    constexpr int kExtra = 300;
    auto key = [](int i) { return "k" + std::to_string(i); };
    // value("old", 7) is "old7" followed by 2048 times 'o'. Old and new differ in the tag and in
    // the filling, so a value mixed from both matches neither.
    auto value = [](const char* tag, int i) { return std::string(tag) + std::to_string(i) + std::string(2048, tag[0]); };

    struct Case {
        const char* name;
        // Gets the size of the batch and picks the moment to report. The child's batch holds 10
        // removals, 1990 replaced values and 300 new keys.
        std::function<size_t(size_t total)> signalAt;  // written count at which the child reports
        bool childWaits;  // a waiting child is surely killed inside the transaction
    };
    // The first two cases hold the child still, so the old values must come back. The third
    // reports after the first change and runs on, so the kill may land before, during or after the
    // commit, and both outcomes are accepted as long as they are complete.
    const Case cases[] = {
        {"halfway through the writes", [](size_t total) { return total / 2; }, true},
        {"right before the commit", [](size_t total) { return total; }, true},
        {"racing the commit", [](size_t) { return size_t{1}; }, false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so no case starts from what a killed child left behind in an
        // earlier one.
        const std::string path = file(std::string(c.name) + "/hearth.sqlite");
        {
            KeyValueStore store;
            ASSERT_TRUE(store.open(path));
            // The baseline is flushed and its store closed before the fork, so the file is
            // complete and unlocked when the child starts.
            for (int i = 0; i < kKeys; ++i) store.setString(key(i), value("old", i));
            ASSERT_TRUE(store.flush());
        }

        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            KeyValueStore store;
            store.open(path);
            // Removals, replacements and additions share one batch, since all three sorts of
            // change have to land or vanish together.
            for (int i = 0; i < kRemoved; ++i) store.remove(key(i));
            for (int i = kRemoved; i < kKeys; ++i) store.setString(key(i), value("new", i));
            for (int i = 0; i < kExtra; ++i) store.setInt("extra" + std::to_string(i), i);
            // The callback runs inside flush(), so a child that stops here keeps its transaction
            // open with changes made but not committed.
            store.setFlushProgress([&](size_t written, size_t total) {
                // Compares for equality, so the child reports at one chosen count and not at each
                // count after it.
                if (written != c.signalAt(total)) return;
                char b = '!';
                // The single byte wakes the parent, which is blocked in read(). Without it the
                // parent would have to guess when the flush is under way.
                if (write(pipeFds[1], &b, 1) != 1) _exit(3);
                while (c.childWaits) pause();
            });
            // A waiting child does not return from this call; only the racing one can get as far
            // as the exit below.
            store.flush();
            _exit(0);
        }
        ::close(pipeFds[1]);
        // The parent closed its own copy of the write end first. If the child dies without
        // reporting, read() then returns 0 and the test fails, where an open copy would leave it
        // waiting forever.
        char b = 0;
        ASSERT_EQ(read(pipeFds[0], &b, 1), 1) << "the child reports from inside its flush";
        ::close(pipeFds[0]);
        if (c.childWaits) {
            std::error_code ec;
            EXPECT_GT(fs::file_size(path + "-journal", ec), 0u) << "killed with a transaction under way";
        }
        // SIGKILL cannot be caught, so neither a destructor nor a closing flush runs. A racing
        // child may have exited by now; it has not been waited for yet, so its pid still belongs
        // to it and the call does no harm.
        kill(child, SIGKILL);
        int status = 0;
        // Once the child is gone its file locks are gone too, so the open below does not compete
        // with it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The racing child may have ended normally, so only a waiting one is required to have died
        // from the signal.
        if (c.childWaits) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }

        LogCapture log;
        KeyValueStore after;
        // Opening is the recovery step: SQLite rolls back a transaction whose journal was left
        // behind. The store must take that as ordinary and neither log anything nor set the file
        // aside.
        ASSERT_TRUE(after.open(path));
        EXPECT_TRUE(log.lines().empty()) << "the interrupted file is a sound store";
        // The child's batch removes key 0, so its absence is taken as the sign of a commit. Each
        // other key is then held to that one answer, which exposes a half-applied batch.
        const bool committed = !after.contains(key(0));
        if (c.childWaits) {
            EXPECT_FALSE(committed);
        }
        // Mismatches are counted and checked once, since a broken flush could otherwise print
        // thousands of failures with 2 KB values in them.
        int mismatches = 0;
        for (int i = 0; i < kKeys; ++i) {
            // Left empty, it means that the key must be absent, which holds for the first 10 keys
            // after a commit.
            std::optional<std::string> expected;
            if (!committed) expected = value("old", i);
            else if (i >= kRemoved) expected = value("new", i);
            if (after.contains(key(i)) != expected.has_value() ||
                (expected && after.getString(key(i)) != *expected))
                ++mismatches;
        }
        // The new keys must exist exactly when the batch was committed, so one stray key after a
        // rollback counts as a mismatch.
        for (int i = 0; i < kExtra; ++i)
            if (after.contains("extra" + std::to_string(i)) != committed) ++mismatches;
        EXPECT_EQ(mismatches, 0) << (committed ? "new" : "old") << " values are not all there";
    }
}

TEST_F(StoreTest, FailedFlushKeepsEveryChangeForTheNextOne) {
    const std::string path = file("hearth.sqlite");
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("gold", 100);
    store.setString("gone", "x");
    ASSERT_TRUE(store.flush());

    // A second connection takes an exclusive lock on the same file. That makes the store's writes
    // fail in a way that can be undone later, without damaging anything.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // A replaced value, a new key and a removal: the three changes that pendingCount() must still
    // report after the failures.
    store.setInt("gold", 250);
    store.setString("name", "Mia");
    store.remove("gone");
    {
        LogCapture log;
        // Two failures in a row, so that the log can be checked for one line per streak instead of
        // one per attempt.
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        ASSERT_EQ(log.lines().size(), 1u) << "a failing streak is reported once";
        EXPECT_NE(log.lines()[0].find(path), std::string::npos);
    }
    // Reads must answer with the unsaved changes, although the file still holds 100 for "gold" and
    // still has "gone".
    EXPECT_EQ(store.getInt("gold"), 250);
    EXPECT_EQ(store.getString("name"), "Mia");
    EXPECT_FALSE(store.contains("gone"));
    EXPECT_EQ(store.pendingCount(), 3u);

    // With the lock released, the next flush has to write the kept changes by itself; nothing is
    // set again in between.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.flush());
    // Closed before the file is read through another store, so the checks below see what was saved
    // and not what this object remembers.
    store.close();

    KeyValueStore fresh;
    ASSERT_TRUE(fresh.open(path));
    EXPECT_EQ(fresh.getInt("gold"), 250);
    EXPECT_EQ(fresh.getString("name"), "Mia");
    EXPECT_FALSE(fresh.contains("gone"));
}

TEST_F(StoreTest, OnlyChangedValuesAreWritten) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(file("changed.sqlite")));
        store.setInt("gold", 500);
        store.setString("name", "Emma");
        store.setBool("inGame", true);
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.open(file("changed.sqlite")));
    // Counts calls of the progress callback, which come once per change written: three changes
    // further down give 3.
    size_t written = 0;
    store.setFlushProgress([&written](size_t, size_t) { ++written; });
    // What the file holds already, set again, a change set back, and a key removed and put back.
    store.setInt("gold", 500);
    store.setString("name", "Emma");
    // What counts is the difference from the file, not from the previous call. The file holds
    // true, so going to false and back leaves nothing to write.
    store.setBool("inGame", false);
    store.setBool("inGame", true);
    store.remove("name");
    store.setString("name", "Emma");
    // The file has no such key, so removing it again cancels the addition and needs no delete
    // either.
    store.setInt("never saved", 1);
    store.remove("never saved");
    // Checked before the flush, because a count of 0 afterwards would not show whether anything
    // had been written.
    EXPECT_EQ(store.pendingCount(), 0u);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(written, 0u);
    // A value of another kind, even reading the same, is a change.
    store.setString("gold", "500");
    store.setInt("gold2", 1);
    store.remove("inGame");
    // Three changes: "gold" goes from number to text, "gold2" is new, and "inGame" is removed.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(written, 3u);
    // Closing drops the values held in memory, so the same object reads them from the file when it
    // is opened again.
    store.close();
    ASSERT_TRUE(store.open(file("changed.sqlite")));
    EXPECT_EQ(store.getString("gold"), "500");
    EXPECT_EQ(store.getInt("gold2"), 1);
    EXPECT_FALSE(store.contains("inGame"));
    EXPECT_EQ(store.getString("name"), "Emma");
}

TEST_F(StoreTest, ChangesBeforeOpeningAndAtCloseAreWritten) {
    const std::string path = file("hearth.sqlite");
    {
        KeyValueStore store;
        // A store accepts values before it has a file. They wait in memory, and the failed flush
        // below must not lose them.
        store.setInt("early", 1);
        EXPECT_FALSE(store.flush()) << "no file to write to yet";
        EXPECT_EQ(store.getInt("early"), 1);
        // Opening must not discard what was set earlier: "early" has to reach the file together
        // with "late".
        ASSERT_TRUE(store.open(path));
        // No flush follows on purpose; the end of the scope has to save both values.
        store.setInt("late", 2);
    }  // closing flushes
    KeyValueStore fresh;
    ASSERT_TRUE(fresh.open(path));
    EXPECT_EQ(fresh.getInt("early"), 1);
    EXPECT_EQ(fresh.getInt("late"), 2);
    fresh.close();
    EXPECT_FALSE(fresh.contains("early")) << "a closed store forgets its values";
}

// --- bad locations ---

TEST_F(StoreTest, DamagedFileIsMovedAsideKeptAndReplacedByAFreshStore) {
    // Leaves the first 4096 bytes alone, SQLite's header among them, and overwrites the rest. The
    // file still introduces itself as a database, so only a look at its contents can reveal the
    // damage.
    auto damagedPages = [](const std::string& path) {
        {
            KeyValueStore store;
            store.open(path);
            // 300 values of 200 bytes are about 60,000 bytes, enough to reach well past the part
            // that stays intact.
            for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(200, 'v'));
            store.flush();
        }
        std::string bytes = readAll(path);
        ASSERT_GT(bytes.size(), 8192u);
        for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xAB);
        writeAll(path, bytes);
    };
    // A sound SQLite file whose "entries" table has other columns than the store's. The file
    // itself has no fault, so the store has to recognise the wrong shape.
    auto otherShape = [](const std::string& path) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE entries (id INTEGER PRIMARY KEY, note TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    // Comes with a journal file beside it, which must be moved along with the main file; a stale
    // journal left there would sit next to the fresh store.
    auto notADatabase = [](const std::string& path) {
        writeAll(path, "gold=100\nname=Mia\n this is not a database, only some text that is long enough");
        writeAll(path + "-journal", "stale journal");
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {"not a database", notADatabase},
        {"damaged pages", damagedPages},
        {"a database of another shape", otherShape},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::path(dir) / c.name;
        fs::create_directories(folder);
        const std::string path = (folder / "hearth.sqlite").string();
        std::vector<std::string> originals;
        // Twice in a row (within the same second, usually): the second never overwrites the first.
        for (int round = 0; round < 2; ++round) {
            // Removes the working store left by the first round, so that each round spoils a path
            // with no main file. Otherwise creating the "entries" table again would fail, and the
            // file would stay a good store.
            fs::remove(path);
            c.spoil(path);
            // Read before opening, since open() moves the file away from this path.
            originals.push_back(readAll(path));
            LogCapture log;
            KeyValueStore store;
            // A damaged file counts as a successful open: the store goes on with a fresh file on
            // disk and does not fall back to memory.
            EXPECT_TRUE(store.open(path));
            EXPECT_FALSE(store.inMemory());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("moved it to " + path + ".corrupt-"), std::string::npos) << log.lines()[0];
            // "key0" was in the file with the damaged pages; the replacement starts empty and
            // takes over nothing from it.
            EXPECT_FALSE(store.contains("key0"));
            // The first round writes 7 and the second 8, so the check for 8 at the end shows that
            // the last replacement was saved.
            store.setInt("gold", 7 + round);
            EXPECT_TRUE(store.flush());
            EXPECT_EQ(log.lines().size(), 1u);
        }
        // The prefix also matches the journals that were moved along. They are sorted out below,
        // which must leave one main file per round.
        const auto aside = filesStartingWith(folder, "hearth.sqlite.corrupt-");
        std::vector<fs::path> mains;
        for (const auto& p : aside) {
            const std::string name = p.filename().string();
            // "-journal" has 8 characters. The length is tested first, because size() - 8 would
            // wrap around for a shorter name.
            if (name.size() < 8 || name.compare(name.size() - 8, 8, "-journal") != 0) mains.push_back(p);
        }
        ASSERT_EQ(mains.size(), 2u);
        // The order of the files found need not be the order of the rounds, so both lists are
        // sorted before they are compared.
        std::vector<std::string> kept = {readAll(mains[0].string()), readAll(mains[1].string())};
        std::sort(kept.begin(), kept.end());
        std::sort(originals.begin(), originals.end());
        EXPECT_TRUE(kept == originals) << "both spoiled files are kept byte for byte";
        if (std::string(c.name) == "not a database") {
            // The journal goes by the new name of its main file plus "-journal", so SQLite would
            // still see the two as a pair.
            for (const auto& m : mains) EXPECT_EQ(readAll(m.string() + "-journal"), "stale journal");
        }

        // The replacement must be a normal store: opening it again neither logs nor moves
        // anything.
        KeyValueStore fresh;
        LogCapture log;
        ASSERT_TRUE(fresh.open(path));
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(fresh.getInt("gold"), 8);
    }
}

// Opens `path` expecting the fall-back to memory; returns what went wrong, empty when all did not.
// Values live on in memory, but no flush may claim to have written them.
std::string checkRunsInMemory(const std::string& path, int goldBefore, const std::string& problem) {
    // Created before the store, so that it catches a line logged while opening as well as one
    // logged by a flush.
    LogCapture log;
    KeyValueStore store;
    // Problems are collected as text instead of being checked with EXPECT, because this also runs
    // in a forked child, whose test failures the parent would not see.
    std::ostringstream wrong;
    // open() returns false here, yet the store counts as open and stays usable: the return value
    // tells whether saving works.
    if (store.open(path)) wrong << "open reported success; ";
    if (!store.isOpen() || !store.inMemory() || !store.cannotSave()) wrong << "not running in memory; ";
    if (store.openReport().outcome != KeyValueStore::OpenReport::Outcome::CannotSave) wrong << "report is not CannotSave; ";
    if (store.openReport().problem != problem) wrong << "problem \"" << store.openReport().problem << "\"; ";
    // Expects 0 where no store could be read, and 1 where an existing one could be read but not
    // written.
    if (store.getInt("gold") != goldBefore) wrong << "gold before writing is " << store.getInt("gold") << "; ";
    store.setInt("gold", 3);
    store.setString("name", "Mia");
    if (store.flush()) wrong << "first flush claimed success; ";
    // Replaces the waiting value of "gold", so two changes are pending, "gold" and "name", while
    // the count of failed flushes goes up to 2.
    store.setInt("gold", 4);
    if (store.flush()) wrong << "second flush claimed success; ";
    if (store.lastFlushProblem() != problem) wrong << "flush problem \"" << store.lastFlushProblem() << "\"; ";
    if (store.pendingCount() != 2) wrong << store.pendingCount() << " pending; ";
    if (store.failedFlushCount() != 2) wrong << store.failedFlushCount() << " failed flushes counted; ";
    if (store.getInt("gold") != 4 || store.getString("name") != "Mia") wrong << "values lost; ";
    // One line has to cover the open and both failed flushes together.
    if (log.lines().size() != 1) wrong << log.lines().size() << " log lines; ";
    for (const auto& line : log.lines())
        if (line.find("cannot write " + path) == std::string::npos || line.find("in memory") == std::string::npos)
            wrong << "log line: " << line << "; ";
    return wrong.str();
}

// Found by the store's fuzz target: one byte of the schema row turned its type text into a blob.
// SQLite still reads the table and every check passes, so the saves in it must read back too.
TEST_F(StoreTest, ASchemaRowStoredAsABlobStillHoldsTheSaves) {
    const std::string path = file("store.sqlite");
    {
        KeyValueStore store;
        store.open(path);
        store.setInt("years_1", 2048);
        ASSERT_TRUE(store.flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The bytes stay the same and only the storage class changes. SQLite does not treat a blob as
    // equal to text, so a lookup for type = 'table' would miss this row.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET type = CAST('table' AS BLOB) "
                               "WHERE name = 'entries'; PRAGMA writable_schema = OFF;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The edit is made through a connection of its own and closed, so the store reads the altered
    // schema afresh.
    sqlite3_close(db);
    // The second round shows that writing into such a file leaves it readable and does not get it
    // replaced by an empty store.
    for (int reopen = 0; reopen < 2; ++reopen) {
        KeyValueStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_FALSE(store.inMemory());
        EXPECT_EQ(store.getInt("years_1"), 2048) << "open " << reopen + 1;
        store.setInt("months_1", 7);
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore store;
    store.open(path);
    EXPECT_EQ(store.getInt("months_1"), 7);
}

TEST_F(StoreTest, UnwritableLocationRunsInMemoryAndSaysSoOnce) {
    constexpr uid_t kNobody = 65534;
    const fs::path locked = fs::path(dir) / "locked";
    // The outer folder stays readable and searchable for others, so that a child running as
    // another user can get to the inner one. The inner folder loses its write permission for
    // everybody, its owner included.
    auto lockFolder = [&] {
        fs::create_directories(locked);
        fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    };
    struct Case {
        const char* name;
        std::function<std::string()> prepare;  // returns the store path
        bool unprivileged;  // checked in a child without root rights, which ignore permissions
        int goldBefore;
        std::string problem;  // as the player is told
    };
    // The prepare functions run when their case comes up, not when the table is built. The last
    // case relies on the folder being writable again after the one before it.
    const Case cases[] = {
        {"path is a folder",
         [&] {
             fs::create_directories(fs::path(dir) / "store-folder");
             return (fs::path(dir) / "store-folder").string();
         },
         false, 0, "the save file's place " + (fs::path(dir) / "store-folder").string() + " is a folder"},
        {"a parent is a file",
         [&] {
             writeAll(file("plain"), "x");
             return (fs::path(dir) / "plain" / "sub" / "hearth.sqlite").string();
         },
         false, 0, "the save folder " + (fs::path(dir) / "plain" / "sub").string() + " cannot be made: " +
                       file("plain") + " is a file"},
        {"read-only folder without a store",
         [&] {
             lockFolder();
             return (locked / "missing.sqlite").string();
         },
         true, 0, "the save folder " + locked.string() + " cannot be written"},
        {"writable store in a read-only folder",
         [&] {
             const std::string path = (locked / "hearth.sqlite").string();
             {
                 // The store has to be created and closed while the folder can still be written;
                 // locking comes last.
                 KeyValueStore store;
                 store.open(path);
                 store.setInt("gold", 1);
                 store.flush();
             }
             // When run as root, the file is given to the user the child will become. The child
             // may then write the file itself, and only the folder stands in the way. An empty
             // path reports failure and stops the test.
             if (geteuid() == 0 && chown(path.c_str(), kNobody, kNobody) != 0) return std::string();
             lockFolder();
             return path;
         },
         true, 1, "the save folder " + locked.string() + " cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.prepare();
        ASSERT_FALSE(path.empty());
        // These cases fail because of what lies at the path, not because of permissions, so they
        // hold for root too and need no child.
        if (!c.unprivileged) {
            EXPECT_EQ(checkRunsInMemory(path, c.goldBefore, c.problem), "");
            continue;
        }
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // The group is changed first: once the user id has been given up, the process no
            // longer has the right to change its group.
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
            std::string wrong = checkRunsInMemory(path, c.goldBefore, c.problem);
            // The text travels through the pipe so that the parent can show what was wrong; the
            // exit code alone would only say that something was.
            if (!wrong.empty() && write(pipeFds[1], wrong.data(), wrong.size()) < 0) _exit(3);
            _exit(wrong.empty() ? 0 : 1);
        }
        ::close(pipeFds[1]);
        std::string wrong;
        char buffer[256];
        // Reads until the child closes its end, and only then waits for it. The other way round, a
        // long message could fill the pipe and leave both processes waiting.
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) wrong.append(buffer, static_cast<size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
        EXPECT_EQ(wrong, "");
        // Gives the owner full access back. The next case creates its store in this folder, and
        // the last check opens that store for writing.
        fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
    }
    EXPECT_TRUE(fs::is_directory(fs::path(dir) / "store-folder")) << "the folder is left as it was";
    // The run in memory set "gold" to 3 and 4; finding 1 shows that neither value reached the
    // file.
    KeyValueStore untouched;
    ASSERT_TRUE(untouched.open((locked / "hearth.sqlite").string()));
    EXPECT_EQ(untouched.getInt("gold"), 1) << "the store in the read-only folder is left as it was";
}

// --- data directory ---

TEST(DataDirectoryTest, OverrideBeatsEnvironmentBeatsXdgBeatsHome) {
    const char* names[] = {"HEARTH_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    // Copied into strings, because a later setenv may invalidate what getenv returned. An empty
    // optional records that the variable was unset, which is not the same as set to "".
    for (const char* n : names) saved.push_back(std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt);

    struct Case {
        const char* overridePath;
        const char* hearthDataDir;  // nullptr: unset
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // The override and HEARTH_DATA_DIR are used as they stand, even when relative; XDG_DATA_HOME
    // gets "/hearth" added and HOME gets "/.local/share/hearth". An empty value counts as absent,
    // a relative XDG_DATA_HOME is passed over, and a trailing slash does not double.
    const Case cases[] = {
        {"/cli", "/env", "/xdg", "/home/u", "/cli"},
        {"", "/env", "/xdg", "/home/u", "/env"},
        {"", "", "/xdg", "/home/u", "/xdg/hearth"},
        {"", nullptr, "/xdg/", "/home/u", "/xdg/hearth"},
        {"", nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/hearth"},
        {"", nullptr, "", "/home/u", "/home/u/.local/share/hearth"},
        {"", nullptr, nullptr, "/home/u/", "/home/u/.local/share/hearth"},
        {"relative/cli", "/env", nullptr, "/home/u", "relative/cli"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        auto put = [](const char* name, const char* value) {
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        };
        put("HEARTH_DATA_DIR", c.hearthDataDir);
        put("XDG_DATA_HOME", c.xdgDataHome);
        put("HOME", c.home);
        DataDirectory::setOverride(c.overridePath);
        EXPECT_EQ(DataDirectory::path(), c.expected);
        EXPECT_EQ(DataDirectory::storePath(), std::string(c.expected) + "/hearth.sqlite");
    }

    // The override and the environment belong to the whole process, so both are put back for the
    // tests that follow.
    DataDirectory::setOverride("");
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
        else unsetenv(names[i]);
    }
}
