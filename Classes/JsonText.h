// The one JSON reader of the game and its tools: JsonCpp with the rules a file asks for, and the
// exception JsonCpp throws past its nesting limit turned into an ordinary error, so that no
// exception leaves it. Depends on JsonCpp.
#pragma once

#include <string>

#include <json/json.h>

namespace JsonText {

enum class Rules {
    Lenient,       // JsonCpp's defaults: comments, trailing commas, anything after the value ignored
    Whole,         // as Lenient, but nothing may follow the value
    WholeUnique,   // as Whole, and no key twice in an object
    Strict,        // JsonCpp's strict mode: no comments, an object or array at the root
};

// Parses the text into root. False when it is not JSON under the rules, with the reader's error
// text in errors ("* Line L, Column C\n  message\n"; line 1 column 1 for a nesting too deep);
// root is then null.
bool read(const std::string& text, Json::Value& root, Rules rules = Rules::Lenient, std::string* errors = nullptr);

}  // namespace JsonText
