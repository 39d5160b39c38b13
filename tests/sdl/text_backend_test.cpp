// SDL_ttf text backend: font lookup, per-text font choice, measuring, wrapping and the pixels
// of rendered text. Needs the Liberation, Comic Neue and WenQuanYi Micro Hei fonts installed.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameFonts.h"
#include "SdlTextBackend.h"
#include "eng/Log.h"
#include "eng/Texture.h"

namespace eng {
namespace {

// The tests compare this with the family name that SDL_ttf reads out of the chosen file, so it has
// to match the name stored in the font, not a file name or an alias.
constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

// The columns and rows (first, last) holding any ink; (-1, -1) when the image is blank.
struct Ink {
    // The four fields leave -1 together at the first inked pixel, so checking any one of them is
    // enough to tell a blank image.
    int minX = -1, maxX = -1, minY = -1, maxY = -1;
};
Ink inkOf(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Rows are tightly packed, four bytes a pixel with alpha last: in an image 10 wide,
            // pixel (3, 2) has its alpha at (2 * 10 + 3) * 4 + 3 = 95. Alpha below 64 is passed
            // over, so the faint edge of a smoothed glyph does not count as ink.
            if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] < 64) continue;
            if (ink.minX < 0 || x < ink.minX) ink.minX = x;
            if (x > ink.maxX) ink.maxX = x;
            // Rows are visited from top to bottom, so the first inked row is the minimum and the
            // latest one the maximum. Columns start over on each row and need real comparisons.
            if (ink.minY < 0) ink.minY = y;
            ink.maxY = y;
        }
    }
    return ink;
}

// With the default box the text is not wrapped to a width. A box with a width and zero height
// wraps the text and lets the height follow the number of lines.
TextStyle styleOf(const std::string& font, float size, Size box = {}, HAlign h = HAlign::Left,
                  VAlign v = VAlign::Top) {
    TextStyle style;
    style.font = font;
    style.fontSize = size;
    style.box = box;
    style.hAlign = h;
    style.vAlign = v;
    return style;
}

// One backend serves the whole suite, so faces looked up and layouts kept by one test are still
// there for the next. A test that counts layouts has to purge first, and one that counts log lines
// for a font needs a name no other test uses.
class TextBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend_ = new SdlTextBackend();
        // The aliases go in before any test looks up a font, because the tests ask for names such
        // as "Helvetica" and expect files of another family.
        backend_->setFontAliases(GameFonts::aliases());
    }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }
    static SdlTextBackend& backend() { return *backend_; }

    // The family and style SDL_ttf itself reads from the file, independent of fontconfig.
    static std::pair<std::string, std::string> familyInFile(const FontFace& face) {
        // The size does not matter here, as only names are read. The index picks the face inside a
        // file that holds several.
        TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), 12, face.index);
        // The failure is returned in place of the family, so the caller's comparison fails and
        // prints the path.
        if (!font) return {"(cannot open " + face.path + ")", ""};
        // The names are copied into strings before the font is closed, since the pointers belong
        // to the open font.
        std::pair<std::string, std::string> names{TTF_FontFaceFamilyName(font), TTF_FontFaceStyleName(font)};
        TTF_CloseFont(font);
        return names;
    }

private:
    // Static because googletest builds a new fixture object for each test, while the suite set-up
    // runs without one.
    static SdlTextBackend* backend_;
};
SdlTextBackend* TextBackendTest::backend_ = nullptr;

TEST_F(TextBackendTest, GameFontNamesResolveToTheInstalledFamilies) {
    struct Case {
        const char* name;
        const char* family;
        const char* style;
    } cases[] = {
        {"Helvetica", "Liberation Sans", "Regular"},
        {"Helvetica-Bold", "Liberation Sans", "Bold"},
        {"Marker Felt", "Comic Neue", "Regular"},
    };
    // Capture starts before the lookups so that a message logged while resolving a name is caught.
    LogCapture logs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FontFace& face = backend().locator().face(c.name);
        ASSERT_TRUE(face.found());
        auto names = familyInFile(face);
        EXPECT_EQ(names.first, c.family);
        EXPECT_EQ(names.second, c.style);
    }
    const FontFace& cjk = backend().locator().cjkFace();
    ASSERT_TRUE(cjk.found());
    EXPECT_EQ(familyInFile(cjk).first, kCjkFamily);
    // The streamed part is evaluated only when the check fails, which means there is at least one
    // line, so front() is never called on an empty list.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

TEST_F(TextBackendTest, UninstalledFamilyUsesNearestMatchAndLogsOnce) {
    LogCapture logs;
    // The first reference is read again after the second lookup, so the locator has to keep a
    // returned face valid across later calls.
    const FontFace& first = backend().locator().face("Quill Script Nowhere");
    const FontFace& again = backend().locator().face("Quill Script Nowhere");
    ASSERT_TRUE(first.found());
    EXPECT_EQ(first.path, again.path);
    EXPECT_EQ(logs.count("\"Quill Script Nowhere\""), 1);
    // Text in it still measures with real glyphs, not the fallback metric.
    TextStyle style = styleOf("Quill Script Nowhere", 20);
    EXPECT_GT(backend().measure("iii", style).width, 0);
    // A positive width alone would not show which metric was used; differing from the fallback
    // does.
    EXPECT_NE(backend().measure("iii", style), FallbackTextMetrics::measure("iii", style));
}

// A text gets one face as a whole. The requested font is kept when it has every glyph, and one
// missing glyph moves the whole text, so "Lv.3 小明" goes to the CJK face, Latin letters included.
// An empty text lacks nothing and keeps the requested font.
TEST_F(TextBackendTest, EachTextGetsAFontThatHasItsGlyphs) {
    struct Case {
        const char* text;
        const char* font;
        const char* family;
    } cases[] = {
        {"Hello, world", "Helvetica", "Liberation Sans"},
        {"Hello, world", "Marker Felt", "Comic Neue"},
        {"你好，世界", "Helvetica", kCjkFamily},
        {"你好，世界", "Helvetica-Bold", kCjkFamily},
        {"Lv.3 小明", "Marker Felt", kCjkFamily},
        {"", "Helvetica", "Liberation Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.font) + ": " + c.text);
        const FontFace& face = backend().faceFor(c.text, c.font);
        ASSERT_TRUE(face.found());
        EXPECT_EQ(familyInFile(face).first, c.family);
    }
}

TEST_F(TextBackendTest, WhenNoFontHasEveryGlyphTheOneCoveringMostWins) {
    // U+E000 (private use) is in neither font.
    for (const FontFace* face : {&backend().locator().face("Helvetica"), &backend().locator().cjkFace()}) {
        TTF_Font* font = TTF_OpenFontIndex(face->path.c_str(), 12, face->index);
        ASSERT_TRUE(font);
        EXPECT_FALSE(TTF_GlyphIsProvided32(font, 0xE000)) << face->path;
        TTF_CloseFont(font);
    }
    const std::string pua = "\xEE\x80\x80";
    // The Helvetica face covers two of the three characters. Should the CJK face also cover "ab",
    // the tie must go to the requested font.
    EXPECT_EQ(familyInFile(backend().faceFor("ab" + pua, "Helvetica")).first, "Liberation Sans");
    EXPECT_EQ(familyInFile(backend().faceFor("你好" + pua, "Helvetica")).first, kCjkFamily);
}

// What a name field may take: a character is drawable when the face chosen for it has its glyph.
TEST_F(TextBackendTest, OnlyCharactersWithAGlyphCanBeDrawn) {
    struct Case {
        const char* text;
        bool drawable;
    } cases[] = {
        {"Emma", true},
        {"Émilie", true},
        {"王小明", true},
        {"\xF0\x9F\x98\x80", false},      // U+1F600, a face: no installed font draws it without colour emoji
        {"Ann\xF0\x9F\x8C\xB8", false},   // a letter name with a flower at its end
        {"\xEE\x80\x80", false},            // private use
        {"", true},
    };
    // The answer is for the whole string: "Ann" is drawable, but one flower after it makes the
    // result false.
    for (const auto& c : cases) EXPECT_EQ(backend().canDraw(c.text, "Helvetica"), c.drawable) << c.text;
    // An empty list gives the locator no font files, so there is no face to check the character
    // against.
    SdlTextBackend without(std::make_unique<FontLocator>(std::vector<std::string>{}));
    EXPECT_TRUE(without.canDraw("\xF0\x9F\x98\x80", "Helvetica"));  // nothing is drawn at all: nothing to refuse
}

TEST_F(TextBackendTest, KeptLayoutsAnswerAsFreshOnesForEachStyle) {
    // Other tests leave layouts in the shared backend; without this purge the count of 4 below
    // would depend on which tests ran before.
    backend().purgeLayouts();
    const std::string text = "Her first lesson at the chapel";
    const Size small = backend().measure(text, styleOf("Helvetica", 12));
    const Size large = backend().measure(text, styleOf("Helvetica", 24));
    const Size bold = backend().measure(text, styleOf("Helvetica-Bold", 12));
    const Size wrapped = backend().measure(text, styleOf("Helvetica", 12, Size(60, 0)));
    // Doubling the font size should about double the width; 1.5 leaves room for rounding and still
    // proves that the two sizes do not share a layout.
    EXPECT_GT(large.width, small.width * 1.5f);
    EXPECT_GT(bold.width, small.width);
    EXPECT_GT(wrapped.height, small.height);
    // One text in four styles makes four entries, so font, size and box must all tell layouts
    // apart.
    EXPECT_EQ(backend().layoutsKept(), 4u);
    // Kept, and laid out afresh after a purge, every style measures as it did.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(backend().measure(text, styleOf("Helvetica", 12)), small);
        EXPECT_EQ(backend().measure(text, styleOf("Helvetica", 24)), large);
        EXPECT_EQ(backend().measure(text, styleOf("Helvetica-Bold", 12)), bold);
        EXPECT_EQ(backend().measure(text, styleOf("Helvetica", 12, Size(60, 0))), wrapped);
        // The purge ending the first pass is what makes the second pass lay everything out again.
        backend().purgeLayouts();
        EXPECT_EQ(backend().layoutsKept(), 0u);
    }
}

TEST_F(TextBackendTest, RenderedSizeIsTheMeasuredSizeAtEveryScale) {
    struct Case {
        const char* text;
        TextStyle style;
    } cases[] = {
        {"Gold 1200", styleOf("Helvetica", 24)},
        {"Spring festival\nopening", styleOf("Helvetica-Bold", 26)},
        {"A caution text that wraps inside its box", styleOf("Helvetica-Bold", 18, {210, 66}, HAlign::Center)},
        {"你好，世界", styleOf("Marker Felt", 24)},
    };
    for (const auto& c : cases) {
        Size measured = backend().measure(c.text, c.style);
        // Measured twice on purpose: a kept layout must give the same answer as the first call.
        EXPECT_EQ(backend().measure(c.text, c.style), measured);
        for (float scale : {1.0f, 2.0f, 0.75f}) {
            SCOPED_TRACE(std::string(c.text) + " at x" + std::to_string(scale));
            RefPtr<Texture> texture = backend().render(c.text, c.style, scale);
            ASSERT_TRUE(texture);
            // The small subtraction keeps float noise from adding a pixel: 420.0001 still gives
            // 420. The 210 by 66 box at scale 0.75 comes to 157.5 by 49.5, which rounds up to 158
            // by 50.
            EXPECT_EQ(texture->pixelWidth(), static_cast<int>(std::ceil(measured.width * scale - 1e-3f)));
            EXPECT_EQ(texture->pixelHeight(), static_cast<int>(std::ceil(measured.height * scale - 1e-3f)));
            const Image& image = texture->image();
            // This has to stop the test on a mismatch, because inkOf indexes the buffer by width
            // and height without checking its size.
            ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4);
            EXPECT_EQ(image.rgba[0], 255);  // glyphs are white; the label tints them
            Ink ink = inkOf(image);
            ASSERT_GE(ink.minX, 0) << "nothing drawn";
            if (c.style.box.width == 0) {
                // Unboxed text is as wide as its ink: no large margin on the right.
                EXPECT_GE(ink.maxX, image.width - static_cast<int>(c.style.fontSize * scale * 0.3f));
            }
        }
    }
}

TEST_F(TextBackendTest, SmallScalesDrawTheMeasuredWidthWithoutLosingTheLastLetters) {
    // In a box twice as wide as the text nothing is cut, so the ink shows how wide the line was
    // really drawn: at small window scales a font opened at a few pixels runs wider than measured.
    for (const char* text : {"Not pressed yet", "Raise her well: every month counts."}) {
        TextStyle style = styleOf("Helvetica", 24);
        Size measured = backend().measure(text, style);
        // The style is left-aligned, so the ink starts near column 0 and its last column stands
        // for the drawn width.
        style.box = Size(measured.width * 2, measured.height);
        for (float scale : {0.5f, 0.5625f, 0.75f, 1.0f}) {
            SCOPED_TRACE(std::string(text) + " at x" + std::to_string(scale));
            RefPtr<Texture> texture = backend().render(text, style, scale);
            ASSERT_TRUE(texture);
            Ink ink = inkOf(texture->image());
            ASSERT_GE(ink.maxX, 0);
            // The two limits work as a pair: the upper one catches a line drawn too wide, the
            // lower one a line drawn too narrow or missing its end. For a measured width of 160 at
            // scale 0.5, the last inked column must lie between 72 and 81.
            EXPECT_LE(ink.maxX, static_cast<int>(std::ceil(measured.width * scale)) + 1);
            EXPECT_GE(ink.maxX, static_cast<int>(measured.width * scale * 0.9f));
        }
    }
}

TEST_F(TextBackendTest, FontSizeScalesTheMeasuredSize) {
    Size small = backend().measure("Gold 1200", styleOf("Helvetica", 12));
    Size large = backend().measure("Gold 1200", styleOf("Helvetica", 36));
    // The tolerance is 5% of the small size, not of the large one: a small width of 60 allows 180
    // plus or minus 3.
    EXPECT_NEAR(large.width, small.width * 3, small.width * 0.05f);
    EXPECT_NEAR(large.height, small.height * 3, small.height * 0.05f);
}

TEST_F(TextBackendTest, WrappingInABoxKeepsEveryLineWithinItsWidth) {
    struct Case {
        const char* text;
        float boxWidth;
        const char* joiner;  // what the lines are joined with to give the text back
    } cases[] = {
        {"Do you want to overwrite this record with your progress?", 150, " "},
        {"你好，世界。今天天气很好，我们去公园散步吧", 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle unboxed = styleOf("Helvetica", 18);
        TextStyle boxed = styleOf("Helvetica", 18, {c.boxWidth, 0});
        // The text must be too wide for the box, or nothing would wrap and the checks below would
        // prove nothing.
        ASSERT_GT(backend().measure(c.text, unboxed).width, c.boxWidth);
        std::vector<std::string> lines = backend().lines(c.text, boxed);
        ASSERT_GT(lines.size(), 1u);
        std::string joined;
        for (const auto& line : lines) {
            EXPECT_LE(backend().measure(line, unboxed).width, c.boxWidth) << line;
            // The joiner goes only between lines. English drops the space at a break and needs it
            // back, while Chinese breaks between characters with nothing to restore.
            joined += (joined.empty() ? "" : c.joiner) + line;
        }
        EXPECT_EQ(joined, c.text);
        Size size = backend().measure(c.text, boxed);
        // The width reported is that of the box, even when every line is narrower.
        EXPECT_EQ(size.width, c.boxWidth);
        float lineHeight = backend().measure(lines.front(), unboxed).height;
        EXPECT_FLOAT_EQ(size.height, lineHeight * static_cast<float>(lines.size()));
        // A height given in the box replaces the one counted from the lines, so the size is the
        // box itself.
        EXPECT_EQ(backend().measure(c.text, styleOf("Helvetica", 18, {c.boxWidth, 66})), Size(c.boxWidth, 66));
    }
    // A word wider than the box is cut rather than left to spill over.
    for (const auto& line : backend().lines("Supercalifragilistic", styleOf("Helvetica", 18, {60, 0}))) {
        EXPECT_LE(backend().measure(line, styleOf("Helvetica", 18)).width, 60) << line;
    }
    // Two newlines in a row leave an empty line between them, which must be kept.
    EXPECT_EQ(backend().lines("one\n\nthree", styleOf("Helvetica", 18)),
              (std::vector<std::string>{"one", "", "three"}));
}

TEST_F(TextBackendTest, EachLineTakesEveryWordThatFitsAtEveryWidth) {
    // Lines are filled by the words' own widths and measured whole only near the edge: at every
    // width each line still fits and the next line's first word would not have.
    const std::string text =
        "Old Ned only watches from the stump, and when the tree comes down he says nothing at all; "
        "then he shakes her hand like a grown woodcutter's. AVAVAV To-morrow, Wally, WAVE.";
    for (float size : {14.0f, 18.0f, 26.0f}) {
        const TextStyle unboxed = styleOf("Helvetica", size);
        // The widths run 60, 67 and so on up to 417, which is 52 widths for each of the three
        // sizes. Whole-number steps stay exact in a float.
        for (float width = 60; width < 420; width += 7) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", width " << width);
            const std::vector<std::string> lines = backend().lines(text, styleOf("Helvetica", size, {width, 0}));
            for (size_t i = 0; i < lines.size(); ++i) {
                EXPECT_LE(backend().measure(lines[i], unboxed).width, width) << lines[i];
                // The last line has no successor to compare with. A line without a space may be a
                // piece of a word cut to fit, and its rest would not be joined on with a space.
                if (i + 1 == lines.size() || lines[i].find(' ') == std::string::npos) continue;
                // When the next line is a single word, find returns npos and substr takes the
                // whole line.
                const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
                // The joined string is measured as a whole, since kerning can make it differ from
                // the sum of its parts.
                EXPECT_GT(backend().measure(lines[i] + " " + next, unboxed).width, width) << lines[i] << " | " << next;
            }
        }
    }
}

TEST_F(TextBackendTest, AlignmentMovesTheGlyphsInsideTheBox) {
    const Size box(200, 60);
    auto inkFor = [&](HAlign h, VAlign v) {
        RefPtr<Texture> texture = backend().render("Hi", styleOf("Helvetica", 20, box, h, v), 1);
        EXPECT_TRUE(texture);
        // A lambda that returns a value cannot use ASSERT_TRUE, so a missing texture is recorded
        // as a failure and a blank Ink is returned instead of reading through null.
        return texture ? inkOf(texture->image()) : Ink{};
    };
    Ink left = inkFor(HAlign::Left, VAlign::Top);
    Ink centre = inkFor(HAlign::Center, VAlign::Center);
    Ink right = inkFor(HAlign::Right, VAlign::Bottom);
    ASSERT_GE(left.minX, 0);
    EXPECT_LE(left.minX, 4);
    // The middle of the ink is compared with the middle of the box, 100 here. Dividing by 2.0
    // keeps the half pixel when the sum is odd.
    EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, box.width / 2, 4);
    EXPECT_GE(right.maxX, box.width - 4);
    EXPECT_LT(left.maxY, centre.minY + 10);
    EXPECT_LE(left.minY, 10);
    EXPECT_NEAR((centre.minY + centre.maxY) / 2.0, box.height / 2, 6);
    // The slack is wider than at the sides because a line keeps room below its baseline for
    // descenders, and "Hi" has none. In a box 60 high the ink must reach row 48.
    EXPECT_GE(right.maxY, box.height - 12);
    EXPECT_GT(right.minY, centre.minY);
}

TEST_F(TextBackendTest, EmptyTextHasNoSizeAndNothingToDraw) {
    EXPECT_EQ(backend().measure("", styleOf("Helvetica", 20)), Size(0, 0));
    // The box still sets the size of an empty text, so layout around it does not collapse.
    EXPECT_EQ(backend().measure("", styleOf("Helvetica", 20, {120, 40})), Size(120, 40));
    // With nothing to draw, render returns null, with or without a box, so callers must check the
    // result before using it.
    EXPECT_FALSE(backend().render("", styleOf("Helvetica", 20), 1));
    EXPECT_FALSE(backend().render("", styleOf("Helvetica", 20, {120, 40}), 1));
}

TEST(TextBackendWithoutFonts, UsesTheFallbackMetricDrawsNothingAndLogsOnce) {
    // Capture starts before the backend is built, so the message counts whether it comes from
    // construction or from first use.
    LogCapture logs;
    SdlTextBackend backend(std::make_unique<FontLocator>(std::vector<std::string>{}));
    struct Case {
        const char* text;
        TextStyle style;
    } cases[] = {
        {"Gold 1200", styleOf("Helvetica", 24)},
        {"你好 world", styleOf("Marker Felt", 20, {60, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without fonts, measuring and wrapping must both come from the fallback, so that sizes
        // and line breaks agree with each other.
        EXPECT_EQ(backend.measure(c.text, c.style), FallbackTextMetrics::measure(c.text, c.style));
        EXPECT_EQ(backend.lines(c.text, c.style), FallbackTextMetrics::wrap(c.text, c.style));
        EXPECT_FALSE(backend.render(c.text, c.style, 1));
    }
    // Two texts go through measure, lines and render, six calls in all, and together they may log
    // one line.
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("no font files found"));
}

}  // namespace
}  // namespace eng
