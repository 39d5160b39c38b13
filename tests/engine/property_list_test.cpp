// Property lists, Values and ordered dictionaries: file order, nested types, conversions,
// malformed input and writing back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Dictionary.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/Value.h"

using namespace eng;

namespace {

struct PropertyListTest : ::testing::Test {
    // The relative file names in these tests are looked up in this folder. A test that needs files
    // it can change points the search path elsewhere.
    void SetUp() override { Assets::instance().setSearchPaths({HEARTH_SPRITE_DATA}); }
    testsupport::TestGuard guard_;
};

// The text put before the body is 60 bytes long: 38 for the XML declaration, 1 for the line break
// and 21 for the plist tag. The offsets expected in the malformed cases count from the start of
// that.
std::string wrapped(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

}  // namespace

TEST_F(PropertyListTest, KeepsFileOrderAndNestedTypes) {
    LogCapture capture;
    Dictionary d = PropertyList::readDictionary("nested.plist");
    // A well-formed file must be read without a single log line, since the failure tests take a
    // line as the sign of a fault.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"zebra", "apple", "mango", "banana", "cherry", "list", "when",
                                                  "blob", "spaces", "markup", "empty"}));
    EXPECT_EQ(d.get("zebra"), Value("last letter first"));
    EXPECT_TRUE(d.get("apple").isInteger());
    EXPECT_EQ(d.get("apple").asInt(), -42);
    EXPECT_TRUE(d.get("mango").isReal());
    EXPECT_EQ(d.get("mango").asDouble(), -2.5);
    EXPECT_EQ(d.get("banana"), Value(true));
    EXPECT_EQ(d.get("cherry"), Value(false));
    const Value::Array& list = d.get("list").asArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], Value("12"));
    // This number is 2^53 + 1, the first integer a double cannot hold. Parsing it through a real
    // would give a value one lower.
    EXPECT_EQ(list[1].asInt64(), 9007199254740993LL) << "integers keep all 64 bits";
    const Value::Array& inner = list[2].asDictionary().get("inner").asArray();
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0], Value(1));
    EXPECT_TRUE(inner[1].isArray());
    EXPECT_TRUE(inner[1].asArray().empty());
    EXPECT_EQ(d.get("when"), Value("2046-04-01T00:00:00Z"));
    EXPECT_EQ(d.get("blob"), Value("aGVhcnRo"));
    // Text made only of blanks is a value of its own and must not be trimmed away.
    EXPECT_EQ(d.get("spaces"), Value("  "));
    EXPECT_EQ(d.get("markup"), Value("a < b & \"c\""));
    EXPECT_EQ(d.get("empty"), Value(""));
    // A missing key gives a null Value, while the key above is present with an empty string.
    // Callers can tell the two apart.
    EXPECT_TRUE(d.get("absent").isNull());
}

TEST_F(PropertyListTest, WritesBackWhatItReads) {
    Dictionary original = PropertyList::readDictionary("nested.plist");
    // The smallest 64-bit integer has no positive counterpart, so a parser that reads the digits
    // first and negates afterwards would overflow on it.
    original.set("huge", Value(static_cast<int64_t>(LLONG_MIN)));
    // 0.1 has no exact binary form, so the writer must print enough digits for the same double to
    // come back.
    original.set("tenth", Value(0.1));
    Dictionary again = PropertyList::parseDictionary(PropertyList::toXml(original));
    EXPECT_EQ(again, original);

    std::string path = guard_.path("roundtrip.plist");
    ASSERT_TRUE(PropertyList::writeFile(original, path));
    EXPECT_EQ(PropertyList::readDictionary(path), original);

    LogCapture capture;
    EXPECT_FALSE(PropertyList::writeFile(original, "/no/such/folder/out.plist"));
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"cannot write property list /no/such/folder/out.plist"});
}

TEST_F(PropertyListTest, EveryTruncatedCopyIsMalformed) {
    const std::string text = Assets::instance().read("nested.plist").value_or("");
    // The 8 is the length of the closing tag, so `end` is just past it. If the tag were not found,
    // npos + 8 would wrap round to 7, which the next check rejects.
    const size_t end = text.rfind("</plist>") + 8;
    ASSERT_GT(end, 8u);
    // Every cut from the empty text up to one byte short of the closing tag's end must fail as a
    // whole: no half-filled dictionary, and one log line rather than one per open element.
    for (size_t n = 0; n < end; ++n) {
        LogCapture capture;
        EXPECT_TRUE(PropertyList::parseDictionary(text.substr(0, n), "cut.plist").empty()) << n;
        ASSERT_EQ(capture.lines().size(), 1u) << "cut to " << n << " bytes";
    }
    // Cutting right after the closing tag gives a complete list again, with the same eleven keys.
    EXPECT_EQ(PropertyList::parseDictionary(text.substr(0, end)).size(), 11u);
}

TEST_F(PropertyListTest, ReadsArraysAndRejectsTheWrongRoot) {
    EXPECT_EQ(PropertyList::readArray("list.plist"), (Value::Array{Value("3"), Value("17"), Value("5")}));
    // asStrings converts each element by itself: the integer becomes its digits, and the
    // dictionary, which has no text form, becomes an empty string instead of being left out.
    EXPECT_EQ(PropertyList::read("nested.plist").asDictionary().get("list").asStrings(),
              (std::vector<std::string>{"12", "9007199254740993", ""}));
    {
        LogCapture capture;
        // The file itself is well formed and only its root has the wrong type. That is still
        // reported, with the file's name, and gives an empty result.
        EXPECT_TRUE(PropertyList::readArray("nested.plist").empty());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("nested.plist"));
    }
    {
        LogCapture capture;
        EXPECT_TRUE(PropertyList::readDictionary("list.plist").empty());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("list.plist"));
    }
}

TEST_F(PropertyListTest, MissingOrMalformedFileGivesEmptyAndOneLine) {
    {
        LogCapture capture;
        EXPECT_TRUE(PropertyList::readDictionary("malformed.plist").empty());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find("malformed.plist"), std::string::npos);
        // A parse fault reports where in the text it lies. The missing file below is checked for
        // its name only.
        EXPECT_NE(capture.lines()[0].find("offset"), std::string::npos);
    }
    {
        LogCapture capture;
        EXPECT_TRUE(PropertyList::readDictionary("no_such.plist").empty());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("no_such.plist"));
    }
}

TEST_F(PropertyListTest, MalformedTextCases) {
    struct Case {
        const char* what;
        std::string text;
        // Null means that the line only has to mention some offset.
        const char* offsetText;  // where the fault is
    };
    // Offsets point at the element's name, not its bracket. In the first case the closing dict tag
    // starts 27 bytes into the body, so its name is at 60 + 27 + 2 = 89. In the third, the lone
    // key tag starts at 36, so its name is at 60 + 36 + 1 = 97.
    const Case cases[] = {
        {"unclosed element", wrapped("<dict><key>a</key><string>x</dict>"), "offset 89"},  // at </dict>
        {"not xml at all", "just some words", nullptr},
        {"key without value", wrapped("<dict><key>a</key><string>x</string><key>b</key></dict>"), "offset 97"},  // the name of the lone <key>
        {"two keys in a row", wrapped("<dict><key>a</key><key>b</key><true/></dict>"), nullptr},
        {"unknown element", wrapped("<dict><key>a</key><number>3</number></dict>"), nullptr},
        {"bad integer", wrapped("<array><integer>12x</integer></array>"), nullptr},
        {"bad real", wrapped("<array><real></real></array>"), nullptr},
        {"value where a key belongs", wrapped("<dict><string>a</string></dict>"), nullptr},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        Dictionary d = PropertyList::parseDictionary(c.text, "case.plist");
        EXPECT_TRUE(d.empty()) << c.what;
        ASSERT_EQ(capture.lines().size(), 1u) << c.what;
        EXPECT_TRUE(capture.contains("case.plist")) << c.what;
        EXPECT_TRUE(capture.contains(c.offsetText ? c.offsetText : "offset")) << c.what << ": " << capture.lines()[0];
    }
}

TEST_F(PropertyListTest, ParsedFilesAreKeptUntilTheyChangeOrArePurged) {
    const std::string folder = guard_.folder().string();
    Assets::instance().setSearchPaths({folder});
    // The cache outlives a single test, so it is emptied here to make the counts below start from
    // zero.
    PropertyList::purgeCache();
    auto write = [&](const std::string& body) {
        // Written beside and renamed, as the build writes assets: a new file, whatever its size.
        std::ofstream(folder + "/list.plist.part") << wrapped(body);
        // The unnamed stream is destroyed at the end of its statement, so the text is flushed and
        // the file closed before the rename puts it in place.
        std::filesystem::rename(folder + "/list.plist.part", folder + "/list.plist");
    };
    write("<dict><key>a</key><string>1</string></dict>");
    EXPECT_EQ(PropertyList::readDictionary("list.plist").get("a"), Value("1"));
    EXPECT_EQ(PropertyList::cachedFiles(), 1u);
    // The same file again comes from memory; readArray and read share it.
    EXPECT_EQ(PropertyList::read("list.plist").asDictionary().get("a"), Value("1"));
    // The root is a dictionary, so the array is empty, but asking for the wrong type neither drops
    // the cached file nor adds a second entry.
    EXPECT_TRUE(PropertyList::readArray("list.plist").empty());
    EXPECT_EQ(PropertyList::cachedFiles(), 1u);
    // A changed file is read again at once, even at the same size.
    write("<dict><key>a</key><string>2</string></dict>");
    EXPECT_EQ(PropertyList::readDictionary("list.plist").get("a"), Value("2"));
    PropertyList::purgeCache();
    EXPECT_EQ(PropertyList::cachedFiles(), 0u);
    EXPECT_EQ(PropertyList::readDictionary("list.plist").get("a"), Value("2"));

    // Purging what is unused keeps a list read in the last eight purges: a screen reads again what
    // the screens before it read.
    std::ofstream(folder + "/other.plist") << wrapped("<dict><key>b</key><string>3</string></dict>");
    // The result is ignored: this call only puts the file in the cache, and it is not read again.
    PropertyList::readDictionary("other.plist");
    EXPECT_EQ(PropertyList::cachedFiles(), 2u);
    // The other list goes unread through all eight purges and is still kept; the ninth drops it.
    // The first list is read after each purge, so at the ninth it has missed just one.
    for (int purge = 0; purge < 8; ++purge) {
        PropertyList::purgeUnused();
        EXPECT_EQ(PropertyList::readDictionary("list.plist").get("a"), Value("2"));
    }
    EXPECT_EQ(PropertyList::cachedFiles(), 2u);
    PropertyList::purgeUnused();
    EXPECT_EQ(PropertyList::cachedFiles(), 1u) << "other.plist was not read in eight purges";
    // The first list was last read after the eighth purge above, so it lasts through eight more,
    // one of which has already run. The eighth round of this loop drops it and the ninth is one to
    // spare.
    for (int purge = 0; purge < 9; ++purge) PropertyList::purgeUnused();
    EXPECT_EQ(PropertyList::cachedFiles(), 0u);
}

TEST(ValueTest, Conversions) {
    struct Case {
        Value v;
        int64_t asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Reals and numeric strings are cut towards zero, so -3.7 gives -3. A string may start with a
    // blank or use an exponent. Truth does not follow the integer: -0.5 is true though it converts
    // to 0, and so is YES. Arrays, dictionaries and null give 0, false and an empty string.
    const Case cases[] = {
        {Value("12"), 12, 12, true, "12"},
        {Value(" -7"), -7, -7, true, " -7"},
        {Value("3.7"), 3, 3.7, true, "3.7"},
        {Value("-3.7"), -3, -3.7, true, "-3.7"},
        {Value("1e3"), 1000, 1000, true, "1e3"},
        {Value("abc"), 0, 0, false, "abc"},
        {Value("YES"), 0, 0, true, "YES"},
        {Value("0"), 0, 0, false, "0"},
        {Value(""), 0, 0, false, ""},
        {Value(3.7), 3, 3.7, true, "3.7"},
        {Value(-3.7), -3, -3.7, true, "-3.7"},
        {Value(0.1), 0, 0.1, true, "0.1"},
        {Value(-0.5), 0, -0.5, true, "-0.5"},
        {Value(42), 42, 42, true, "42"},
        {Value(-42), -42, -42, true, "-42"},
        {Value(0), 0, 0, false, "0"},
        {Value(true), 1, 1, true, "true"},
        {Value(false), 0, 0, false, "false"},
        {Value(), 0, 0, false, ""},
        {Value(Value::Array{Value(1)}), 0, 0, false, ""},
        {Value(Dictionary{{"a", Value(1)}}), 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString + " as " + Value::typeName(c.v.type()));
        EXPECT_EQ(c.v.asInt64(), c.asInt);
        EXPECT_EQ(c.v.asDouble(), c.asDouble);
        EXPECT_EQ(c.v.asBool(), c.asBool);
        EXPECT_EQ(c.v.asString(), c.asString);
    }
    // Values too large for an int stop at the limit. Simply keeping the low 32 bits of 2^40 would
    // give 0.
    EXPECT_EQ(Value(static_cast<int64_t>(1) << 40).asInt(), INT_MAX);
    EXPECT_EQ(Value("-99999999999").asInt(), INT_MIN);
    // Asking for the wrong container type gives an empty one, so a caller can loop over the result
    // without checking the type first.
    EXPECT_TRUE(Value("x").asArray().empty());
    EXPECT_TRUE(Value(3).asDictionary().empty());
    EXPECT_NE(Value(1), Value(1.0)) << "an integer is not a real";
}

TEST(DictionaryTest, OrderSurvivesReplaceAndErase) {
    Dictionary d;
    d.set("c", Value(1));
    d.set("a", Value(2));
    d.set("b", Value(3));
    // Setting a key that exists changes its value in place and keeps its position, so a stays
    // second.
    d.set("a", Value("replaced"));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(d.get("a"), Value("replaced"));

    EXPECT_TRUE(d.erase("c"));
    EXPECT_FALSE(d.erase("c"));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"a", "b"}));
    // The index must follow the entries that moved up.
    ASSERT_NE(d.find("b"), nullptr);
    EXPECT_EQ(*d.find("b"), Value(3));
    // With c gone, b has moved from position 2 to 1. Setting it must find that entry and replace
    // it, while the new key d goes to the end.
    d.set("b", Value(4));
    d.set("d", Value(5));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(d.get("b"), Value(4));
    EXPECT_FALSE(d.contains("c"));

    std::vector<std::string> walked;
    for (const auto& e : d) walked.push_back(e.first);
    EXPECT_EQ(walked, d.keys());
}

TEST(DictionaryTest, CopiesAreDeepAndSelfAssignmentIsSafe) {
    Dictionary inner{{"x", Value(1)}};
    Value original(Dictionary{{"inner", Value(inner)}, {"list", Value(Value::Array{Value("a")})}});
    Value copy = original;
    // The change goes in through the copy two levels down, so a copy that shared its inner
    // dictionary or array would show it in the original.
    copy.dictionaryOrNull()->find("inner")->dictionaryOrNull()->set("x", Value(2));
    copy.dictionaryOrNull()->find("list")->arrayOrNull()->push_back(Value("b"));
    EXPECT_EQ(original.asDictionary().get("inner").asDictionary().get("x"), Value(1));
    EXPECT_EQ(original.asDictionary().get("list").asArray().size(), 1u);

    // Assigning a value its own child must not read freed memory.
    Value nested(Value::Array{Value(Value::Array{Value(7)})});
    // The source lives inside the target, so the assignment must get hold of the new contents
    // before it lets go of the old array.
    nested = nested.asArray()[0];
    EXPECT_EQ(nested, Value(Value::Array{Value(7)}));
    Value holder(Dictionary{{"k", Value("v")}});
    // The same rule holds when moving: the string has to be taken out before the dictionary that
    // owns it is destroyed.
    holder = std::move(*holder.dictionaryOrNull()->find("k"));
    EXPECT_EQ(holder, Value("v"));
}
