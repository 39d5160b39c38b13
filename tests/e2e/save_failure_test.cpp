// Saves that cannot be written, as a player meets them: the save screen's alert on a full disk,
// a read-only disk or a file held by another program; the message over the home screen after a
// failed automatic save; the title's notice when the saves cannot be kept or were found damaged.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "FrontEndDriving.h"
#include "LoadLayer.h"
#include "MainLayer.h"
#include "SaveNotice.h"
#include "ScreenTest.h"
#include "SmallDisk.h"
#include "TitleLayer.h"
#include "eng/Log.h"

using frontend::runningLayer;
using frontend::tapTag;
namespace fs = std::filesystem;

// Makes the place of the save file unwritable or its contents unreadable, then drives the screens
// and checks both the words shown and what the file holds afterwards. The fixture moves the shared
// key-value store to a path under a per-test folder, and a second SQLite connection can lock the
// file there. The save screen and home screen tests walk a table of cases: save while writing
// works, spoil the place, act, read the message, mend it, save again. The title tests drop the
// shared GameManager, open the store at the bad path and then ask for a new manager, in that
// order, to act out a fresh start.
class SaveFailureTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        dir_ = guard_.folder().string();
    }
    void TearDown() override {
        // Also runs when an ASSERT ends a test between spoil and mend, so the lock does not
        // outlive the test that took it.
        releaseFile();
        ScreenTest::TearDown();
    }
    void openStoreAt(const std::string& path) {
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        store.close();
        store.open(path);
    }
    // Another program holds the file: every write fails, on any machine.
    void holdFile(const std::string& path) {
        ASSERT_EQ(sqlite3_open(path.c_str(), &other_), SQLITE_OK);
        // A plain BEGIN would put off locking until the first access. EXCLUSIVE takes the lock at
        // once and keeps it until the ROLLBACK in releaseFile, so the store's own connection is
        // refused as busy.
        ASSERT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void releaseFile() {
        // A null handle means nothing is held. This lets a case's mend and TearDown both call
        // here, in either order, without closing the connection twice.
        if (!other_) return;
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        other_ = nullptr;
    }
    // Has to run before the place is spoiled, since it expects the save to succeed. It also
    // replaces the game in play, so values a test wants on the player are set after it.
    void saveGame(int slot, const std::string& name) {
        ScreenOpeners::prepareNewGame();
        player->name = name;
        ASSERT_TRUE(player->saveProfile(slot));
    }
    // Reads through a store object of its own, so the answer comes from the file and not from
    // values the shared store may still hold in memory. Slot 1 is looked up as "name_1".
    std::string savedName(const std::string& path, int slot) {
        eng::KeyValueStore reader;
        reader.open(path);
        return reader.getString("name_" + std::to_string(slot));
    }

    std::string dir_;
    // Owned by the fixture; set by holdFile and null again after releaseFile.
    sqlite3* other_ = nullptr;
};

TEST_F(SaveFailureTest, AFailedSaveOnTheSaveScreenSaysWhyAndTheSlotKeepsItsGame) {
    struct Case {
        const char* name;
        bool needsDisk;
        // Both get the disk and the store path and use what they need; the lock case ignores the
        // disk.
        std::function<void(SmallDisk*, const std::string& path)> spoil, mend;
        // A '*' stands for the store path, which is not known until the loop has chosen the
        // folder.
        std::string problem;
    };
    const Case cases[] = {
        {"a full disk", true, [](SmallDisk* d, const std::string&) { ASSERT_TRUE(d->fill()); },
         [](SmallDisk* d, const std::string&) { d->makeRoom(); }, "the disk is full"},
        // A disk goes read-only while nothing holds a file open for writing: at the next start.
        {"a read-only disk", true,
         [](SmallDisk* d, const std::string& path) {
             eng::KeyValueStore::instance().close();
             ASSERT_TRUE(d->setReadOnly(true));
             eng::KeyValueStore::instance().open(path);
         },
         [](SmallDisk* d, const std::string&) { ASSERT_TRUE(d->setReadOnly(false)); }, "the save file * is read-only"},
        {"a file held by another program", false,
         [this](SmallDisk*, const std::string& path) { holdFile(path); },
         [this](SmallDisk*, const std::string&) { releaseFile(); }, "the save file is in use by another program"},
    };
    std::unique_ptr<SmallDisk> disk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = dir_ + "/" + c.name;
        if (c.needsDisk) {
            // One disk serves both disk cases, so it is made once and kept outside the loop.
            if (!disk) disk = std::make_unique<SmallDisk>(dir_ + "/disk");
            if (!disk->available()) {
                std::cout << "skipped " << c.name << ": " << disk->whyNot() << "\n";
                continue;
            }
            // Skips the leading "a " of the name: "a full disk" gives the folder "full disk". Each
            // disk case so gets its own folder and starts without the other's save file.
            folder = disk->folder() + "/" + (c.name + 2);
        }
        const std::string path = folder + "/hearth.sqlite";
        openStoreAt(path);
        // Slot 1 must hold a game before the place is spoiled, or there would be nothing for the
        // failed save to leave in place.
        saveGame(1, "Old");
        c.spoil(disk.get(), path);
        open("save");
        // The new name differs from the stored "Old", so the slot's text tells which game it
        // shows: "Cleo" would mean the failed save was displayed as if it had been written.
        player->name = "Cleo";
        ASSERT_TRUE(tapTag(driver, 1));
        driver.stepSeconds(0.5);
        EXPECT_EQ(driver.findByText("Saved!"), nullptr);
        std::string problem = c.problem;
        if (problem.find('*') != std::string::npos) problem.replace(problem.find('*'), 1, path);
        eng::Node* alert = driver.findTextContaining("Could not save: " + problem);
        ASSERT_NE(alert, nullptr);
        EXPECT_NE(alert->text().find("The slot keeps what it held."), std::string::npos) << alert->text();
        EXPECT_NE(driver.findByText("Old"), nullptr) << "the slot shows the game it still holds";
        EXPECT_EQ(driver.findByText("Cleo"), nullptr);
        ASSERT_TRUE(tapPicture("button_gotta.png"));
        driver.stepFrames(2);
        EXPECT_EQ(driver.findTextContaining("Could not save"), nullptr);
        ASSERT_NE(runningLayer<LoadLayer>(), nullptr) << "the player stays to try again";
        EXPECT_EQ(driver.findTextContaining("Your game goes on"), nullptr) << "told once, by the alert";

        // Mending changes the disk or the lock but does not reopen the store. The next tap passes
        // only if the same open store can write again by itself.
        c.mend(disk.get(), path);
        ASSERT_TRUE(tapTag(driver, 1));
        driver.stepSeconds(0.5);
        EXPECT_NE(driver.findByText("Saved!"), nullptr);
        EXPECT_EQ(savedName(path, 1), "Cleo");
        if (disk) disk->makeRoom();
    }
}

TEST_F(SaveFailureTest, AFailedAutomaticSaveIsToldOverTheScreenOnceAndWrittenLater) {
    withoutStoryEvents();
    struct Case {
        const char* name;
        bool needsDisk;
        std::function<void(SmallDisk*, const std::string& path)> spoil, mend;
        std::string problem;
    };
    const Case cases[] = {
        {"a file held by another program", false, [this](SmallDisk*, const std::string& path) { holdFile(path); },
         [this](SmallDisk*, const std::string&) { releaseFile(); }, "the save file is in use by another program"},
        {"a full disk", true, [](SmallDisk* d, const std::string&) { ASSERT_TRUE(d->fill()); },
         [](SmallDisk* d, const std::string&) { d->makeRoom(); }, "the disk is full"},
    };
    std::unique_ptr<SmallDisk> disk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = dir_ + "/held";
        if (c.needsDisk) {
            // The lock case runs first and passes a null disk to its functions, which do not use
            // it.
            disk = std::make_unique<SmallDisk>(dir_ + "/disk");
            if (!disk->available()) {
                std::cout << "skipped " << c.name << ": " << disk->whyNot() << "\n";
                continue;
            }
            folder = disk->folder();
        }
        const std::string path = folder + "/hearth.sqlite";
        openStoreAt(path);
        saveGame(0, "Ada");
        c.spoil(disk.get(), path);
        // Starts capturing before the home screen opens, because the automatic save fails while
        // that screen appears.
        eng::LogCapture log;
        open("home");  // the home screen saves slot 0 as it appears
        driver.stepFrames(2);
        ASSERT_NE(runningLayer<MainLayer>(), nullptr);
        eng::Node* message = driver.findTextContaining("Could not save: " + c.problem);
        ASSERT_NE(message, nullptr);
        EXPECT_NE(message->text().find("Your game goes on"), std::string::npos);
        EXPECT_TRUE(log.contains("save to slot 0 could not be written")) << "the log line stays";
        // One second past the message's own time, so it is gone even if it came up a little after
        // the screen opened.
        driver.stepSeconds(SaveNotice::kMessageSeconds + 1);
        EXPECT_EQ(driver.findTextContaining("Could not save"), nullptr) << "the message goes and the game goes on";

        // This value cannot be written yet and has to wait in the store: pendingCount stays above
        // 0 here, falls to 0 after the mend, and the file then reads 4321.
        player->gold = 4321;  // a lasting value: a new game on the home screen keeps it
        open("home");
        driver.stepFrames(2);
        EXPECT_EQ(driver.findTextContaining("Could not save"), nullptr) << "told once while the failures go on";
        EXPECT_GT(player->store().pendingCount(), 0u);

        c.mend(disk.get(), path);
        open("home");
        driver.stepFrames(2);
        EXPECT_EQ(player->store().pendingCount(), 0u) << "the next save wrote them all";
        {
            // The inner block ends this reader's life before the place is spoiled again, so it is
            // not still around when holdFile asks for its exclusive lock.
            eng::KeyValueStore reader;
            reader.open(path);
            EXPECT_EQ(reader.getInt("gold"), 4321);
        }
        // The successful save just above ended the first run of failures, so this failure counts
        // as a new one and must be told.
        c.spoil(disk.get(), path);
        player->gold = 4322;  // a save with nothing changed writes nothing, and cannot fail
        open("home");
        driver.stepFrames(2);
        EXPECT_NE(driver.findTextContaining("Could not save"), nullptr) << "a new failing streak is told again";
        c.mend(disk.get(), path);
        // The disk is destroyed when the test body ends, before TearDown runs, so the store lets
        // go of its file on it here.
        eng::KeyValueStore::instance().close();
    }
}

TEST_F(SaveFailureTest, TheTitleSaysWhenTheGameCannotSaveOrTheSavesWereDamaged) {
    const std::string blocker = dir_ + "/not-a-folder";
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before a store is opened beneath it.
    std::ofstream(blocker) << "a file where the save folder should be";
    const std::string damagedWithCopy = dir_ + "/with-copy/hearth.sqlite";
    const std::string damagedAlone = dir_ + "/alone/hearth.sqlite";
    auto damagedStore = [](const std::string& path, bool keepCopy) {
        // Each pass builds and destroys its own store, which makes the second pass a separate
        // start over the file the first one wrote.
        for (int run = 0; run < 2; ++run) {  // the second start takes the copy
            eng::KeyValueStore store;
            store.open(path);
            store.setString("name_1", "Old");
            store.flush();
        }
        if (!keepCopy) fs::remove(eng::KeyValueStore::goodCopyPath(path));
        // Truncating drops the old contents, and the zero bytes lack the header an SQLite file
        // begins with, so the next open finds a file that is not a database.
        std::ofstream(path, std::ios::trunc) << std::string(9000, '\0');
    };
    struct Case {
        const char* name;
        // Called inside the loop, so each bad state is built just before the store opens on it.
        std::function<std::string()> prepare;  // the store path
        // Pieces of the notice, each looked for separately, which leaves out the parts that vary,
        // such as the text after "as they were on " and after ".corrupt-". The first piece also
        // serves to tell whether the notice is up, so it must be present in each case.
        std::vector<std::string> told;
        std::string slot1;  // what slot 1 holds after opening
    };
    const Case cases[] = {
        {"the save folder is a file", [&] { return blocker + "/hearth.sqlite"; },
         {"This game cannot save: the save folder " + blocker + " is a file, not a folder.",
          "You can play on without saving"},
         ""},
        {"the save file is a folder",
         [&] {
             fs::create_directories(dir_ + "/folder/hearth.sqlite");
             return dir_ + "/folder/hearth.sqlite";
         },
         {"This game cannot save: the save file's place " + dir_ + "/folder/hearth.sqlite is a folder."}, ""},
        {"damaged with a good copy",
         [&] {
             damagedStore(damagedWithCopy, true);
             return damagedWithCopy;
         },
         {"Your save file was damaged. Your saves as they were on ", " have been put back.",
          "The damaged file is kept as " + damagedWithCopy + ".corrupt-"},
         "Old"},
        {"damaged without a copy",
         [&] {
             damagedStore(damagedAlone, false);
             return damagedAlone;
         },
         {"no good copy of it was found. Your saves were set aside as " + damagedAlone + ".corrupt-",
          "A new save file has been started."},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::resetSharedGameManager();  // a new start of the program
        openStoreAt(c.prepare());
        // Both pointers are fetched again because the reset above dropped the manager they came
        // from.
        manager = GameManager::sharedGameManager();
        player = manager->player.get();
        open("title");
        driver.stepSeconds(0.5);
        for (const std::string& words : c.told) EXPECT_NE(driver.findTextContaining(words), nullptr) << words;
        EXPECT_EQ(player->store().getString("name_1"), c.slot1);
        // The notice covers the title: new game cannot be reached until OK.
        ASSERT_TRUE(tapPicture("button_newgame.png"));
        driver.stepFrames(1);
        // The tap on new game must have had no effect: the notice is still up, and the next tap is
        // the one that closes it.
        EXPECT_NE(driver.findTextContaining(c.told[0]), nullptr);
        ASSERT_TRUE(tapPicture("button_gotta.png"));
        driver.stepFrames(1);
        EXPECT_EQ(driver.findTextContaining(c.told[0]), nullptr);
        // Once per start: the title built again says nothing more.
        open("title");
        driver.stepSeconds(0.5);
        EXPECT_EQ(driver.findTextContaining(c.told[0]), nullptr);
    }
}

TEST_F(SaveFailureTest, PlayingOnWithoutSavingTellsNoMoreAndWritesOnceTheFolderIsMade) {
    const std::string blocker = dir_ + "/later";
    std::ofstream(blocker) << "x";
    const std::string path = blocker + "/hearth.sqlite";
    GameManager::resetSharedGameManager();
    openStoreAt(path);
    manager = GameManager::sharedGameManager();
    player = manager->player.get();
    open("title");
    driver.stepSeconds(0.5);
    ASSERT_TRUE(tapPicture("button_gotta.png"));
    ASSERT_TRUE(tapPicture("button_newgame.png"));
    driver.stepFrames(1);
    // A direct save shows that writing still fails, so the silence on the home screen below is not
    // due to a save that worked.
    EXPECT_FALSE(player->saveProfile(0));
    open("home");
    driver.stepFrames(2);
    EXPECT_EQ(driver.findTextContaining("Could not save"), nullptr) << "the player chose to play on";

    fs::remove(blocker);  // the place can be written now: the next save writes everything
    // The store has not been reopened since the blocking file was removed, so this save has to
    // make the folder and the file by itself.
    EXPECT_TRUE(player->saveProfile(0));
    EXPECT_FALSE(player->store().cannotSave());
    EXPECT_EQ(savedName(path, 0), player->name);
}
