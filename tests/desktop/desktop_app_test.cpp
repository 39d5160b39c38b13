// The hearth program's start-up faults: no game data anywhere stops it with the folders it tried, and
// a data folder that lacks the game's files is refused naming them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DesktopApp.h"
#include "TestGuard.h"

TEST(DesktopApp, WithoutAnyGameDataFolderItSaysWhereItLookedAndFails) {
    testsupport::TestGuard guard;  // the program sets the process's state up as it runs
    desktop::LaunchOptions options;
    options.headless = true;
    desktop::DesktopApp app(options);
    app.setDefaultAssetFolders({"/nonexistent/hearth/build-assets", "/nonexistent/hearth/share-assets"});
    testing::internal::CaptureStderr();
    int status = app.run();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("no game data folder found; tried /nonexistent/hearth/build-assets, "
                        "/nonexistent/hearth/share-assets"),
              std::string::npos)
        << said;
}

// A folder given with --assets is used alone: a table it lacks is named, never filled in from the
// build's folder, and an empty folder is refused the same way.
TEST(DesktopApp, AnExplicitAssetFolderLackingTheGameDataIsRefusedWithWhatItLacks) {
    namespace fs = std::filesystem;
    testsupport::TestGuard guard;  // the program sets the process's state up as it runs
    const fs::path root = guard.folder();
    const fs::path built = fs::path(HEARTH_BINARY_DIR) / "assets";
    struct Case {
        const char* name;
        std::vector<std::string> copied;  // files taken over from the build's folder
        const char* said;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "holds no game data (no csv/reward.csv, csv/task.csv, csv/EndEvent.csv, database.sqlite, Class.plist)"},
        {"no-reward", {"csv/task.csv", "csv/EndEvent.csv", "database.sqlite", "Class.plist"},
         "lacks csv/reward.csv (a folder given with --assets is used alone)"},
        {"no-database", {"csv/reward.csv", "csv/task.csv", "csv/EndEvent.csv", "Class.plist"},
         "lacks database.sqlite (a folder given with --assets is used alone)"},
    };
    for (const Case& c : cases) {
        const fs::path folder = root / c.name;
        fs::create_directories(folder / "csv");
        for (const std::string& file : c.copied) fs::copy_file(built / file, folder / file);
        desktop::LaunchOptions options;
        options.headless = true;
        options.assetsDir = folder.string();
        desktop::DesktopApp app(options);
        app.setDefaultAssetFolders({built.string()});
        testing::internal::CaptureStderr();
        int status = app.run();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.name;
        EXPECT_NE(said.find("the assets folder \"" + folder.string() + "\" " + c.said), std::string::npos)
            << c.name << ": " << said;
    }
}

TEST(DesktopApp, DefaultFoldersWithoutTheGameDataAreRefusedWithWhatTheyLack) {
    testsupport::TestGuard guard;
    const std::filesystem::path folder = guard.folder();
    desktop::LaunchOptions options;
    options.headless = true;
    desktop::DesktopApp app(options);
    app.setDefaultAssetFolders({folder.string(), "/nonexistent/hearth/share-assets"});
    testing::internal::CaptureStderr();
    int status = app.run();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("the game data folders " + folder.string() + " lack csv/reward.csv"), std::string::npos)
        << said;
}
