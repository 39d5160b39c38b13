// KivStatic: layout-grid points to design points in windows of the design heights 960..1136.
#include "KivStatic.h"

#include <gtest/gtest.h>

#include "eng/Director.h"

namespace {

// Checks how layout-grid points become design points at window heights 960, 1000 and 1136. Each
// row sets the director's design resolution first, because KivStatic takes no height argument,
// then compares the stretched point, the fixed point and the height ratio. The director is shared
// by the whole process, so TearDown puts 640 by 960 back for the tests that follow.
class KivStaticTest : public ::testing::Test {
protected:
    void TearDown() override { eng::Director::instance().setDesignResolution({640, 960}); }
};

TEST_F(KivStaticTest, GridPointsFollowTheWindowHeight) {
    struct Case {
        float height;
        int x, y;
        eng::Vec2 stretched, fixed;
        float offset;
    } cases[] = {
        {1136, 160, 240, {320, 568}, {320, 480}, 1136.0f / 960},
        {1136, 0, 480, {0, 1136}, {0, 960}, 1136.0f / 960},
        {960, 160, 240, {320, 480}, {320, 480}, 1},
        {1000, 78, 68, {156, 136 * 1000.0f / 960}, {156, 136}, 1000.0f / 960},
        {1136, -10, -30, {-20, -71}, {-20, -60}, 1136.0f / 960},
    };
    // At height 1000, grid (78, 68) doubles to the fixed point (156, 136), and only y is then
    // stretched, by 1000/960, to about 141.67.
    for (const Case& c : cases) {
        eng::Director::instance().setDesignResolution({640, c.height});
        SCOPED_TRACE(testing::Message() << "H " << c.height << " (" << c.x << ", " << c.y << ")");
        eng::Vec2 p = KivStatic::spr(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.stretched.x);
        EXPECT_FLOAT_EQ(p.y, c.stretched.y);
        eng::Vec2 up = KivStatic::spr_up(c.x, c.y);
        EXPECT_FLOAT_EQ(up.x, p.x);
        EXPECT_FLOAT_EQ(up.y, p.y);
        eng::Vec2 s = KivStatic::sprs(c.x, c.y);
        EXPECT_FLOAT_EQ(s.x, c.fixed.x);
        EXPECT_FLOAT_EQ(s.y, c.fixed.y);
        EXPECT_FLOAT_EQ(KivStatic::getOffSet(), c.offset);
        EXPECT_EQ(KivStatic::r(), 2);
    }
}

}  // namespace
