// The one JSON reader: what each set of rules takes and refuses, and nesting past JsonCpp's
// limit told as an error rather than thrown.
#include "JsonText.h"

#include <gtest/gtest.h>

namespace {

using JsonText::Rules;

TEST(JsonText, EachRuleTakesAndRefusesItsTexts) {
    struct Case { const char* text; Rules rules; bool ok; };
    // Lenient lets text follow the value, Whole does not, WholeUnique also refuses a repeated
    // name, and Strict refuses a trailing comma and a bare number. Comments still pass under
    // WholeUnique.
    const Case cases[] = {
        {"{\"a\": 1} // note", Rules::Lenient, true},
        {"{\"a\": 1} x", Rules::Lenient, true},
        {"{\"a\": 1} x", Rules::Whole, false},
        {"{\"a\": 1, \"a\": 2}", Rules::Whole, true},
        {"{\"a\": 1, \"a\": 2}", Rules::WholeUnique, false},
        {"{\"a\": 1 /* why */}", Rules::WholeUnique, true},
        {"{\"a\": 1,}", Rules::Whole, true},
        {"{\"a\": 1,}", Rules::Strict, false},
        {"7", Rules::Strict, false},
        {"[7]", Rules::Strict, true},
        {"", Rules::Lenient, false},
    };
    for (const Case& c : cases) {
        Json::Value root;
        std::string errors;
        EXPECT_EQ(JsonText::read(c.text, root, c.rules, &errors), c.ok) << c.text;
        // The error text is filled exactly when reading fails, so callers may test either one.
        EXPECT_EQ(errors.empty(), c.ok) << c.text << ": " << errors;
        if (!c.ok) {
            // A refused text must not leave a half-read value behind.
            EXPECT_TRUE(root.isNull()) << c.text;
        }
    }
}

TEST(JsonText, NestingTooDeepIsAnErrorAtTheStart) {
    // The brackets balance, so only the depth can be at fault.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    Json::Value root;
    std::string errors;
    EXPECT_FALSE(JsonText::read(deep, root, Rules::Whole, &errors));
    // rfind with position 0 tests how the text begins.
    EXPECT_EQ(errors.rfind("* Line 1, Column 1\n", 0), 0u) << errors;
}

}  // namespace
