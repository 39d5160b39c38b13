// Text labels, the fallback text metric and bitmap-digit labels: sizes known before drawing,
// lazy rendering through a recording backend, colour inheritance, digit cells cut from a strip.
#include <gtest/gtest.h>

#include "RecordingRenderer.h"

#include "TestGuard.h"
#include "eng/DigitLabel.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Renderer.h"
#include "eng/TextBackend.h"
#include "eng/TextLabel.h"
#include "eng/Texture.h"
#include "eng/TextureCache.h"

using namespace eng;

namespace {

// Measures 7 points per byte and 9 high, so a size that came from it is easy to tell apart.
class FakeBackend : public TextBackend {
public:
    // "abc" gives 21 by 9 here, where the fallback metric gives 30 by 25 at font size 20.
    Size measure(const std::string& utf8, const TextStyle&) override {
        return {7.0f * static_cast<float>(utf8.size()), 9};
    }
    // Notes each request as text, font, whole font size and scale, so a test can tell how often a
    // label rendered and with what. The picture is sized in pixels: "hi" at a scale of 2 gives 28
    // by 18. std::to_string writes six decimals, hence "1.000000" in the expectations.
    RefPtr<Texture> render(const std::string& utf8, const TextStyle& style, float pixelsPerPoint) override {
        rendered.push_back(utf8 + "|" + style.font + "|" + std::to_string(static_cast<int>(style.fontSize)) + "|" +
                           std::to_string(pixelsPerPoint));
        Size s = measure(utf8, style);
        Image image;
        image.width = static_cast<int>(s.width * pixelsPerPoint);
        image.height = static_cast<int>(s.height * pixelsPerPoint);
        image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
        return make<Texture>("text", std::move(image));
    }
    std::vector<std::string> rendered;
};

struct LabelTest : ::testing::Test {
    // The backend is one setting for the whole process, and tests install the address of a local
    // object. It is cleared on both sides of a test, so no other test meets a pointer to an object
    // that is gone.
    void SetUp() override { TextBackend::install(nullptr); }
    void TearDown() override { TextBackend::install(nullptr); }
    // All bytes are 255, so each pixel is opaque. A digit strip made this way has ink across its
    // full cells, and its glyphs stand exactly one cell apart.
    static Image blank(int w, int h) {
        Image image;
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
        return image;
    }
    static constexpr const char* kStrip = "labels/digits_strip.png";       // ten 12 x 20 cells in a row
    static constexpr const char* kTallStrip = "labels/digits_tall.png";    // five columns, two rows
    testsupport::TestGuard guard_;                                         // gone after the renderer
    RecordingRenderer renderer;
};

// The default box of zero size means no box: lines break only at newlines, and the size comes from
// the text.
TextStyle style(float fontSize, Size box = {}, HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
    TextStyle s;
    s.fontSize = fontSize;
    s.box = box;
    s.hAlign = h;
    s.vAlign = v;
    return s;
}

}  // namespace

TEST(FallbackTextMetrics, MeasuresAndWrapsByTheDocumentedRule) {
    struct Case {
        const char* what;
        std::string text;
        TextStyle style;
        Size size;
        std::vector<std::string> lines;
    };
    // Narrow characters are half the font size wide, wide ones a whole font size, and a line is
    // 1.25 font sizes high. "ab\ncdef" at 20 is therefore 4 x 10 = 40 wide and 2 x 25 = 50 high. A
    // box width sets where lines wrap and is itself the reported width; a box height of 0 leaves
    // the height to the lines.
    const Case cases[] = {
        {"ascii is half a font size per character", "abc", style(20), {30, 25}, {"abc"}},
        {"spaces count like letters", "a b ", style(20), {40, 25}, {"a b "}},
        {"two-byte code points are narrow", "\u00e9\u07ff", style(20), {20, 25}, {"\u00e9\u07ff"}},
        {"CJK is a whole font size", "\u4e2d\u6587", style(20), {40, 25}, {"\u4e2d\u6587"}},
        {"U+0800 is the first wide one", "\u0800", style(10), {10, 12.5f}, {"\u0800"}},
        {"four-byte code points are wide", "\U0001F600", style(20), {20, 25}, {"\U0001F600"}},
        {"mixed", "a\u4e2db", style(20), {40, 25}, {"a\u4e2db"}},
        {"a stray byte is one narrow character", "a\xff", style(20), {20, 25}, {"a\xff"}},
        {"explicit newline, widest line wins", "ab\ncdef", style(20), {40, 50}, {"ab", "cdef"}},
        {"trailing newline adds an empty line", "ab\n", style(20), {20, 50}, {"ab", ""}},
        {"empty text has no lines", "", style(20), {0, 0}, {}},
        {"a line that fits the box exactly stays whole", "hello world foo", style(20, {110, 0}), {110, 50},
         {"hello world", "foo"}},
        {"words wrap at spaces, the breaking space dropped", "hello world foo", style(20, {100, 0}), {100, 50},
         {"hello", "world foo"}},
        {"CJK wraps between any two characters", "\u4e00\u4e8c\u4e09\u56db\u4e94", style(20, {50, 0}),
         {50, 75}, {"\u4e00\u4e8c", "\u4e09\u56db", "\u4e94"}},
        {"mixed text breaks beside a wide character", "ab\u4e2d\u6587cd", style(20, {60, 0}), {60, 50},
         {"ab\u4e2d\u6587", "cd"}},
        {"a word wider than the box is cut", "abcdefgh", style(20, {30, 0}), {30, 75}, {"abc", "def", "gh"}},
        {"newlines still break inside a box", "ab\ncd ef", style(20, {200, 0}), {200, 50}, {"ab", "cd ef"}},
        {"a box with a height is the measured size", "hi", style(20, {100, 80}), {100, 80}, {"hi"}},
        {"alignment does not change the box size", "hi", style(20, {100, 80}, HAlign::Right, VAlign::Bottom),
         {100, 80}, {"hi"}},
        {"centred text in a box", "hello world", style(20, {60, 30}, HAlign::Center, VAlign::Center), {60, 30},
         {"hello", "world"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The size and the lines come from two separate calls, so the row holds them to the same
        // rule: a line more or less in one must show in the other.
        Size size = FallbackTextMetrics::measure(c.text, c.style);
        EXPECT_FLOAT_EQ(size.width, c.size.width);
        EXPECT_FLOAT_EQ(size.height, c.size.height);
        EXPECT_EQ(FallbackTextMetrics::wrap(c.text, c.style), c.lines);
    }
}

TEST_F(LabelTest, SizeIsKnownBeforeDrawingAndFollowsEveryChange) {
    auto label = TextLabel::create("Gold", "Helvetica-Bold", 20);
    EXPECT_EQ(label->contentSize(), Size(40, 25));
    EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->text(), "Gold");
    EXPECT_EQ(label->style().font, "Helvetica-Bold");

    // 8 digits x 10 points are 80; at font size 10 they shrink to 8 x 5 = 40. The size is read
    // right after each setter, with no drawing in between.
    label->setString("12345678");
    EXPECT_EQ(label->contentSize(), Size(80, 25));
    EXPECT_EQ(label->text(), "12345678");
    label->setFontSize(10);
    EXPECT_EQ(label->contentSize(), Size(40, 12.5f));
    label->setBoxSize({30, 0});
    EXPECT_EQ(label->contentSize(), Size(30, 25)) << "8 digits of 5 points wrap as 6 + 2";
    // Empty text has no lines, so the height drops to 0, while the box still fixes the width at
    // 30.
    label->setString("");
    EXPECT_EQ(label->contentSize(), Size(30, 0));

    auto boxed = TextLabel::create("hello", "Marker Felt", 32, {384, 140}, HAlign::Left, VAlign::Top);
    EXPECT_EQ(boxed->contentSize(), Size(384, 140));
    EXPECT_EQ(boxed->style().hAlign, HAlign::Left);

    // No backend was installed up to here, so the sizes above came from the fallback metric. From
    // now on "abc" measures 3 x 7 = 21.
    FakeBackend backend;
    TextBackend::install(&backend);
    auto measured = TextLabel::create("abc", "Helvetica", 20);
    EXPECT_EQ(measured->contentSize(), Size(21, 9)) << "the installed backend measures";
    EXPECT_TRUE(backend.rendered.empty()) << "measuring does not render";
}

TEST_F(LabelTest, DrawsNothingWithoutABackend) {
    // The fallback can measure text but has no glyphs to draw, so visiting is allowed and leaves
    // no draw call and no texture.
    auto label = TextLabel::create("hello", "Helvetica", 20);
    label->visit(renderer, DrawState{});
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_EQ(label->renderedTexture(), nullptr);
}

TEST_F(LabelTest, RendersLazilyAndOnlyAgainAfterAChange) {
    FakeBackend backend;
    TextBackend::install(&backend);
    auto label = TextLabel::create("hi", "Helvetica", 20);
    EXPECT_TRUE(backend.rendered.empty());

    // Two visits give two draw calls but one rendering, so the picture is kept between frames.
    label->visit(renderer, DrawState{});
    label->visit(renderer, DrawState{});
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(backend.rendered, std::vector<std::string>{"hi|Helvetica|20|1.000000"});
    EXPECT_EQ(renderer.calls[0].quad, Rect(0, 0, 14, 9));
    EXPECT_EQ(renderer.calls[0].source, Rect(0, 0, 14, 9));
    EXPECT_EQ(renderer.calls[0].texture, label->renderedTexture());

    // Setting an equal string is not a change and must not throw the picture away.
    label->setString("hi");
    label->visit(renderer, DrawState{});
    EXPECT_EQ(backend.rendered.size(), 1u) << "the same text keeps the picture";

    // Two changes before one visit cost a single rendering that shows both, as the total of 3 at
    // the end confirms.
    label->setString("hey");
    label->setFontName("Marker Felt");
    label->visit(renderer, DrawState{});
    EXPECT_EQ(backend.rendered.back(), "hey|Marker Felt|20|1.000000");
    EXPECT_EQ(renderer.calls.back().quad, Rect(0, 0, 21, 9));

    // The larger frame raises the scale from 1 to 2 without any call on the label, so the label
    // has to notice it while drawing. The source rectangle is in pixels, 21 x 2 by 9 x 2, and the
    // quad stays in points.
    Director::instance().setFrameSize({1280, 1920});
    label->visit(renderer, DrawState{});
    EXPECT_EQ(backend.rendered.back(), "hey|Marker Felt|20|2.000000");
    EXPECT_EQ(renderer.calls.back().source, Rect(0, 0, 42, 18)) << "a sharper picture over the same quad";
    EXPECT_EQ(renderer.calls.back().quad, Rect(0, 0, 21, 9));
    EXPECT_EQ(backend.rendered.size(), 3u);
}

TEST_F(LabelTest, ColourIsTheLabelsOwnUnlessTheParentCascades) {
    FakeBackend backend;
    TextBackend::install(&backend);
    auto parent = Node::create();
    // Cascading has not been switched on yet, so this red must not reach the label.
    parent->setColor({255, 0, 0});
    auto label = TextLabel::create("x", "Helvetica", 20);
    parent->addChild(label);

    parent->visit(renderer, DrawState{});
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].color, Color3(255, 255, 255)) << "white glyphs stay white under a tinted parent";
    EXPECT_EQ(label->displayedColor(), Color3(255, 255, 255));

    label->setColor({0, 200, 100});
    parent->visit(renderer, DrawState{});
    EXPECT_EQ(renderer.calls.back().color, Color3(0, 200, 100));

    parent->setCascadeColor(true);
    parent->setColor({255, 128, 0});
    // With the label back to white, the parent's colour comes through unchanged, and the expected
    // value is simply that colour.
    label->setColor({255, 255, 255});
    parent->visit(renderer, DrawState{});
    EXPECT_EQ(renderer.calls.back().color, Color3(255, 128, 0));
    EXPECT_EQ(label->displayedColor(), Color3(255, 128, 0));
}

TEST_F(LabelTest, DigitLabelCutsOneCellPerCharacter) {
    // With cells of 12 by 20, the first strip has ten columns in one row, and the second has five
    // columns in two rows.
    TextureCache::instance().add(kStrip, blank(120, 20));
    TextureCache::instance().add(kTallStrip, blank(60, 40));
    struct Case {
        const char* strip;
        std::string text;
        // The character shown by the first cell; the others count on from it.
        char first;
        std::vector<Rect> sources;  // in drawing order
        std::vector<float> quadX;
    };
    // The cell number is the character minus `first`, counted along the rows. '4' is cell 4, at x
    // = 48; in the tall strip '7' is cell 7, which is column 2 of the second row, at (24, 20). A
    // character without a cell draws nothing but keeps its place, so the '2' in "1:2" still starts
    // at 24.
    const Case cases[] = {
        {kStrip, "0429", '0', {{0, 0, 12, 20}, {48, 0, 12, 20}, {24, 0, 12, 20}, {108, 0, 12, 20}}, {0, 12, 24, 36}},
        {kStrip, "9", '0', {{108, 0, 12, 20}}, {0}},
        {kStrip, "", '0', {}, {}},
        {kStrip, "1:2", '0', {{12, 0, 12, 20}, {24, 0, 12, 20}}, {0, 24}},  // ':' is past the strip's last cell
        {kStrip, "-5/", '0', {{60, 0, 12, 20}}, {12}},                       // before the first character
        {kStrip, "BA", 'A', {{12, 0, 12, 20}, {0, 0, 12, 20}}, {0, 12}},
        {kTallStrip, "0479", '0', {{0, 0, 12, 20}, {48, 0, 12, 20}, {24, 20, 12, 20}, {48, 20, 12, 20}},
         {0, 12, 24, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strip) + " \"" + c.text + "\"");
        auto label = DigitLabel::create(c.text, c.strip, 12, 20, c.first);
        // Characters that have no cell count as well: "-5/" is 36 wide although only the 5 is
        // drawn.
        EXPECT_EQ(label->contentSize(), Size(12.0f * static_cast<float>(c.text.size()), 20));
        EXPECT_EQ(label->pictureName(), c.strip);
        EXPECT_EQ(label->text(), c.text);
        // A new recorder for each case, so its calls start from zero.
        RecordingRenderer r;
        label->visit(r, DrawState{});
        // Stops the case on a wrong count, because the loop uses the same index for the expected
        // lists.
        ASSERT_EQ(r.calls.size(), c.sources.size());
        for (size_t i = 0; i < r.calls.size(); ++i) {
            EXPECT_EQ(r.calls[i].source, c.sources[i]) << i;
            EXPECT_EQ(r.calls[i].quad, Rect(c.quadX[i], 0, 12, 20)) << i;
            EXPECT_EQ(r.calls[i].texture, TextureCache::instance().find(c.strip).get());
        }
    }
}

TEST_F(LabelTest, DigitLabelWidthFollowsTheTextSoAnchoringHolds) {
    TextureCache::instance().add(kStrip, blank(120, 20));
    auto gold = DigitLabel::create("100", kStrip, 12, 16, '0');
    // Anchored at the right edge and half the height: the left side is 142 - 36 = 106 and the
    // other edge 21 - 16 / 2 = 13. With five digits the width is 60, so the left side moves to 142
    // - 60 = 82.
    gold->setAnchorPoint({1, 0.5f});
    gold->setPosition(142, 21);
    EXPECT_EQ(gold->boundingBox(), Rect(106, 13, 36, 16));
    gold->setString("98765");
    EXPECT_EQ(gold->contentSize(), Size(60, 16));
    EXPECT_EQ(gold->boundingBox(), Rect(82, 13, 60, 16)) << "the right edge stays put";
}

TEST_F(LabelTest, MissingStripKeepsTheSizeDrawsNothingAndLogsOnce) {
    // Set up before the label is created, so the message is caught whether it comes from creating
    // or from drawing.
    LogCapture capture;
    auto label = DigitLabel::create("42", "labels/no_such_strip.png", 26, 32, '0');
    EXPECT_EQ(label->contentSize(), Size(52, 32));
    label->visit(renderer, DrawState{});
    // A new text must update the size, 3 x 26 = 78, without reporting the missing strip a second
    // time.
    label->setString("123");
    label->visit(renderer, DrawState{});
    EXPECT_EQ(label->contentSize(), Size(78, 32));
    EXPECT_TRUE(renderer.calls.empty());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("labels/no_such_strip.png"), std::string::npos);
}

TEST_F(LabelTest, DigitLabelWithABadCellSizeLogsAndDrawsNothing) {
    TextureCache::instance().add(kStrip, blank(120, 20));
    LogCapture capture;
    // No columns can be counted with a cell width of 0, so the whole size becomes 0 by 0, although
    // the height given was a usable 20.
    auto label = DigitLabel::create("12", kStrip, 0, 20, '0');
    label->visit(renderer, DrawState{});
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(LabelTest, DigitLabelSpacesGlyphsByTheirOwnInk) {
    // Cells 12 wide: "0" inks columns 1..10 (10 wide), "1" only 5..7 (3 wide), "2" is blank.
    Image strip = blank(36, 20);
    // blank() returns an opaque picture, so it is cleared first. The lambda below then sets only
    // the alpha byte, at offset 3 of each pixel, which means that ink is judged by alpha and not
    // by colour.
    std::fill(strip.rgba.begin(), strip.rgba.end(), 0);
    auto ink = [&](int x0, int x1) {
        for (int y = 0; y < 20; ++y)
            for (int x = x0; x <= x1; ++x) strip.rgba[(static_cast<size_t>(y) * 36 + x) * 4 + 3] = 255;
    };
    ink(1, 10);
    // The second cell begins at column 12, so its ink lies in columns 17 to 19. The third cell is
    // left fully transparent.
    ink(12 + 5, 12 + 7);
    TextureCache::instance().add("labels/inked_digits.png", strip);
    struct Case {
        std::string text;
        float width;
        std::vector<Rect> sources;
        std::vector<float> quadX;
    };
    const float gap = 1;  // a tenth of the cell, at least one point
    // The empty margins of a cell are dropped: the "1" in "10" is cut from column 17, drawn at 0,
    // and the "0" follows at 3 + 1 = 4, for a width of 14. In "020" the blank adds 6 points and no
    // draw call, so the second "0" starts at 10 + 1 + 6 = 17 and the width is 27.
    const Case cases[] = {
        {"10", 3 + gap + 10, {{17, 0, 3, 20}, {1, 0, 10, 20}}, {0, 3 + gap}},     // "10" is not "1 0"
        {"11", 3 + gap + 3, {{17, 0, 3, 20}, {17, 0, 3, 20}}, {0, 3 + gap}},      // "11" is not "1  1"
        {"0", 10, {{1, 0, 10, 20}}, {0}},
        {"020", 10 + gap + 6 + 10, {{1, 0, 10, 20}, {1, 0, 10, 20}}, {0, 10 + gap + 6}},  // a blank: half a cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = DigitLabel::create(c.text, "labels/inked_digits.png", 12, 20, '0');
        EXPECT_FLOAT_EQ(label->contentSize().width, c.width);
        RecordingRenderer r;
        label->visit(r, DrawState{});
        ASSERT_EQ(r.calls.size(), c.sources.size());
        for (size_t i = 0; i < r.calls.size(); ++i) {
            EXPECT_EQ(r.calls[i].source, c.sources[i]) << i;
            EXPECT_FLOAT_EQ(r.calls[i].quad.origin.x, c.quadX[i]) << i;
            // The quad is as wide as the ink cut from the strip; stretching it to the cell would
            // distort narrow digits.
            EXPECT_FLOAT_EQ(r.calls[i].quad.size.width, c.sources[i].size.width) << i;
        }
    }
    // The cache is a single shared instance, so this strip is taken out again.
    TextureCache::instance().remove("labels/inked_digits.png");
}
