// A file of the folder in use that is missing or cannot be decoded is named in one warning, however
// often the game asks for it, and the game goes on with an empty result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "CSVParse.h"
#include "EventLayer.h"
#include "GameManager.h"
#include "Player.h"
#include "Settings.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/Scene.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

namespace {

namespace fs = std::filesystem;

class AssetWarningsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = guard_.folder();
        fs::create_directories(folder_ / "csv");
        eng::Assets::instance().setSearchPaths({folder_.string()});
        Settings::instance().reload();
    }

public:
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

protected:
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
};

TEST_F(AssetWarningsTest, EachMissingOrUndecodableFileIsNamedInOneWarning) {
    struct Case {
        const char* what;
        std::function<void(AssetWarningsTest&)> damage;  // what the folder holds instead
        std::function<void()> ask;                        // what the game does with it
        const char* named;                                // the warning, or a part of it
    };
    auto table = [] { CSVParse().openFile("csv/reward.csv"); };
    auto plist = [] { EXPECT_TRUE(eng::PropertyList::readDictionary("Class.plist").empty()); };
    auto picture = [] { EXPECT_FALSE(eng::TextureCache::instance().get("bg_0.png")); };
    auto frames = [] { EXPECT_FALSE(eng::SpriteFrameCache::instance().addFramesFromFile("animation1.plist")); };
    auto sound = [] { eng::SilentAudio::shared().playEffect("music/29_sound.ogg"); };
    auto script = [] {
        auto scene = eng::Scene::create();
        GameManager::sharedGameManager()->addEvent(scene.get(), 4242, 0);
    };
    const Case cases[] = {
        {"missing table", [](AssetWarningsTest&) {}, table, "CSVParse: cannot open csv/reward.csv"},
        {"table not base64", [](AssetWarningsTest& t) { t.write("csv/reward.csv", "%%% not base64 %%%"); }, table,
         "CSVParse: csv/reward.csv is not valid base64 text"},
        {"table under another key", [](AssetWarningsTest& t) { t.write("csv/reward.csv", CSVParse::packText("ID;name\r5;Bread\r", "another key")); },
         table, "CSVParse: csv/reward.csv does not decipher to text"},
        {"missing property list", [](AssetWarningsTest&) {}, plist, "missing property list Class.plist"},
        {"malformed property list", [](AssetWarningsTest& t) { t.write("Class.plist", "<plist><dict><key>1"); }, plist,
         "malformed property list Class.plist"},
        {"missing picture", [](AssetWarningsTest&) {}, picture, "missing picture bg_0.png"},
        {"picture that is no picture", [](AssetWarningsTest& t) { t.write("bg_0.png", "just text"); }, picture,
         "cannot read picture bg_0.png"},
        {"missing frames list", [](AssetWarningsTest&) {}, frames, "missing frames list animation1.plist"},
        {"missing sound", [](AssetWarningsTest&) {}, sound, "missing sound music/29_sound.ogg"},
        {"missing event script", [](AssetWarningsTest&) {}, script,
         "event 4242 has no script (csv/event_4242.csv): it ends at once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "csv");
        eng::Assets::instance().setSearchPaths({folder_.string()});
        c.damage(*this);
        eng::LogCapture logs;
        for (int again = 0; again < 3; ++again) c.ask();
        EXPECT_EQ(logs.count(c.named), 1);
        EXPECT_EQ(logs.levelOf(c.named), eng::LogLevel::Warning);
    }
}

// A new folder is a new run of faults: what was named for the last one is named again.
TEST_F(AssetWarningsTest, AnotherFolderNamesItsFaultsAgain) {
    eng::LogCapture logs;
    CSVParse().openFile("csv/task.csv");
    CSVParse().openFile("csv/task.csv");
    eng::Assets::instance().setSearchPaths({folder_.string()});
    CSVParse().openFile("csv/task.csv");
    EXPECT_EQ(logs.count("CSVParse: cannot open csv/task.csv"), 2);
}

}  // namespace
