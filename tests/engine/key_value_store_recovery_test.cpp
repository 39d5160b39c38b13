// KeyValueStore's recovery: a damaged store put back from its last good copy or set aside, the
// copy taken once and never torn by a kill, and a real full or read-only disk (a tmpfs of the
// test's own, where the machine lets it mount one).
// Sections: the last good copy, a real disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "SmallDisk.h"
#include "StoreTestSupport.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// --- the last good copy ---

// The three kinds of damage a player's file meets: cut short, zeroed, garbled.
void damage(const std::string& path, const std::string& how) {
    std::string bytes = readAll(path);
    // A third of more than 8192 bytes is still over 2700, so the truncated file is short but not
    // empty. A failed ASSERT here leaves only this function, not the test that called it.
    ASSERT_GT(bytes.size(), 8192u);
    if (how == "truncated") bytes.resize(bytes.size() / 3);
    if (how == "zeroed") std::fill(bytes.begin(), bytes.end(), '\0');
    // Starts at byte 100 because SQLite's file header fills the first 100: the file still looks
    // like a database and the damage sits in its pages. XOR with a nonzero value changes every
    // byte it touches.
    if (how == "garbled")
        for (size_t i = 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    writeAll(path, bytes);
}

void writeGame(const std::string& path, int gold) {
    KeyValueStore store;
    // Opening is the step that takes the good copy, so the copy holds what the file held before
    // this call's own writes.
    ASSERT_TRUE(store.open(path));
    store.setInt("gold", gold);
    // The filler letter follows gold, so a slot tells which save it came from: gold 2 gives 'a' +
    // 2, which is 'c'. The 20,000 bytes of values also carry the file past the size damage() asks
    // for.
    for (int i = 0; i < 200; ++i) store.setString("slot_" + std::to_string(i), std::string(100, 'a' + gold % 26));
    ASSERT_TRUE(store.flush());
}

TEST_F(StoreTest, ADamagedStoreComesBackFromItsLastGoodCopy) {
    for (const char* how : {"truncated", "zeroed", "garbled"}) {
        SCOPED_TRACE(how);
        const fs::path folder = fs::path(dir) / how;
        const std::string path = (folder / "hearth.sqlite").string();
        writeGame(path, 1);            // a fresh store holds nothing yet: no copy
        EXPECT_FALSE(fs::exists(KeyValueStore::goodCopyPath(path)));
        writeGame(path, 2);            // opened holding gold 1: the copy holds gold 1
        writeGame(path, 3);            // and now gold 2
        damage(path, how);
        // Read before the open below, which moves the damaged file aside and puts another in its
        // place.
        const std::string damaged = readAll(path);

        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.open(path));
        const KeyValueStore::OpenReport& report = store.openReport();
        EXPECT_EQ(report.outcome, KeyValueStore::OpenReport::Outcome::Restored);
        EXPECT_EQ(store.getInt("gold"), 2) << "the copy taken at the last start";
        // The last slot written, with the letter of gold 2: the restored store matches that save
        // at its far end too, not just in one key.
        EXPECT_EQ(store.getString("slot_199"), std::string(100, 'c'));
        EXPECT_FALSE(report.copyTakenAt.empty());
        EXPECT_NE(report.copyTakenAt.find(" 20"), std::string::npos) << report.copyTakenAt;
        EXPECT_EQ(readAll(report.asidePath), damaged) << "the damaged file is kept byte for byte";
        // rfind with position 0 looks only at the start, so this is a prefix check: the file set
        // aside stays next to the store under a longer name.
        EXPECT_EQ(report.asidePath.rfind(path + ".corrupt-", 0), 0u) << report.asidePath;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("put back the last good copy"), std::string::npos) << log.lines()[0];
        store.setInt("gold", 4);
        EXPECT_TRUE(store.flush());
        store.close();

        // A second object shows that the restored store was saved to disk and that the next
        // opening is an ordinary one, with no recovery repeated.
        KeyValueStore again;
        ASSERT_TRUE(again.open(path));
        EXPECT_EQ(again.openReport().outcome, KeyValueStore::OpenReport::Outcome::Opened);
        EXPECT_EQ(again.getInt("gold"), 4);
    }
}

TEST_F(StoreTest, WithoutASoundCopyTheDamagedStoreIsSetAsideAndSaidWhere) {
    struct Case {
        const char* name;
        // Gets the path of the good copy and makes it useless, by removal or by damage, before the
        // store itself is damaged.
        std::function<void(const std::string& copy)> spoilCopy;
    };
    const Case cases[] = {
        {"no copy", [](const std::string& copy) { fs::remove(copy); }},
        {"a damaged copy", [](const std::string& copy) { damage(copy, "garbled"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (fs::path(dir) / c.name / "hearth.sqlite").string();
        // Two saves are needed: the first opening finds nothing worth copying, and the second
        // copies gold 1.
        writeGame(path, 1);
        writeGame(path, 2);
        ASSERT_TRUE(fs::exists(KeyValueStore::goodCopyPath(path)));
        c.spoilCopy(KeyValueStore::goodCopyPath(path));
        damage(path, "zeroed");

        KeyValueStore store;
        // Setting the store aside still counts as a successful open: the caller gets an empty
        // store that can be used, and the report says where the old file went.
        ASSERT_TRUE(store.open(path));
        EXPECT_EQ(store.openReport().outcome, KeyValueStore::OpenReport::Outcome::SetAside);
        EXPECT_TRUE(fs::exists(store.openReport().asidePath)) << store.openReport().asidePath;
        EXPECT_FALSE(store.contains("gold"));
        EXPECT_TRUE(store.openReport().copyTakenAt.empty());
    }
}

TEST_F(StoreTest, TheCopyIsTakenOncePerStartAndNeverTorn) {
    const std::string path = file("hearth.sqlite");
    const std::string copy = KeyValueStore::goodCopyPath(path);
    writeGame(path, 1);
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    // Gold 9 marks the difference: if the second open below took a new copy, the query further
    // down would read 9 instead of 1. Only the same object is held to one copy; a new
    // KeyValueStore takes a new one, as the three writeGame calls in the first test rely on.
    store.setInt("gold", 9);
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.open(path));  // the same start opening the same store again
    {
        KeyValueStore copied;
        ASSERT_TRUE(copied.open(copy + ".read"));  // a copy of the copy: the copy itself stays untouched
        copied.close();
        fs::remove(copy + ".read");
        fs::remove(KeyValueStore::goodCopyPath(copy + ".read"));
    }
    sqlite3* db = nullptr;
    // Read with plain SQLite and read-only, so that none of KeyValueStore's own copying or
    // recovery can affect the answer.
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Tied to the store's table layout: renaming entries, key or value breaks this query.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = 'gold'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1) << "the copy of this start's first opening";
    // The statement goes first, since sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_FALSE(fs::exists(copy + ".new")) << "the copy is written beside and renamed";
}

TEST_F(StoreTest, KilledWhileCopyingOrRestoringTheStoreStillOpensWithItsSaves) {
    // A store big enough that taking or putting back its copy takes a while; the child is killed
    // at moments spread over that while, and what it leaves must open with every save in it.
    constexpr int kKeys = 3000;
    // Saves everything in a single flush, about 900,000 bytes of values, so each round starts from
    // a complete store.
    auto fill = [&](const std::string& path) {
        KeyValueStore store;
        ASSERT_TRUE(store.open(path));
        for (int i = 0; i < kKeys; ++i) store.setString("k" + std::to_string(i), std::string(300, 'g'));
        ASSERT_TRUE(store.flush());
    };
    for (const char* moment : {"taking the copy", "putting the copy back"}) {
        SCOPED_TRACE(moment);
        const bool restoring = std::string(moment) == "putting the copy back";
        for (int round = 0; round < 16; ++round) {
            // Each round has a folder of its own, so no copy left by an earlier round can help a
            // later one.
            const std::string path = file(std::string(moment) + std::to_string(round) + "/hearth.sqlite");
            fill(path);
            // One opening after the fill gives the store its copy, and the damage then forces the
            // child to restore from it. In the other case no copy exists yet, so the child's
            // opening has to take it.
            if (restoring) {
                { KeyValueStore copying; ASSERT_TRUE(copying.open(path)); }
                damage(path, "zeroed");
            }
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                KeyValueStore store;
                store.open(path);
                // _exit skips the destructors and the test framework's shutdown inherited from the
                // parent. The result of open is not passed on: the parent judges only the files
                // left behind.
                _exit(0);
            }
            usleep(static_cast<useconds_t>(round * 3000));  // 0 to 45 ms: opening takes 15 to 30
            // A child that has already finished stays a zombie until waitpid, so its pid cannot
            // belong to another process yet and the signal does no harm.
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);

            KeyValueStore after;
            EXPECT_TRUE(after.open(path)) << "round " << round;
            // The last key written stands for the whole save.
            EXPECT_EQ(after.getString("k" + std::to_string(kKeys - 1)), std::string(300, 'g')) << "round " << round;
            const std::string copy = KeyValueStore::goodCopyPath(path);
            if (fs::exists(copy)) {
                std::error_code ec;
                // The check opens a duplicate, since opening the copy as a store could change it.
                // The error code keeps copy_file from throwing; if it failed, k0 would be missing
                // below.
                fs::copy_file(copy, copy + ".check", fs::copy_options::overwrite_existing, ec);
                KeyValueStore check;
                ASSERT_TRUE(check.open(copy + ".check"));
                // Opened is the point here: a torn copy would have to be recovered first and
                // report another outcome.
                EXPECT_EQ(check.openReport().outcome, KeyValueStore::OpenReport::Outcome::Opened) << "round " << round;
                EXPECT_EQ(check.getString("k0"), std::string(300, 'g')) << "the copy is whole, round " << round;
            }
        }
    }
}

// --- a real full or read-only disk ---

// Runs `body` in a child process (its mounts die with it); "" when it passed, else what went wrong.
// Skips when this machine does not let the test mount a tmpfs.
std::string inChildWithSmallDisk(const std::string& folder, const std::function<std::string(SmallDisk&)>& body,
                                 bool* skipped) {
    int pipeFds[2];
    // The early returns leave skipped as the caller set it, false in both tests, so a missing pipe
    // or child counts as a failure and not as a skip.
    if (pipe(pipeFds) != 0) return "no pipe";
    pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        ::close(pipeFds[0]);
        // Made after the fork, so the mount belongs to the child and the parent never sees it.
        SmallDisk disk(folder);
        std::string wrong = disk.available() ? body(disk) : "SKIP " + disk.whyNot();
        // A pass writes nothing, and the parent then reads an empty string. If the message cannot
        // be written, exit code 3 reports the trouble instead.
        if (!wrong.empty() && write(pipeFds[1], wrong.data(), wrong.size()) < 0) _exit(3);
        _exit(0);
    }
    ::close(pipeFds[1]);
    std::string wrong;
    char buffer[256];
    // Reads to the end of the pipe before waiting: a child with a message larger than the pipe
    // holds would block in write, and a parent already in waitpid would never empty it. The end
    // only comes because the parent has closed its own write end.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) wrong.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Catches a child that crashed before it could write: the added text makes the result
    // non-empty, so the test fails.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) wrong += " child status " + std::to_string(status);
    *skipped = wrong.rfind("SKIP ", 0) == 0;
    return wrong;
}

TEST_F(StoreTest, AFullDiskFailsEveryFlushUntilThereIsRoomAndLosesNothing) {
    const std::string folder = file("disk");
    bool skipped = false;
    std::string wrong = inChildWithSmallDisk(folder, [&](SmallDisk& disk) -> std::string {
        // Problems are gathered as text because a failed EXPECT in the child would not count in
        // the parent. A step the rest depends on returns at once; the others add to the list and
        // go on.
        std::ostringstream w;
        const std::string path = folder + "/data/hearth.sqlite";
        {
            KeyValueStore store;
            if (!store.open(path)) return "the store did not open on an empty disk";
            store.setInt("gold", 100);
            if (!store.flush()) return "first flush failed";
            if (!disk.fill()) return "the disk could not be filled";
            store.setInt("gold", 250);
            for (int i = 0; i < 300; ++i) store.setString("k" + std::to_string(i), std::string(500, 'x'));
            if (store.flush()) w << "a flush on a full disk claimed success; ";
            if (store.lastFlushProblem() != "the disk is full") w << "problem \"" << store.lastFlushProblem() << "\"; ";
            // 301 is gold plus the 300 k keys: the failed flush has dropped none of them. The
            // earlier gold of 100 is already on disk and does not count.
            if (store.pendingCount() != 301) w << store.pendingCount() << " pending; ";
            disk.makeRoom();
            if (!store.flush()) w << "the flush after making room failed; ";
        }
        // At start: a full disk is a store that cannot save, told in words, and recovers later.
        if (!disk.fill()) return "the disk could not be filled again";
        {
            KeyValueStore store;
            // open returns false here, yet the object stays usable: it reads what the file holds,
            // takes new values and can save them later.
            if (store.open(path)) w << "open on a full disk claimed it can save; ";
            if (store.openReport().problem != "the disk is full") w << "open problem \"" << store.openReport().problem << "\"; ";
            if (store.getInt("gold") != 250) w << "what the file holds is not readable; ";
            store.setInt("gold", 300);
            if (store.flush()) w << "a flush in memory claimed success; ";
            disk.makeRoom();
            // The same object saves without being opened again, and cannotSave must clear along
            // with it.
            if (!store.flush()) w << "the flush once there is room failed; ";
            if (store.cannotSave()) w << "still not saving; ";
        }
        KeyValueStore after;
        if (!after.open(path)) w << "the store does not open afterwards; ";
        // Gold comes from the second store and k299 from the first, so the values of both delayed
        // flushes must have reached the file.
        if (after.getInt("gold") != 300 || after.getString("k299") != std::string(500, 'x')) w << "values lost; ";
        return w.str();
    }, &skipped);
    // Comes before the comparison because a skip also leaves text in wrong, which would otherwise
    // fail the test.
    if (skipped) GTEST_SKIP() << wrong;
    EXPECT_EQ(wrong, "");
}

TEST_F(StoreTest, AReadOnlyDiskIsAStoreThatCannotSave) {
    const std::string folder = file("disk");
    bool skipped = false;
    std::string wrong = inChildWithSmallDisk(folder, [&](SmallDisk& disk) -> std::string {
        std::ostringstream w;
        const std::string path = folder + "/hearth.sqlite";
        // The save has to be made while the disk is still writable; its gold 5 is what the
        // read-only opening must find.
        writeGame(path, 5);
        if (!disk.setReadOnly(true)) return "cannot remount read-only";
        {
            KeyValueStore store;
            if (store.open(path)) w << "open on a read-only disk claimed it can save; ";
            // Unlike the full disk's fixed text, this message names the file, so it is compared
            // with the path built in.
            if (store.openReport().problem != "the save file " + path + " is read-only")
                w << "problem \"" << store.openReport().problem << "\"; ";
            if (store.getInt("gold") != 5) w << "the saves cannot be read; ";
            store.setInt("gold", 6);
            if (store.flush()) w << "a flush claimed success; ";
            if (!disk.setReadOnly(false)) return "cannot remount writable";
            // Gold 6 was set while nothing could be written, so this flush shows that the failed
            // one kept it pending.
            if (!store.flush()) w << "the flush once writable failed; ";
        }
        KeyValueStore after;
        after.open(path);
        // 5 here would mean that the change made on the read-only disk was lost.
        if (after.getInt("gold") != 6) w << "gold is " << after.getInt("gold") << "; ";
        return w.str();
    }, &skipped);
    if (skipped) GTEST_SKIP() << wrong;
    EXPECT_EQ(wrong, "");
}

}  // namespace
