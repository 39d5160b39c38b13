// Picture headers and the texture cache: sizes without decoding, identity by name, bytes held,
// dropping what nothing uses, bad files, and decoding ahead on the background workers.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/BackgroundWorkers.h"
#include "eng/ImageInfo.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"

using namespace eng;

namespace {

// The macro must expand to a quoted literal, since it is joined to "/" at compile time. The
// trailing slash lets a bare file name be appended directly.
const std::string kData = HEARTH_SPRITE_DATA "/";

struct TextureCacheTest : ::testing::Test {
    // With the data folder as the one search path, the name "picture.png" resolves to kData +
    // "picture.png", which the path check below relies on.
    void SetUp() override { Assets::instance().setSearchPaths({kData}); }
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    // The cache is a single shared instance, and the tests expect absolute counts and byte totals,
    // so each test has to begin with it empty.
    TextureCache& cache = TextureCache::instance();
};

// An unreadable file becomes an empty string. The cases that patch atlas.png at offset 12 or 16
// would then throw std::out_of_range instead of passing unnoticed.
std::string fileBytes(const std::string& name) { return Assets::readFile(kData + name).value_or(""); }

// A JPEG made of the given segments after the start marker: each is marker, then payload.
std::string jpeg(std::initializer_list<std::pair<uint8_t, std::string>> segments, const std::string& tail = "") {
    std::string s = "\xFF\xD8";
    for (const auto& seg : segments) {
        // A JPEG segment length counts its own two bytes but not the marker, and is stored high
        // byte first: a 9-byte payload gives 11, written as 00 0B.
        size_t len = seg.second.size() + 2;
        s += '\xFF';
        s += static_cast<char>(seg.first);
        s += static_cast<char>(len >> 8);
        s += static_cast<char>(len & 0xFF);
        s += seg.second;
    }
    return s + tail;
}

// Height comes before width in a frame header, after the one-byte sample precision. For 300 x 200
// the four size bytes are 00 C8 01 2C. The explicit lengths keep the closing zero byte, which a
// plain literal would lose.
std::string frameHeader(int w, int h) {
    return std::string("\x08", 1) + char(h >> 8) + char(h & 0xFF) + char(w >> 8) + char(w & 0xFF) +
           std::string("\x01\x01\x11\x00", 4);
}

}  // namespace

TEST(ImageInfoTest, FileHeaders) {
    struct Case {
        const char* file;
        bool ok;
        ImageInfo::Format format;
        int width, height;
    };
    const Case cases[] = {
        {"picture.png", true, ImageInfo::Format::Png, 20, 10},
        {"atlas.png", true, ImageInfo::Format::Png, 64, 32},
        {"photo.jpg", true, ImageInfo::Format::Jpeg, 24, 16},  // the frame header comes after two other blocks
        {"corrupt.png", false, ImageInfo::Format::Unknown, 0, 0},
        {"frames.plist", false, ImageInfo::Format::Unknown, 0, 0},
        {"no_such.png", false, ImageInfo::Format::Unknown, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh object for each case shows that a rejected file leaves the format Unknown and
        // both sizes at zero.
        ImageInfo info;
        EXPECT_EQ(ImageInfo::readFile(kData + c.file, info), c.ok) << c.file;
        EXPECT_EQ(info.format, c.format) << c.file;
        EXPECT_EQ(info.width, c.width) << c.file;
        EXPECT_EQ(info.height, c.height) << c.file;
    }
}

TEST(ImageInfoTest, HeaderBytes) {
    const std::string fill = "\xFF\xFF\xFF";
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        int width, height;
    };
    // Markers C0, C1 and C2 carry a size, while C4 lies in the same range but is a Huffman table
    // and must be skipped. The fill case drops the helper's own start marker with substr(2), so
    // the extra FF bytes sit right before the frame marker. In a PNG the first chunk's type is at
    // offset 12 and its width at 16, which is where the last two cases patch.
    const Case cases[] = {
        {"progressive frame", jpeg({{0xE0, "JFIF"}, {0xC2, frameHeader(300, 200)}}), true, 300, 200},
        {"fill bytes before a marker", "\xFF\xD8" + fill + jpeg({{0xC1, frameHeader(7, 9)}}).substr(2), true, 7, 9},
        {"huffman table is not a frame", jpeg({{0xC4, frameHeader(5, 5)}}), false, 0, 0},
        {"scan before any frame", jpeg({{0xDA, "\x01\x01\x00"}}), false, 0, 0},
        {"zero height", jpeg({{0xC0, frameHeader(5, 0)}}), false, 0, 0},
        {"segment length below two", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), false, 0, 0},
        {"bytes between segments", jpeg({{0xE0, "x"}}, "junk") + jpeg({{0xC0, frameHeader(5, 5)}}), false, 0, 0},
        {"short frame header", jpeg({{0xC0, "\x08\x00"}}), false, 0, 0},
        {"empty", "", false, 0, 0},
        {"png with zero width", fileBytes("atlas.png").replace(16, 4, std::string(4, '\0')), false, 0, 0},
        {"png whose first chunk is not the header", fileBytes("atlas.png").replace(12, 4, "IDAT"), false, 0, 0},
    };
    for (const Case& c : cases) {
        ImageInfo info;
        EXPECT_EQ(ImageInfo::readBytes(c.bytes, info), c.ok) << c.what;
        EXPECT_EQ(info.width, c.width) << c.what;
        EXPECT_EQ(info.height, c.height) << c.what;
    }
}

TEST(ImageInfoTest, EveryTruncationIsRejectedUntilTheHeaderIsWhole) {
    struct Case {
        const char* file;
        // For a PNG this is 8 signature bytes, 4 of chunk length, 4 of chunk type and 4 each of
        // width and height: 24.
        size_t headerEnd;  // bytes needed to know the size
    };
    for (const Case& c : {Case{"photo.jpg", 0x8F}, Case{"atlas.png", 24}}) {
        std::string bytes = fileBytes(c.file);
        // Without this check a missing or short file would let the loop pass without ever reaching
        // the accepting side.
        ASSERT_GT(bytes.size(), c.headerEnd) << c.file;
        // The range runs from no bytes to the whole file, so the answer must change from false to
        // true exactly at headerEnd and stay true.
        for (size_t n = 0; n <= bytes.size(); ++n) {
            ImageInfo info;
            EXPECT_EQ(ImageInfo::readBytes(reinterpret_cast<const uint8_t*>(bytes.data()), n, info), n >= c.headerEnd)
                << c.file << " cut to " << n << " bytes";
        }
    }
}

TEST_F(TextureCacheTest, SameObjectForTheSameNameAndSizesFromHeaders) {
    RefPtr<Texture> picture = cache.get("picture.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(cache.get("picture.png").get(), picture.get());
    EXPECT_EQ(picture->name(), "picture.png");
    EXPECT_EQ(picture->path(), kData + "picture.png");
    EXPECT_EQ(picture->size(), Size(20, 10));
    EXPECT_FALSE(picture->hasPixels()) << "the header is enough; decoding waits for a renderer";

    RefPtr<Texture> photo = cache.get("photo.jpg");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->size(), Size(24, 16));
    EXPECT_EQ(cache.count(), 2u);
    // Bytes are counted from the header size at four per pixel, even before decoding: 800 + 1536 =
    // 2336.
    EXPECT_EQ(cache.bytesHeld(), size_t(20 * 10 * 4 + 24 * 16 * 4));
}

TEST_F(TextureCacheTest, MissingOrUnreadablePictureGivesNullAndOneLine) {
    // Three different failures: no such file, a picture whose header cannot be read, and a file
    // that is no picture.
    for (const char* name : {"nothing_here.png", "corrupt.png", "frames.plist"}) {
        // Made inside the loop, so the single expected line belongs to this name alone.
        LogCapture capture;
        EXPECT_FALSE(cache.get(name)) << name;
        ASSERT_EQ(capture.lines().size(), 1u) << name;
        EXPECT_TRUE(capture.contains(name)) << capture.lines()[0];
    }
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.bytesHeld(), 0u);
}

TEST_F(TextureCacheTest, PurgeDropsOnlyWhatNothingElseHolds) {
    RefPtr<Texture> kept = cache.get("atlas.png");
    // Declared outside the block because the deleter holds a reference to it and runs later,
    // during the purge.
    bool uploadFreed = false;
    {
        RefPtr<Texture> dropped = cache.get("picture.png");
        // A shared_ptr<void> cannot delete its object by type, so the deleter casts back to int
        // and records that it ran.
        dropped->upload = std::shared_ptr<void>(new int(1), [&uploadFreed](void* p) {
            delete static_cast<int*>(p);
            uploadFreed = true;
        });
        // Marks this particular object: a later get that returned it again would show 1 instead of
        // 0.
        dropped->uploadCount = 1;
        EXPECT_EQ(cache.purgeUnused(), 0u) << "both are still held here";
    }
    // The block's end released the last outside reference to picture.png, leaving only the cache's
    // own; atlas.png is still held by kept.
    EXPECT_EQ(cache.purgeUnused(), 1u);
    EXPECT_TRUE(uploadFreed) << "dropping a texture frees the renderer's copy";
    EXPECT_TRUE(cache.contains("atlas.png"));
    EXPECT_FALSE(cache.contains("picture.png"));
    EXPECT_EQ(cache.bytesHeld(), size_t(64 * 32 * 4));
    EXPECT_EQ(cache.get("picture.png")->uploadCount, 0) << "a purged picture loads afresh";

    kept = nullptr;
    cache.purgeUnused();
    EXPECT_FALSE(cache.contains("atlas.png"));
}

TEST_F(TextureCacheTest, PicturesMadeInMemory) {
    Image image;
    image.width = 3;
    image.height = 2;
    // The buffer holds four bytes for each pixel, 24 here, matching the width and height set
    // above.
    image.rgba.assign(3 * 2 * 4, 0xAB);
    RefPtr<Texture> made = cache.add("made:text", image);
    EXPECT_EQ(cache.get("made:text").get(), made.get());
    EXPECT_TRUE(made->hasPixels());
    EXPECT_EQ(made->size(), Size(3, 2));
    EXPECT_EQ(cache.bytesHeld(), size_t(3 * 2 * 4));
    cache.remove("made:text");
    EXPECT_FALSE(cache.contains("made:text"));
    EXPECT_EQ(made->refCount(), 1) << "a removed texture lives on only through its holders";
}

namespace {

// A decoder that holds every decode until the test opens the gate, so that a decode ahead is
// seen in flight; it gives a 2 x 2 picture of one colour, or fails for names with "broken".
struct GatedDecoder {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    // Atomic because the test thread reads it without the mutex while workers may be counting.
    std::atomic<int> decodes{0};

    // The gate never closes again, so a second call, as in TearDown, does no harm.
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        opened.notify_all();
    }
    bool decode(const std::string& path, Image& out) {
        // Counted before the wait, so a decode held at the gate or one that fails is included.
        ++decodes;
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers a gate opened before the wait began, and lets later decodes
        // straight through.
        opened.wait(lock, [this] { return open; });
        if (path.find("broken") != std::string::npos) return false;
        // The result is 2 x 2 whatever the file's header says, so a test can tell decoded pixels
        // from the header size.
        out.width = out.height = 2;
        out.rgba = {9, 8, 7, 255, 9, 8, 7, 255, 9, 8, 7, 255, 9, 8, 7, 255};
        return true;
    }
};

struct DecodeAheadTest : TextureCacheTest {
    void SetUp() override {
        TextureCacheTest::SetUp();
        saved = Texture::decoder();
        // The lambda shares ownership of the decoder, so a copy of it held elsewhere stays valid
        // even after the fixture is gone.
        Texture::setDecoder([d = decoder](const std::string& path, Image& out) { return d->decode(path, out); });
    }
    void TearDown() override {
        // The gate must open before waitIdle, or a decode still held there would block the wait
        // forever, for instance after a failed assertion. The old decoder goes back only once the
        // workers are idle.
        decoder->release();
        BackgroundWorkers::instance().waitIdle();
        cache.setDecodeAhead(false);
        Texture::setDecoder(saved);
        TextureCacheTest::TearDown();
    }
    std::shared_ptr<GatedDecoder> decoder = std::make_shared<GatedDecoder>();
    ImageDecoder saved;
};

}  // namespace

TEST_F(DecodeAheadTest, APictureAskedForIsDecodedOnceInTheBackgroundAndWaitedForWhenNeeded) {
    RefPtr<Texture> lazy = cache.get("picture.png");
    // The gate is still shut, so this returns only because no decode was queued.
    BackgroundWorkers::instance().waitIdle();
    EXPECT_EQ(decoder->decodes.load(), 0) << "without decoding ahead, nothing is decoded before it is needed";

    cache.setDecodeAhead(true);
    RefPtr<Texture> ahead = cache.get("atlas.png");
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(ahead->isDecodePending());
    EXPECT_FALSE(ahead->hasPixels());
    cache.get("atlas.png")->decodeAhead();  // asked again while on its way: still one decode

    // ensurePixels waits for the decode already under way, so the gate has to be opened first.
    decoder->release();
    ASSERT_TRUE(ahead->ensurePixels());
    EXPECT_FALSE(ahead->isDecodePending());
    EXPECT_EQ(ahead->image().width, 2);
    EXPECT_EQ(ahead->image().rgba[0], 9);
    EXPECT_EQ(ahead->decodeCount, 1);
    EXPECT_EQ(decoder->decodes.load(), 1);

    // A picture already decoded, or already handed to a renderer, is not decoded again.
    ahead->decodeAhead();
    ahead->upload = std::make_shared<int>(0);
    // With the pixels gone, the upload alone must stop the next decodeAhead from starting another
    // decode.
    ahead->dropPixels();
    ahead->decodeAhead();
    // Lets any wrongly queued decode run, so that the count below would show it.
    BackgroundWorkers::instance().waitIdle();
    EXPECT_EQ(decoder->decodes.load(), 1);
}

TEST_F(DecodeAheadTest, PicturesPastTheBudgetWaitUntilTheyAreDrawn) {
    // atlas.png holds 64 x 32 pixels, picture.png 20 x 10: room for the first only.
    Texture::setDecodeAheadBudget(64 * 32 * 4 + 100);
    cache.setDecodeAhead(true);
    RefPtr<Texture> first = cache.get("atlas.png");
    RefPtr<Texture> second = cache.get("picture.png");
    EXPECT_TRUE(first->isDecodePending());
    EXPECT_FALSE(second->isDecodePending());
    decoder->release();
    ASSERT_TRUE(first->ensurePixels());
    // Claimed by its draw, the first no longer counts: the next picture goes ahead again.
    RefPtr<Texture> third = cache.get("photo.jpg");
    // photo.jpg needs 1536 bytes, which fit only because the first picture's 8192 were given back
    // when ensurePixels claimed it.
    BackgroundWorkers::instance().waitIdle();
    EXPECT_EQ(decoder->decodes.load(), 2) << "the first and the third, nothing asked of them on this thread";
    // A picture passed over for lack of room is not queued later when room appears.
    EXPECT_FALSE(second->hasPixels());
    EXPECT_TRUE(second->ensurePixels()) << "decoded when needed, as without decoding ahead";
    EXPECT_EQ(decoder->decodes.load(), 3);
    // The budget is static and TearDown leaves it alone, so the small limit must not carry over
    // into later tests.
    Texture::setDecodeAheadBudget(16u << 20);
}

TEST_F(DecodeAheadTest, AFailedDecodeAheadIsToldOnceWhenThePictureIsNeeded) {
    cache.setDecodeAhead(true);
    // Built directly with a given size, so no header is read; "broken" in the path makes the gated
    // decoder fail.
    RefPtr<Texture> broken = make<Texture>("broken.png", kData + "broken.png", 2, 2);
    broken->decodeAhead();
    decoder->release();
    BackgroundWorkers::instance().waitIdle();
    // Capturing starts after the background decode has finished, so the one line must come from
    // ensurePixels. The second call fails silently and without another decode.
    LogCapture capture;
    EXPECT_FALSE(broken->ensurePixels());
    EXPECT_FALSE(broken->ensurePixels());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("cannot decode picture broken.png"));
    EXPECT_EQ(decoder->decodes.load(), 1);
}
