// The enciphered asset format: RC4 and base64 against published vectors, the reader's line rules,
// pack -> openFile round trips, failures, and where the keys come from (Settings).
#include "CSVParse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Rc4Base64.h"
#include "Settings.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Log.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Two lowercase digits a byte, high half first, so cipher bytes compare with a plain literal and
// control bytes stay readable in failure messages.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The byte must be unsigned: 0xbb gives indexes 11 and 11, "bb", while a signed char would be
    // negative and index before the start of the digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Folders are made first because ofstream does not create them; truncation lets a test write the
// same path case after case.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh asset folder as the only search path, no key variables, settings re-read; all undone after.
class CsvAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = guard_.folder();
        // With a single search path, a file the test has not written cannot be found in some other
        // asset folder.
        eng::Assets::instance().setSearchPaths({folder_.string()});
        // Variables go before the reload, since the reload takes up whatever is set at that
        // moment.
        clearEnvironment();
        Settings::instance().reload();
    }
    // The environment belongs to the whole process, so a variable left set would reach the tests
    // that run later.
    void TearDown() override { clearEnvironment(); }
    static void clearEnvironment() {
        for (const char* name : {"HEARTH_CSV_KEY", "HEARTH_EVENT_KEY", "HEARTH_SHARE_LINK"}) unsetenv(name);
    }
    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    fs::path folder_;
};

TEST(Rc4Base64Test, Rc4MatchesPublishedVectors) {
    struct Case {
        std::string key, plain, cipherHex;
    } cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> cipher = rc4Apply(c.key, c.plain);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(hex(*cipher), c.cipherHex) << c.key;
        EXPECT_EQ(rc4Apply(c.key, *cipher), c.plain) << "RC4 is its own inverse";
    }
    // RC4's key schedule repeats the key's bytes, and an empty key has none; the result is
    // nullopt, not an empty string.
    EXPECT_FALSE(rc4Apply("", "data").has_value());
}

// One left-over byte ends in "==", two end in "=". The last row passes its length because its zero
// byte would otherwise end the literal early.
TEST(Rc4Base64Test, Base64MatchesPublishedVectorsBothWays) {
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base64Encode(c.bytes), c.text);
        EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
    }
}

// Foreign bytes are dropped before symbols are counted in fours, with "=" counting as a symbol.
// "Q=Q=" has the six-bit values 16, 0, 16, 0, which make bytes 40 04 00; its one closing "=" drops
// the last. "Z=9v" does not close with "=", so all three bytes stay.
TEST(Rc4Base64Test, Base64DecodeSkipsForeignBytesAndFailsOnlyOnACountNotAMultipleOfFour) {
    struct Case {
        std::string text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"Zm9v\r\nYmFy\r\n", "foobar"},
        {" Zm9v*Ym\xff" "Fy\n", "foobar"},
        {"Zm\r\r\r8=", "fo"},
        {"Zg==Zm9v", "ffoo"},       // padded groups may follow each other
        {"Zm9vY", std::nullopt},     // five symbols
        {"Zm9", std::nullopt},
        {"Zm9vYg=", std::nullopt},   // seven, "=" counted
        // A "=" inside a group counts as zero bits; how the group ends says how many bytes it gives.
        {"QQ==QUJD", "AABC"},
        {"Q=Q=", std::string("\x40\x04", 2)},
        {"Z=9v", std::string("\x64\x0f\x6f", 3)},
        {"Z===", std::string("\x64", 1)},
        {"====", std::string("\x00", 1)},
        {"\r\n", ""},
    };
    // The optional keeps failure and emptiness apart: a bare line break decodes to an empty
    // string, five symbols to nullopt.
    for (const Case& c : cases) EXPECT_EQ(base64Decode(c.text), c.bytes) << '"' << c.text << '"';
}

TEST(Rc4Base64Test, DecryptInvertsEncryptAndStopsAtZeroByte) {
    const std::string plain = "ID;name\r1;\xe5\x8d\x81\r";  // UTF-8 passes through untouched
    const std::string packed = rc4_base64_encrypt("k3y", plain);
    EXPECT_EQ(rc4_base64_decrypt("k3y", packed), plain);
    EXPECT_NE(rc4_base64_decrypt("other", packed), plain);
    // "QUJD" is a sound group and would add three bytes if reading went on past the zero byte.
    EXPECT_EQ(rc4_base64_decrypt("k3y", packed + std::string(1, '\0') + "QUJD"), plain);
    // Five symbols cannot be decoded, and this function reports that as an empty string, so a
    // caller cannot tell it from an empty text.
    EXPECT_EQ(rc4_base64_decrypt("k3y", "abcde"), "");
    EXPECT_EQ(rc4_base64_encrypt("", plain), "");
}

// Only a carriage return ends a line, and empty pieces are dropped. "a\r\nb\r\n" therefore gives
// "a", "\nb" and "\n": the line feed starts the next line and even counts as a line alone.
TEST(CSVParseTest, SplitLinesAtCarriageReturnsKeepingLineFeeds) {
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\r\r\r", {}},
        {"a;b", {"a;b"}},
        {"a\rb\r", {"a", "b"}},
        {"\r\ra\r\r\rb\r\r", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "\nb", "\n"}},
        {"a\nb\rc", {"a\nb", "c"}},
        {";;\r;", {";;", ";"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVParse::splitLines(c.text), c.lines) << hex(c.text);
}

// Skipping white space lets a first field still carrying a line feed, "\n12", read as 12. Text
// without digits gives 0, just like a real zero, and values beyond int stop at its limits instead
// of wrapping.
TEST(CSVParseTest, LeadingIntSkipsWhiteSpaceAndStopsAtTheFirstNonDigit) {
    struct Case {
        std::string field;
        int value;
    } cases[] = {
        {"12", 12}, {"\n12", 12}, {"\n\n-7x", -7}, {" +3", 3}, {"", 0}, {"abc", 0}, {"-", 0},
        {"4|5", 4}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVParse::leadingInt(c.field), c.value) << hex(c.field);
}

// CR LF counts as one break, so no line feed is left over, while a doubled CR stays doubled;
// dropping empty lines is left to splitLines.
TEST(CSVParseTest, PackTextTurnsLfAndCrLfIntoCr) {
    const std::string packed = CSVParse::packText("a;b\r\nc;d\ne\r\rf\n", "key");
    EXPECT_EQ(rc4_base64_decrypt("key", packed), "a;b\rc;d\re\r\rf\r");
}

TEST_F(CsvAssetTest, PackedFileOpensToItsLines) {
    struct Case {
        std::string plain;
        Lines lines;
    } cases[] = {
        {"ID;name;gold\n1;bread;-10\n2;;5\n", {"ID;name;gold", "1;bread;-10", "2;;5"}},
        {"ID;name\r\n\r\n\r\n1;x\r\n", {"ID;name", "1;x"}},
        {"\n\nID\n", {"ID"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Packed without naming a key, this must match the key openFile takes from Settings, which
        // holds because the fixture cleared the variables. An empty text still opens with true,
        // only without lines.
        writeFile(folder_ / "csv/t.csv", CSVParse::packText(c.plain));
        CSVParse parser;
        EXPECT_TRUE(parser.openFile("csv/t.csv"));
        EXPECT_EQ(parser.lines(), c.lines) << hex(c.plain);
    }
}

TEST_F(CsvAssetTest, LineBreaksInsideTheBase64TextAreIgnored) {
    const std::string packed = CSVParse::packText("ID;title;details;gold\n7;Seven;the seventh task;700\n");
    std::string wrapped;
    // Ten is not a multiple of four, so the first break falls after two symbols of the third
    // group; decoding works only if breaks are dropped before grouping.
    for (size_t i = 0; i < packed.size(); i += 10) wrapped += packed.substr(i, 10) + "\r\n";
    writeFile(folder_ / "csv/wrapped.csv", wrapped);
    CSVParse parser;
    ASSERT_TRUE(parser.openFile("csv/wrapped.csv"));
    EXPECT_EQ(parser.lines(), (Lines{"ID;title;details;gold", "7;Seven;the seventh task;700"}));
}

TEST_F(CsvAssetTest, MissingOrUndecodableFileGivesFalseNoLinesAndOneLogLine) {
    writeFile(folder_ / "csv/good.csv", CSVParse::packText("ID\n1\n"));
    writeFile(folder_ / "csv/bad.csv", "Zm9vY");
    // Good base64, but enciphered under another key: it deciphers to noise, not text.
    writeFile(folder_ / "csv/other_key.csv", CSVParse::packText("ID;name;goldChange\n1;bread;-10\n", "another key"));
    for (const std::string path : {"csv/missing.csv", "csv/bad.csv", "csv/other_key.csv"}) {
        CSVParse parser;
        // The parser first holds good lines, so a failed open that left the old ones in place
        // would show up below.
        ASSERT_TRUE(parser.openFile("csv/good.csv"));
        ASSERT_FALSE(parser.lines().empty());
        // Capturing starts after the good open, so the count covers the failing one alone.
        eng::LogCapture capture;
        EXPECT_FALSE(parser.openFile(path));
        EXPECT_TRUE(parser.lines().empty()) << path;
        ASSERT_EQ(capture.lines().size(), 1u) << path;
        EXPECT_NE(capture.lines()[0].find(path), std::string::npos) << capture.lines()[0];
        EXPECT_EQ(capture.levels()[0], eng::LogLevel::Warning) << path;
    }
}

// Tab, CR and LF are the control bytes accepted here. The bad samples include a sequence cut short
// and a continuation byte with no lead; this check is what turns noise from a wrong key into a
// failed open.
TEST(CSVParseTest, TextIsUtf8WithoutControlBytes) {
    EXPECT_TRUE(CSVParse::isText("ID;name\r1;\xe5\x8d\x81\tx\n"));
    EXPECT_TRUE(CSVParse::isText(""));
    for (const std::string& bad : {std::string("a\x01" "b"), std::string("a\0b", 3), std::string("\x7f"),
                                   std::string("\xe5\x8d"), std::string("\xff"), std::string("\x80" "a")}) {
        EXPECT_FALSE(CSVParse::isText(bad)) << hex(bad);
    }
}

TEST_F(CsvAssetTest, SettingsPrecedenceIsDefaultThenFileThenEnvironment) {
    struct Key {
        const char* jsonKey;
        const char* envName;
        const std::string& (Settings::*read)();
        const char* builtIn;
    } keys[] = {
        {"csvKey", "HEARTH_CSV_KEY", &Settings::csvKey, "Qw3tRz8KpLm2Xv5B"},
        {"eventKey", "HEARTH_EVENT_KEY", &Settings::eventKey, "4e19f7a0c2d85b36e1a9074fd2c6b85e"},
        {"shareLink", "HEARTH_SHARE_LINK", &Settings::shareLink, "https://www.example.com/hearth"},
    };
    struct Case {
        bool inFile, inEnvironment;
        const char* winner;  // "default", "file" or "env"
    } cases[] = {
        {false, false, "default"}, {true, false, "file"}, {false, true, "env"}, {true, true, "env"},
    };
    for (const Key& key : keys) {
        for (const Case& c : cases) {
            // All rounds share one folder and one process, so the file and variables of the
            // previous round must go first.
            fs::remove(folder_ / "settings.json");
            clearEnvironment();
            if (c.inFile) writeFile(folder_ / "settings.json", std::string("{\"") + key.jsonKey + "\": \"from-file\"}");
            if (c.inEnvironment) setenv(key.envName, "from-env", 1);
            // Reload comes once both sources are in place; with both present, "from-env" must win
            // over "from-file".
            Settings::instance().reload();
            std::string expected = std::string(c.winner) == "default" ? key.builtIn
                                   : std::string(c.winner) == "file"  ? "from-file"
                                                                      : "from-env";
            EXPECT_EQ((Settings::instance().*key.read)(), expected) << key.jsonKey << " " << c.winner;
        }
    }
}

TEST_F(CsvAssetTest, SettingsFileFollowsTheAssetFolderInUse) {
    const fs::path other = folder_ / "other";
    writeFile(other / "settings.json", "{\"eventKey\": \"other-folder\"}");
    // Reading once under the first folder makes sure a value is already in use before the path
    // changes.
    EXPECT_EQ(Settings::instance().eventKey(), Settings::kDefaultEventKey);
    eng::Assets::instance().setSearchPaths({other.string()});
    // No reload is called here: changing the search path alone must bring in the new folder's
    // file.
    EXPECT_EQ(Settings::instance().eventKey(), "other-folder");
}

// Broken JSON or a top level that is no object loses the whole file, but a number or empty string
// loses only its own key: the shareLink beside it still counts.
TEST_F(CsvAssetTest, BadSettingsAreIgnoredWithALogLine) {
    struct Case {
        std::string json;
        std::string csvKey, shareLink;
    } cases[] = {
        {"{ not json", Settings::kDefaultCsvKey, Settings::kDefaultShareLink},
        {"[\"csvKey\"]", Settings::kDefaultCsvKey, Settings::kDefaultShareLink},
        {"{\"csvKey\": 12, \"shareLink\": \"https://a.example.org/\"}", Settings::kDefaultCsvKey,
         "https://a.example.org/"},
        {"{\"csvKey\": \"\", \"shareLink\": \"https://a.example.org/\"}", Settings::kDefaultCsvKey,
         "https://a.example.org/"},
    };
    for (const Case& c : cases) {
        writeFile(folder_ / "settings.json", c.json);
        // The capture must exist before the reload, which is what logs the complaint.
        eng::LogCapture capture;
        Settings::instance().reload();
        EXPECT_EQ(Settings::instance().csvKey(), c.csvKey) << c.json;
        EXPECT_EQ(Settings::instance().shareLink(), c.shareLink) << c.json;
        EXPECT_EQ(Settings::instance().eventKey(), Settings::kDefaultEventKey) << c.json;
        ASSERT_EQ(capture.lines().size(), 1u) << c.json;
        EXPECT_NE(capture.lines()[0].find("settings.json"), std::string::npos);
    }
    // An empty variable does not clear a key.
    fs::remove(folder_ / "settings.json");
    // With the file removed too, the built-in key is the only value left to fall back on.
    setenv("HEARTH_CSV_KEY", "", 1);
    Settings::instance().reload();
    EXPECT_EQ(Settings::instance().csvKey(), Settings::kDefaultCsvKey);
}

TEST_F(CsvAssetTest, ReaderUsesTheCsvKeySetting) {
    writeFile(folder_ / "csv/t.csv", CSVParse::packText("ID;name\n3;rose\n", "my-own-key"));
    CSVParse parser;
    // The file is sound and differs only in its key, so the refusal comes from the deciphered
    // bytes not being text.
    EXPECT_FALSE(parser.openFile("csv/t.csv")) << "the built-in key must not read it";
    EXPECT_TRUE(parser.lines().empty());
    setenv("HEARTH_CSV_KEY", "my-own-key", 1);
    // The same file and the same parser now succeed, so a failed open leaves the parser usable and
    // the key is not fixed when it is constructed.
    Settings::instance().reload();
    ASSERT_TRUE(parser.openFile("csv/t.csv"));
    EXPECT_EQ(parser.lines(), (Lines{"ID;name", "3;rose"}));
}

}  // namespace
