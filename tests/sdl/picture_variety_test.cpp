// The album's ending and holiday pictures are each their own scene: every pair of them differs
// clearly, measured on small grey thumbnails of the shipped JPEGs (a picture that is another with
// only its caption changed differs by well under one level in 255). The endings' figures differ
// too when drawn alone: a new background cannot hide the same girl in the same dress.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "SdlImageDecoder.h"
#include "eng/Assets.h"
#include "eng/PropertyList.h"
#include "eng/Texture.h"

namespace {

constexpr int kCols = 32, kRows = 56;
// Mean difference per thumbnail cell, in levels of 255, below which two pictures count as one.
constexpr double kLeastDifference = 3.0;

struct Thumbnail {
    int number = 0;
    std::vector<double> cells;  // kCols x kRows mean grey levels
};

bool thumbnailOf(const std::string& path, Thumbnail& out) {
    eng::Image image;
    if (!eng::SdlImageDecoder::decode(path, image) || image.width < kCols || image.height < kRows) return false;
    out.cells.assign(kCols * kRows, 0.0);
    std::vector<int> counts(kCols * kRows, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            int cell = (y * kRows / image.height) * kCols + x * kCols / image.width;
            out.cells[cell] += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            ++counts[cell];
        }
    }
    for (size_t i = 0; i < out.cells.size(); ++i) out.cells[i] /= std::max(1, counts[i]);
    return true;
}

double difference(const Thumbnail& a, const Thumbnail& b) {
    double sum = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) sum += std::fabs(a.cells[i] - b.cells[i]);
    return sum / a.cells.size();
}

// Fails for every pair of the album list's pictures (read from `pictures`, the shipped assets
// unless given) that are nearly the same.
void expectAllDifferent(const std::string& list, std::string pictureFolder = std::string()) {
    const std::string assets = std::string(HEARTH_BINARY_DIR) + "/assets";
    if (pictureFolder.empty()) pictureFolder = assets;
    eng::Assets::instance().setSearchPaths({assets});
    std::vector<Thumbnail> pictures;
    for (const eng::Value& entry : eng::PropertyList::readArray(list)) {
        Thumbnail t;
        t.number = entry.asInt();
        std::string path = pictureFolder + "/cg/cg_" + std::to_string(t.number) + ".jpg";
        ASSERT_TRUE(thumbnailOf(path, t)) << "cannot read " << path;
        pictures.push_back(std::move(t));
    }
    ASSERT_GE(pictures.size(), 2u) << list << " lists too few pictures";
    double least = 1e9;
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            double d = difference(pictures[i], pictures[j]);
            least = std::min(least, d);
            EXPECT_GE(d, kLeastDifference) << "cg_" << pictures[i].number << " and cg_" << pictures[j].number
                                           << " are nearly the same picture";
        }
    }
    std::printf("%s: %zu pictures, least difference between two %.1f\n", list.c_str(), pictures.size(), least);
}

TEST(PictureVariety, EveryEndingHasItsOwnPicture) { expectAllDifferent("cg_end.plist"); }
TEST(PictureVariety, EveryHolidayIsItsOwnTrip) { expectAllDifferent("cg_holiday.plist"); }

TEST(PictureVariety, EveryEndingDressesAndPosesHerItsOwnWay) {
#ifdef HEARTH_PICTURES_TOOL
    const std::string assets = std::string(HEARTH_BINARY_DIR) + "/assets";
    const std::string out = std::string(HEARTH_BINARY_DIR) + "/tests/ending_figures";
    eng::Assets::instance().setSearchPaths({assets});
    std::string names;
    for (const eng::Value& entry : eng::PropertyList::readArray("cg_end.plist"))
        names += (names.empty() ? "cg/cg_" : ",cg/cg_") + std::to_string(entry.asInt()) + ".jpg";
    ASSERT_FALSE(names.empty()) << "cg_end.plist lists no pictures";
    const std::string command = std::string("\"") + HEARTH_PICTURES_TOOL + "\" --figures-alone --out \"" + out + "\" --data \"" +
                                assets + "\" --only '" + names + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    expectAllDifferent("cg_end.plist", out);
#else
    GTEST_SKIP() << "the pictures tool is not built";
#endif
}

}  // namespace
