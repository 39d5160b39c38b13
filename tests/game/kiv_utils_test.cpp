// KivUtils: splitting with empty pieces kept, replacing, string arrays and the integer sort.
#include "KivUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "eng/Log.h"
#include "eng/Random.h"

namespace {

using Texts = std::vector<std::string>;

// Integers from data never throw: a damaged field reads as the nearest int or is refused whole.
TEST(KivUtilsTest, IntegersFromDataAreClampedOrRefusedNeverThrown) {
    // The two readers differ on purpose: intOf takes the leading number and clamps it, so "12;x"
    // gives 12, while readInt accepts the text only if all of it is a number within range. The
    // lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    struct Case {
        std::string text;
        int leading;      // intOf
        bool whole;       // readInt accepts it
        int wholeValue;   // what readInt gives when it does
    } cases[] = {
        {"12", 12, true, 12},
        {"  -7 ", -7, true, -7},
        {"+3", 3, true, 3},
        {"\n42", 42, true, 42},
        {"12;x", 12, false, 0},
        {"", 0, false, 0},
        {"-", 0, false, 0},
        {"abc", 0, false, 0},
        {"2147483647", 2147483647, true, 2147483647},
        {"-2147483648", -2147483647 - 1, true, -2147483647 - 1},
        {"2147483648", 2147483647, false, 0},
        {"99999999999999999999999", 2147483647, false, 0},
        {"-99999999999999999999999", -2147483647 - 1, false, 0},
        {"9999999999", 2147483647, false, 0},
        {"1e3", 1, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KivUtils::intOf(c.text), c.leading) << '"' << c.text << '"';
        // No accepted case expects -5, so finding it afterwards shows that a refusal leaves the
        // caller's variable alone.
        int value = -5;
        EXPECT_EQ(KivUtils::readInt(c.text, value), c.whole) << '"' << c.text << '"';
        EXPECT_EQ(value, c.whole ? c.wholeValue : -5) << '"' << c.text << '"';
    }
}

// The long long readers under intOf and readInt: the same texts read the same way, saturated at
// the long long range instead of the int range.
TEST(KivUtilsTest, LongIntegersReadAsTheIntReadersDo) {
    // One difference from the int readers: a number beyond the long long range is accepted whole
    // and saturated, where readInt refuses one beyond the int range. "9999999999" fits here and
    // comes back unchanged.
    struct Case { std::string text; long long leading; bool whole; long long wholeValue; } cases[] = {
        {"1e3", 1, false, 0},
        {" 12", 12, true, 12},
        {"-0", 0, true, 0},
        {"+3 ", 3, true, 3},
        {"3.7", 3, false, 0},
        {"9999999999", 9999999999LL, true, 9999999999LL},
        {"-99999999999999999999999", LLONG_MIN, true, LLONG_MIN},
        {"", 0, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KivUtils::leadingInteger(c.text), c.leading) << '"' << c.text << '"';
        long long value = -5;
        EXPECT_EQ(KivUtils::readInteger(c.text, value), c.whole) << '"' << c.text << '"';
        EXPECT_EQ(value, c.whole ? c.wholeValue : -5) << '"' << c.text << '"';
    }
}

TEST(KivUtilsTest, PrintableTextDropsControlCharactersAndBrokenUtf8) {
    // Only the control character itself goes, so the escape sequence keeps its "[2J". Malformed
    // UTF-8 (cut short, overlong, a surrogate, past U+10FFFF) is dropped with all its bytes. The
    // text with a zero byte gives its length of 8, as a plain literal would end at that byte.
    const std::pair<std::string, std::string> cases[] = {
        {"Emma", "Emma"},
        {"王小明 Émilie", "王小明 Émilie"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // printable, if no font draws it
        {"a\x1b[2Jb", "a[2Jb"},
        {"tab\there\r\n", "tabhere"},
        {"del\x7F c1\xC2\x9B", "del c1"},
        {"cut\xE7\x8E", "cut"},
        {"overlong\xC0\xAF\xE0\x80\xAF", "overlong"},
        {"surrogate\xED\xB2\x80", "surrogate"},
        {"beyond\xF4\x90\x80\x80", "beyond"},
        {std::string("nul\0byte", 8), "nulbyte"},
    };
    for (const auto& [text, printable] : cases) EXPECT_EQ(KivUtils::printableText(text), printable) << text;
}

TEST(KivUtilsTest, SplitKeepsEveryPieceInPlace) {
    // A text with n separators gives n + 1 pieces, so even "" gives one empty piece and ";;" gives
    // three. Fields read by position depend on this.
    struct Case {
        std::string text, separator;
        Texts pieces;
    } cases[] = {
        {"", ";", {""}},
        {"abc", ";", {"abc"}},
        {"a;", ";", {"a", ""}},
        {";a", ";", {"", "a"}},
        {"a;;b", ";", {"a", "", "b"}},
        {";;", ";", {"", "", ""}},
        {"12|30", "|", {"12", "30"}},
        {"1|2|3", "|", {"1", "2", "3"}},
        {"x::y::", "::", {"x", "y", ""}},
        {"a:::b", "::", {"a", ":b"}},  // occurrences do not overlap
        {"id;name;;gold;", ";", {"id", "name", "", "gold", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KivUtils::split(c.text, c.separator), c.pieces) << '"' << c.text << '"';
    }
}

TEST(KivUtilsTest, SplitByEmptySeparatorKeepsTextWholeAndLogs) {
    eng::LogCapture capture;
    // An empty separator would match everywhere without moving forward, so it has to be handled
    // apart.
    EXPECT_EQ(KivUtils::split("a;b", ""), Texts{"a;b"});
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(KivUtilsTest, ReplaceEveryOccurrenceLeftToRight) {
    // Mind the order of arguments: the replacement comes before the pattern. An empty pattern
    // leaves the text as it is.
    struct Case {
        std::string text, replacement, pattern, expected;
    } cases[] = {
        {"$girlname, come here, $girlname!", "Mia", "$girlname", "Mia, come here, Mia!"},
        {"no pattern here", "Mia", "$girlname", "no pattern here"},
        {"", "Mia", "$girlname", ""},
        {"aaaa", "b", "aa", "bb"},
        {"aaa", "b", "aa", "ba"},                  // non-overlapping, text after the last kept
        {"$myname$myname", "$myname", "$myname", "$myname$myname"},  // no rescan of the replacement
        {"x$myname", "", "$myname", "x"},
        {"abc", "zz", "", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KivUtils::m_replace(c.text, c.replacement, c.pattern), c.expected) << c.text;
    }
}

TEST(KivUtilsTest, ContainsStringComparesWholeTexts) {
    // A match needs the complete element: "61" is not found in "619", nor in "61 " with its
    // trailing space.
    struct Case {
        Texts array;
        std::string text;
        bool expected;
    } cases[] = {
        {{"619", "6"}, "61", false},
        {{"619", "61"}, "61", true},
        {{}, "61", false},
        {{""}, "", true},
        {{"61 "}, "61", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KivUtils::containsString(c.array, c.text), c.expected) << c.text;
        // The same cases run again on an array of values, whose strings must compare just like
        // plain ones.
        const eng::Value::Array values(c.array.begin(), c.array.end());
        EXPECT_EQ(KivUtils::containsString(values, c.text), c.expected) << c.text;
    }
    // Numbers in a value array are not string objects and never match.
    EXPECT_FALSE(KivUtils::containsString(eng::Value::Array{eng::Value(61)}, "61"));
}

TEST(KivUtilsTest, RemoveStringRemovesEveryEqualElement) {
    struct Case {
        Texts array;
        std::string text;
        Texts expected;
    } cases[] = {
        {{"x", "x", "y"}, "x", {"y"}},
        {{"x", "y", "x", "x"}, "x", {"y"}},
        {{"y", "xy"}, "x", {"y", "xy"}},
        {{}, "x", {}},
    };
    for (const Case& c : cases) {
        // Removal works in place, so each overload gets its own copy and the case stays whole for
        // the next one. Runs of equal neighbours are in the table because an erasing loop that
        // steps on too far skips the second.
        Texts texts = c.array;
        KivUtils::removeStringFromArray(&texts, c.text);
        EXPECT_EQ(texts, c.expected);

        eng::Value::Array values(c.array.begin(), c.array.end());
        KivUtils::removeStringFromArray(&values, c.text);
        EXPECT_EQ(values, eng::Value::Array(c.expected.begin(), c.expected.end()));
    }
    // The casts pick the overload, as a bare nullptr would fit both. A null array must be left
    // alone.
    KivUtils::removeStringFromArray(static_cast<Texts*>(nullptr), "x");
    KivUtils::removeStringFromArray(static_cast<eng::Value::Array*>(nullptr), "x");
}

TEST(KivUtilsTest, ArrayWithObjectsStopsAtNullAndLogsEachElement) {
    // Only nullptr ends the list; the empty text in the middle is an element like any other.
    EXPECT_EQ(KivUtils::arrayWithObjects("a", "", "c", nullptr), (Texts{"a", "", "c"}));
    // The first argument can be the end already, and whatever follows it is not read.
    EXPECT_EQ(KivUtils::arrayWithObjects(nullptr, nullptr), Texts{});

    eng::LogCapture capture;
    KivUtils::logStringOfArray({"first", "second"});
    EXPECT_EQ(capture.lines(), (Texts{"first", "second"}));
}

TEST(KivUtilsTest, QuickSortOrdersAscending) {
    // A fixed seed makes any random choice in the sort the same on every run, so a failure can be
    // repeated.
    eng::Random::instance().seed(7);
    std::vector<std::vector<int>> cases = {
        {},
        {5},
        {2, 1},
        {3, 3, 3, 3},
        {5, -1, 3, -1, 0, 5, 2147483647, -2147483647 - 1},
        {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
    };
    std::vector<int> large;  // long runs of equal values and a reversed tail
    // Only seven different values in 3000, each 428 or 429 times. Many equal keys and reversed
    // runs are the inputs on which a simple quicksort falls into quadratic time or deep recursion.
    for (int i = 0; i < 3000; ++i) large.push_back(i % 7);
    for (int i = 2000; i > 0; --i) large.push_back(i);
    cases.push_back(large);

    for (const std::vector<int>& c : cases) {
        std::vector<int> sorted = c;
        KivUtils::quickSort(sorted);
        // The standard sort of the same input is the yardstick, so lost or doubled values are
        // caught as well as wrong order.
        std::vector<int> expected = c;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
    }
}

}  // namespace
