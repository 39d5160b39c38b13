// Formatting into a string: the whole text whatever its length, past the stack buffer too.
#include "eng/TextFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextFormat, WritesTheWholeTextShortOrLong) {
    EXPECT_EQ(eng::format("att%d_%d.png", 12, 1), "att12_1.png");
    EXPECT_EQ(eng::format("%.1f", 146.25), "146.2");
    EXPECT_EQ(eng::format("%s", ""), "");
    const std::string longName(3000, 'x');
    const std::string text = eng::format("[%s] %d", longName.c_str(), 7);
    EXPECT_EQ(text.size(), 3000u + 4u);
    EXPECT_EQ(text, "[" + longName + "] 7");
    // "%f" of the largest double is over 300 characters.
    EXPECT_EQ(eng::format("%f", 1.7976931348623157e308).size(), 316u);
}

}  // namespace
