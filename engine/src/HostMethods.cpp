// HostMethods: signature parsing, argument checks, and the choice between the Java VM and the
// native table.
#include "eng/HostMethods.h"

#include <algorithm>
#include <utility>

#include "eng/JniHost.h"
#include "eng/Log.h"

namespace eng {

namespace {

// Finds static host methods by class, name and JNI-style signature, and calls them with checked
// values. A lookup parses the signature, picks a backend by class, and wraps the Java method or
// the registered native function in a HostMethod. Calling that object checks the arguments against
// the signature before the function runs and the answer after it, so a mismatch ends in a log line
// and a default value. Native functions live in one list that the add, remove and find methods
// share.
const char* typeName(HostType type) {
    switch (type) {
        case HostType::Void: return "V";
        case HostType::Boolean: return "Z";
        case HostType::Int: return "I";
        case HostType::Long: return "J";
        case HostType::String: return "Ljava/lang/String;";
    }
    return "?";
}

// Reads one type at `pos` (advancing it); nullopt for a type the bridge does not carry.
std::optional<HostType> readType(const std::string& text, size_t& pos, bool allowVoid) {
    if (pos >= text.size()) return std::nullopt;
    char c = text[pos++];
    switch (c) {
        case 'Z': return HostType::Boolean;
        case 'I': return HostType::Int;
        case 'J': return HostType::Long;
        case 'V':
            // V is accepted only where the caller allows it: parse passes false for arguments and
            // true for the result.
            if (allowVoid) return HostType::Void;
            return std::nullopt;
        case 'L': {
            static const std::string kString = "java/lang/String;";
            // The L is already consumed, so pos is at most the length of the text, and a name cut
            // short simply compares unequal. String is the one class accepted.
            if (text.compare(pos, kString.size(), kString) != 0) return std::nullopt;
            pos += kString.size();
            return HostType::String;
        }
        default: return std::nullopt;
    }
}

}  // namespace

// ---------------------------------------------------------------- signatures

std::optional<HostSignature> HostSignature::parse(const std::string& text) {
    // Walks the text once, with pos shared between this loop and readType. For
    // "(ILjava/lang/String;)V" pos goes 1, 2, 20 at the closing bracket, 21 at V and ends at 22,
    // the length of the text.
    if (text.empty() || text[0] != '(') return std::nullopt;
    HostSignature sig;
    size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        auto type = readType(text, pos, false);
        if (!type) return std::nullopt;
        sig.arguments.push_back(*type);
    }
    // The loop also stops when the text runs out, which means the closing bracket was never found.
    if (pos >= text.size()) return std::nullopt;
    ++pos;  // ')'
    auto result = readType(text, pos, true);
    // Anything left after the result type makes the whole signature invalid, so "()VI" is refused.
    if (!result || pos != text.size()) return std::nullopt;
    sig.result = *result;
    return sig;
}

// Asks for the exact alternative and converts nothing: an int32_t does not fit Long, even though
// its value would.
bool HostSignature::fits(const HostValue& value, HostType type) {
    switch (type) {
        case HostType::Void: return std::holds_alternative<std::monostate>(value);
        case HostType::Boolean: return std::holds_alternative<bool>(value);
        case HostType::Int: return std::holds_alternative<int32_t>(value);
        case HostType::Long: return std::holds_alternative<int64_t>(value);
        case HostType::String: return std::holds_alternative<std::string>(value);
    }
    return false;
}

HostValue HostSignature::defaultFor(HostType type) {
    switch (type) {
        case HostType::Void: return std::monostate{};
        case HostType::Boolean: return false;
        case HostType::Int: return int32_t{0};
        case HostType::Long: return int64_t{0};
        case HostType::String: return std::string();
    }
    return std::monostate{};
}

// ---------------------------------------------------------------- one method

HostMethod::HostMethod(HostBackend backend, std::string name, HostSignature signature, HostFunction function)
    : backend_(backend), name_(std::move(name)), signature_(std::move(signature)), function_(std::move(function)) {}

HostValue HostMethod::call(const HostArgs& args) const {
    // A method that was not found has no function. Calling it gives the empty value whatever type
    // the caller expected, and logs nothing.
    if (!function_) return std::monostate{};
    bool argsFit = args.size() == signature_.arguments.size();
    // The count is compared first and argsFit stops the loop, so args and signature_.arguments are
    // never indexed past their ends.
    for (size_t i = 0; argsFit && i < args.size(); ++i) argsFit = HostSignature::fits(args[i], signature_.arguments[i]);
    if (!argsFit) {
        std::string expected;
        for (HostType t : signature_.arguments) expected += typeName(t);
        logf("host method %s: arguments do not fit (%s); not called", name_.c_str(), expected.c_str());
        return HostSignature::defaultFor(signature_.result);
    }
    HostValue result = function_(args);
    // Callers may rely on the answer having the declared type, so a native function that returns,
    // say, an int32_t for Z yields false instead.
    if (!HostSignature::fits(result, signature_.result)) {
        logf("host method %s: answered a value that is not %s", name_.c_str(), typeName(signature_.result));
        return HostSignature::defaultFor(signature_.result);
    }
    return result;
}

bool HostMethod::callBool(const HostArgs& args) const {
    HostValue result = call(args);
    // get_if gives null for any other type, so a missing method or one that does not return a
    // boolean reads as false.
    const bool* answer = std::get_if<bool>(&result);
    return answer && *answer;
}

// ---------------------------------------------------------------- lookup

HostMethods& HostMethods::instance() {
    static HostMethods methods;
    return methods;
}

void HostMethods::addNative(const std::string& className, const std::string& methodName,
                            const std::string& signature, HostFunction function) {
    if (!function) return;
    // Removing first keeps one entry for each class, name and signature, and the latest
    // registration wins. An empty function returns before this and leaves an earlier entry in
    // place.
    removeNative(className, methodName, signature);
    natives_.push_back({className, methodName, signature, std::move(function)});
}

void HostMethods::removeNative(const std::string& className, const std::string& methodName,
                               const std::string& signature) {
    natives_.erase(std::remove_if(natives_.begin(), natives_.end(),
                                  [&](const Entry& e) {
                                      return e.className == className && e.methodName == methodName &&
                                             e.signature == signature;
                                  }),
                   natives_.end());
}

void HostMethods::clearNatives() { natives_.clear(); }

bool HostMethods::hasNativeClass(const std::string& className) const {
    return std::any_of(natives_.begin(), natives_.end(), [&](const Entry& e) { return e.className == className; });
}

// The pointer leads into natives_ and is good only until that list changes; findStatic copies the
// function out at once.
const HostMethods::Entry* HostMethods::findNative(const std::string& className, const std::string& methodName,
                                                  const std::string& signature) const {
    for (const Entry& e : natives_)
        if (e.className == className && e.methodName == methodName && e.signature == signature) return &e;
    return nullptr;
}

HostBackend HostMethods::backendFor(const std::string& className) const {
    JniHost& vm = JniHost::instance();
    // The choice is made by class alone. If the VM has the class but not the method, the native
    // table is not tried for it.
    if (vm.hasVm() && vm.hasClass(className)) return HostBackend::JavaVm;
    if (hasNativeClass(className)) return HostBackend::NativeTable;
    return HostBackend::None;
}

HostMethod HostMethods::findStatic(const std::string& className, const std::string& methodName,
                                   const std::string& signature) const {
    // Parsing comes before the backend is chosen, so a malformed signature is logged in every
    // case, while a method that is merely absent gives an empty HostMethod silently.
    auto parsed = HostSignature::parse(signature);
    if (!parsed) {
        logf("host method %s: signature %s is not one the bridge can carry", methodName.c_str(), signature.c_str());
        return {};
    }
    switch (backendFor(className)) {
        case HostBackend::JavaVm: return JniHost::instance().findStatic(className, methodName, signature, *parsed);
        case HostBackend::NativeTable: {
            const Entry* e = findNative(className, methodName, signature);
            if (!e) return {};
            return HostMethod(HostBackend::NativeTable, methodName, *parsed, e->function);
        }
        case HostBackend::None: break;
    }
    return {};
}

}  // namespace eng
