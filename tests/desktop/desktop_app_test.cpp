// The hearth program's start-up faults: no game data anywhere stops it with the folders it tried.
#include <gtest/gtest.h>

#include <string>

#include "DesktopApp.h"

TEST(DesktopApp, WithoutAnyGameDataFolderItSaysWhereItLookedAndFails) {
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
