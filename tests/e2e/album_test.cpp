// The photo album: the three tabs, locks and thumbnails, the full-window picture and the hints
// of locked endings.
#include "FrontEndDriving.h"
#include "PhotoAlbumLayer.h"
#include "ScreenTest.h"
#include "TitleLayer.h"
#include "eng/Log.h"

using frontend::runningLayer;
using frontend::tapTag;

// These tests open the album through the screen fixture, tap its tabs, tiles and buttons as a
// player would, and check the layer's state together with the texts and pictures on screen.
// Whatever a test needs in the player's collected pictures or in the ending table is set before
// open(), so that the album is built from it. The fixture itself adds only the helper that fills a
// list of collected pictures.
class AlbumTest : public ScreenTest {
protected:
    // The whole list under this key is replaced, not extended, and the picture ids are stored as
    // strings.
    void see(const char* list, std::vector<std::string> pictures) {
        eng::Value::Array values;
        for (auto& p : pictures) values.emplace_back(p);
        player->imageDict.set(list, eng::Value(values));
    }
};

TEST_F(AlbumTest, ContentHeightFollowsTheNumberOfRows) {
    // Six and seven entries share one height, while nine give 188 more.
    EXPECT_FLOAT_EQ(PhotoAlbumLayer::contentHeight(7), 658);
    EXPECT_FLOAT_EQ(PhotoAlbumLayer::contentHeight(6), 658);
    EXPECT_FLOAT_EQ(PhotoAlbumLayer::contentHeight(9), 846);
    open("album");
    auto* album = runningLayer<PhotoAlbumLayer>();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->currentTab(), PhotoAlbumLayer::kTabEnding);
    const size_t n = album->list(PhotoAlbumLayer::kTabEnding).size();
    // The scrolled container must get its height from the same function, applied to the real
    // number of endings.
    EXPECT_FLOAT_EQ(album->scroller()->container()->contentSize().height, PhotoAlbumLayer::contentHeight(n));
}

TEST_F(AlbumTest, NothingSeenShowsOnlyLocksAndEveryEndingItsName) {
    open("album");
    auto* album = runningLayer<PhotoAlbumLayer>();
    const auto& endings = album->list(PhotoAlbumLayer::kTabEnding);
    ASSERT_FALSE(endings.empty());
    EXPECT_EQ(frontend::countButtons(driver, "album_lock.png"), endings.size());
    EXPECT_NE(driver.findByText("Wife"), nullptr);  // "The Knight's/Wife" on two lines
    EXPECT_NE(driver.findByText("The Knight's"), nullptr);
    for (int tab : {PhotoAlbumLayer::kTabEvent, PhotoAlbumLayer::kTabHoliday}) {
        // The tab constants serve both as the tags of the tab buttons and as the argument of
        // list().
        ASSERT_TRUE(tapTag(driver, tab));
        EXPECT_EQ(album->currentTab(), tab);
        EXPECT_EQ(frontend::countButtons(driver, "album_lock.png"), album->list(tab).size());
    }
}

TEST_F(AlbumTest, ASeenPictureOpensFullWindowAndTheBackKeyClosesItInsideTheAlbum) {
    see("event", {"1"});
    open("album");  // a new game: what was collected in any game stays
    auto* album = runningLayer<PhotoAlbumLayer>();
    ASSERT_TRUE(tapTag(driver, PhotoAlbumLayer::kTabEvent));
    driver.stepSeconds(0.3);
    // The tile shows the small picture, cg_1s, and the opened view the full one, cg_1. The state
    // changes with the tap itself, while the picture is looked for only after 1.2 seconds.
    ASSERT_TRUE(tapPicture("cg/cg_1s.jpg"));
    EXPECT_EQ(album->alertState(), PhotoAlbumLayer::kPictureOpen);
    driver.stepSeconds(1.2);
    ASSERT_NE(driver.findByPicture("cg/cg_1.jpg"), nullptr);
    eng::LogCapture log;
    ASSERT_TRUE(tapPicture("button_saveto.png"));
    EXPECT_TRUE(log.contains("In c2d_savePhotoablum"));
    ASSERT_TRUE(tapPicture("button_share.png"));
    EXPECT_TRUE(log.contains("In c2d_sharepic"));

    driver.back();
    EXPECT_EQ(album->alertState(), PhotoAlbumLayer::kNothingOpen);
    EXPECT_EQ(driver.findByPicture("cg/cg_1.jpg"), nullptr);
    driver.stepFrames(1);
    // Comparing with the earlier pointer shows that the first back key kept this very album
    // running. The frame stepped before it gives a change of scene the chance to show, and after
    // the second back key the title runs.
    EXPECT_EQ(runningLayer<PhotoAlbumLayer>(), album);
    driver.back();
    driver.stepFrames(1);
    EXPECT_NE(runningLayer<TitleLayer>(), nullptr);
}

TEST_F(AlbumTest, LockedEndingsTellTheirConditionsOrLeaveSpecialOnesToThePlayer) {
    // Ending 5 with an attribute below a bound, one above, and a relationship.
    manager->endingTable.set("5", eng::Value(eng::Dictionary{
                                      {"endID", eng::Value("5")},
                                      {"morality", eng::Value("-30")},
                                      {"brains", eng::Value("400")},
                                      {"others_num", eng::Value("4")},
                                      {"opinion", eng::Value("5")},
                                  }));
    open("album");
    auto* album = runningLayer<PhotoAlbumLayer>();
    // Ending tags count from zero, so ending 5 has offset 4 and ending 9 below has offset 8.
    ASSERT_TRUE(tapTag(driver, PhotoAlbumLayer::kEndingTagBase + 4));
    EXPECT_EQ(album->alertState(), PhotoAlbumLayer::kHintOpen);
    EXPECT_NE(driver.findByText("Morals<30"), nullptr);
    EXPECT_NE(driver.findByText("Intellect>400"), nullptr);
    EXPECT_NE(driver.findByText("Prince Aurel love>3"), nullptr);
    driver.back();  // the back key leaves a hint open
    EXPECT_EQ(album->alertState(), PhotoAlbumLayer::kHintOpen);
    ASSERT_TRUE(tapPicture("button_gotta.png"));
    EXPECT_EQ(album->alertState(), PhotoAlbumLayer::kNothingOpen);

    ASSERT_TRUE(tapTag(driver, PhotoAlbumLayer::kEndingTagBase + 8));  // ending 9
    EXPECT_NE(driver.findTextContaining("Explore these special"), nullptr);
    // No ">" anywhere on screen means that no condition of the special ending was given away.
    EXPECT_EQ(driver.findTextContaining(">"), nullptr);
}

TEST_F(AlbumTest, AlbumAllShowsEveryPictureAsSeenWithoutRecordingIt) {
    open("album", {{"album-all", "1"}});
    EXPECT_EQ(frontend::countButtons(driver, "album_lock.png"), 0u);
    EXPECT_NE(driver.findByPicture("cg/cg_113s.jpg"), nullptr);
    // The "end" list may be absent or empty; either way, showing everything has written nothing
    // into the player's collection.
    const eng::Value& ends = player->imageDict.get("end");
    EXPECT_TRUE(!ends.isArray() || ends.asArray().empty());
}

TEST_F(AlbumTest, ATileScrolledOutOfTheViewDoesNotOpenUnderTheTipsStrip) {
    open("album", {{"album-all", "1"}});
    auto* album = runningLayer<PhotoAlbumLayer>();
    ASSERT_TRUE(tapTag(driver, PhotoAlbumLayer::kTabEvent));
    driver.stepSeconds(0.3);
    // The sixth row starts below the view, over the tips strip at the bottom of the window.
    eng::Node* hidden = nullptr;
    // The search also returns the images inside a button, so the cast keeps the button itself, the
    // node that would take the tap.
    for (eng::Node* node : driver.findAllByPicture("cg/cg_16s.jpg"))
        if (dynamic_cast<eng::MenuItem*>(node)) hidden = node;
    ASSERT_NE(hidden, nullptr);
    const eng::Vec2 at = eng::SceneDriver::worldCenter(*hidden);
    ASSERT_GT(at.y, 0);
    // Together the two checks prove that the tile's centre lies inside the window but below the
    // lower edge of the scroll view. Without them the tap could miss for another reason and the
    // test would still pass.
    ASSERT_LT(at.y, album->scroller()->convertToWorldSpace({0, 0}).y);
    // The tap goes straight to the point, because the tapNode() helper refuses a node that is not
    // visible and would never send it.
    driver.tap(at);
    EXPECT_EQ(album->alertState(), PhotoAlbumLayer::kNothingOpen);
}
