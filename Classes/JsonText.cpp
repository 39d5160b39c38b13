// JsonText: one JsonCpp reader a set of rules, built on first use and kept.
#include "JsonText.h"

#include <exception>
#include <memory>

namespace JsonText {

namespace {

std::unique_ptr<Json::CharReader> newReader(Rules rules) {
    Json::CharReaderBuilder builder;
    if (rules == Rules::Strict) {
        Json::CharReaderBuilder::strictMode(&builder.settings_);
    } else {
        // Both settings are written for all three remaining rule sets, so WholeUnique also gets
        // failIfExtra, as it is not Lenient.
        builder["failIfExtra"] = rules != Rules::Lenient;
        builder["rejectDupKeys"] = rules == Rules::WholeUnique;
    }
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

Json::CharReader& reader(Rules rules) {
    // The order must follow the enumerators of Rules, because the enum's value is used below as
    // the index. All four readers are built at the first call.
    static const std::unique_ptr<Json::CharReader> readers[] = {
        newReader(Rules::Lenient), newReader(Rules::Whole), newReader(Rules::WholeUnique), newReader(Rules::Strict)};
    return *readers[static_cast<int>(rules)];
}

}  // namespace

bool read(const std::string& text, Json::Value& root, Rules rules, std::string* errors) {
    std::string why;
    bool parsed = false;
    try {
        parsed = reader(rules).parse(text.data(), text.data() + text.size(), &root, &why);
    } catch (const std::exception& e) {
        why = std::string("* Line 1, Column 1\n  ") + e.what() + "\n";
    }
    // A parse that fails or throws part way may leave values in root, so they are cleared here for
    // both cases.
    if (!parsed) root = Json::Value();
    if (errors) *errors = why;
    return parsed;
}

}  // namespace JsonText
