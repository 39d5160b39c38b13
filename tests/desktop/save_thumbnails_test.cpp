// The save slots' pictures, drawn for real on the offscreen renderer over a store on disk: a save
// from the home screen keeps a small picture of the home beside the store, the save screen shows
// it beside the slot's date, and a picture that is missing, damaged or cannot be written leaves
// the slot (and the save) as it would be without pictures, logged once.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "LoadLayer.h"
#include "MainLayer.h"
#include "OffscreenRenderer.h"
#include "SaveThumbnails.h"
#include "RunningLayer.h"
#include "ScreenTest.h"
#include "SdlImageDecoder.h"
#include "eng/Log.h"

namespace fs = std::filesystem;

class SaveThumbnailsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        withoutStoryEvents();
        eng::SdlImageDecoder::install();
        renderer_ = eng::OffscreenRenderer::create(eng::Size(640, 960));
        ASSERT_NE(renderer_, nullptr);
        eng::Director::instance().setRenderer(renderer_.get());
        folder_ = guard_.folder();
        eng::KeyValueStore::instance().close();
        ASSERT_TRUE(eng::KeyValueStore::instance().open((folder_ / "hearth.sqlite").string()));
        SaveThumbnails::resetLoggedProblems();
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::Director::instance().setRenderer(nullptr);
        renderer_.reset();
        ScreenTest::TearDown();
    }

    fs::path picture(int slot) const { return folder_ / ("hearth-slot-" + std::to_string(slot) + ".png"); }

    // From the home screen as a player: the settings sub-menu, the save button, the slot, OK.
    // `home` gets the home's last drawn frame just before the save screen opened.
    void saveFromHome(int slot, eng::Image* home = nullptr) {
        ASSERT_TRUE(tapPicture("button_main_setup1.png"));
        driver.stepSeconds(0.6);  // the sub-menu rises
        if (home) {
            renderer_->requestFrame();
            driver.stepFrames(1);
            ASSERT_TRUE(renderer_->readPixels(*home));
        }
        // Headless, a screen counts as shown while a frame of it is asked for, as a window's is.
        renderer_->requestFrame();
        ASSERT_TRUE(tapPicture("save_s.png"));
        driver.stepFrames(2);
        ASSERT_NE(runningLayer<LoadLayer>(), nullptr);
        ASSERT_TRUE(tapTag(slot));
        driver.stepSeconds(0.5);
        ASSERT_NE(driver.findByText("Saved!"), nullptr);
    }

    void openHome() {
        store().setInt(MainLayer::kLastTimeKey, static_cast<int>(GameManager::getTodayTime()));  // no gift panel
        ScreenOpeners::prepareNewGame();
        player->guideDone = true;
        ASSERT_NE(open("home"), nullptr);
        driver.stepSeconds(1.5);
        ASSERT_NE(runningLayer<MainLayer>(), nullptr);
    }

    eng::KeyValueStore& store() { return eng::KeyValueStore::instance(); }

    bool tapTag(int tag) {
        for (eng::Node* node : driver.findAllByTag(tag)) {
            if (driver.visibleInScene(*node)) {
                driver.tap(eng::SceneDriver::worldCenter(*node));
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<eng::OffscreenRenderer> renderer_;
    fs::path folder_;
};

// The mean difference per channel between the picture and the frame shrunk to its size (each
// picture pixel against the mean of the frame pixels it stands for).
double differenceFromFrame(const eng::Image& small, const eng::Image& frame) {
    double sum = 0;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            const int x0 = x * frame.width / small.width, x1 = (x + 1) * frame.width / small.width;
            const int y0 = y * frame.height / small.height, y1 = (y + 1) * frame.height / small.height;
            for (int c = 0; c < 3; ++c) {
                double block = 0;
                for (int fy = y0; fy < y1; ++fy)
                    for (int fx = x0; fx < x1; ++fx) block += frame.rgba[(static_cast<size_t>(fy) * frame.width + fx) * 4 + c];
                block /= (x1 - x0) * (y1 - y0);
                sum += std::fabs(small.rgba[(static_cast<size_t>(y) * small.width + x) * 4 + c] - block);
            }
        }
    }
    return sum / (small.width * small.height * 3);
}

TEST_F(SaveThumbnailsTest, SavesFromHomeKeepAPictureOfTheHomeShownBesideEachSlotsDate) {
    openHome();
    eng::Image home;
    saveFromHome(1, &home);
    ASSERT_TRUE(fs::exists(picture(1)));
    eng::Image kept;
    ASSERT_TRUE(eng::SdlImageDecoder::decode(picture(1).string(), kept));
    EXPECT_EQ(kept.width, SaveThumbnails::kWidth);
    EXPECT_EQ(kept.height, SaveThumbnails::kWidth * 960 / 640);
    // The home as it was shown, not the save screen that took the tap.
    EXPECT_LT(differenceFromFrame(kept, home), 20);  // about 11: the small drawing is coarser
    eng::Image saveScreen;
    renderer_->requestFrame();
    driver.stepFrames(1);
    ASSERT_TRUE(renderer_->readPixels(saveScreen));
    EXPECT_GT(differenceFromFrame(kept, saveScreen), 40);  // about 57

    ASSERT_TRUE(tapPicture("button_gotta.png"));  // OK: back home
    driver.stepSeconds(1.5);
    ASSERT_NE(runningLayer<MainLayer>(), nullptr);
    saveFromHome(2);
    ASSERT_TRUE(fs::exists(picture(2)));
    ASSERT_TRUE(tapPicture("button_gotta.png"));
    driver.stepSeconds(1.5);

    open("load");
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        eng::Node* shown = driver.findByPicture("save slot " + std::to_string(slot) + " picture");
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(driver.visibleInScene(*shown));
        // On the slot's own button, left of its date line.
        eng::Node* button = driver.findByTag(slot);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(shown->parent(), button);
        eng::Node* date = nullptr;
        for (eng::Node* line : driver.findAllTextContaining(",  2046"))
            if (line->parent() == button) date = line;
        ASSERT_NE(date, nullptr);
        EXPECT_LT(shown->boundingBox().maxX(), date->boundingBox().minX());
    }
    EXPECT_EQ(driver.findByPicture("save slot 3 picture"), nullptr);  // empty
    // Loading a slot does not touch its picture.
    const auto written = fs::last_write_time(picture(2));
    ASSERT_TRUE(tapTag(2));
    driver.stepSeconds(0.5);
    ASSERT_TRUE(tapPicture("button_confirm.png"));
    driver.stepFrames(2);
    EXPECT_EQ(fs::last_write_time(picture(2)), written);
}

TEST_F(SaveThumbnailsTest, MissingOrDamagedPicturesLeaveTheSlotWithoutOneLoggedOnce) {
    openHome();
    for (int slot : {1, 2, 3}) {
        saveFromHome(slot);
        ASSERT_TRUE(tapPicture("button_gotta.png"));  // OK: back home
        driver.stepSeconds(1.5);
        ASSERT_TRUE(fs::exists(picture(slot)));
    }
    {
        std::ofstream(picture(1), std::ios::binary) << "not a picture";
        // A PNG whose header survives but whose body was cut off.
        std::string bytes;
        {
            std::ifstream in(picture(2), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        std::ofstream(picture(2), std::ios::binary | std::ios::trunc) << bytes.substr(0, 60);
        fs::remove(picture(3));
    }
    eng::LogCapture log;
    for (int pass = 0; pass < 2; ++pass) {
        open("load");
        for (int slot : {1, 2, 3}) {
            EXPECT_EQ(driver.findByPicture("save slot " + std::to_string(slot) + " picture"), nullptr) << slot;
            EXPECT_NE(driver.findByTag(slot), nullptr);
        }
        EXPECT_EQ(driver.findAllTextContaining(",  2046").size(), 4u);  // every slot keeps its date
    }
    EXPECT_EQ(log.count("the picture of save slot 1 cannot be read"), 1);
    EXPECT_EQ(log.count("the picture of save slot 2 cannot be read"), 1);
    EXPECT_EQ(log.count("save slot 3 has no picture"), 1);
}

TEST_F(SaveThumbnailsTest, APictureThatCannotBeWrittenNeverStopsTheSave) {
    openHome();
    fs::create_directories(picture(2) / "in-the-way");  // the picture's name is taken by a folder
    eng::LogCapture log;
    saveFromHome(2);
    EXPECT_EQ(store().getString("name_2"), "Emma");
    EXPECT_EQ(store().pendingCount(), 0u);
    EXPECT_EQ(log.count("save slot 2 is saved without its picture"), 1);
    EXPECT_FALSE(fs::exists(picture(2).string() + ".new"));
    ASSERT_TRUE(tapTag(2));  // once more: logged once
    driver.stepSeconds(0.5);
    EXPECT_EQ(log.count("save slot 2 is saved without its picture"), 1);
    open("load");
    EXPECT_EQ(driver.findByPicture("save slot 2 picture"), nullptr);
    EXPECT_NE(driver.findByText("Emma"), nullptr);
}

// A slot saved again where no picture can be taken (the save screen opened straight from the
// command line, nothing drawn) loses its old picture: it never shows a moment it no longer holds.
TEST_F(SaveThumbnailsTest, ASlotSavedAgainWithoutAPictureDropsTheOldOne) {
    openHome();
    saveFromHome(1);
    ASSERT_TRUE(fs::exists(picture(1)));
    eng::Director::instance().reset();
    open("save");
    ASSERT_TRUE(tapTag(1));
    driver.stepSeconds(0.5);
    ASSERT_NE(driver.findByText("Saved!"), nullptr);
    EXPECT_FALSE(fs::exists(picture(1)));
    EXPECT_EQ(driver.findByPicture("save slot 1 picture"), nullptr);
}
