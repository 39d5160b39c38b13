// Value: copying (deep), conversions between the property-list types, equality.
#include "eng/Value.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "eng/Dictionary.h"

namespace eng {
namespace {

// Holds one property-list value, with type_ naming the field that counts, and converts it on
// request. The conversions switch on type_, and a type with no sensible conversion gives zero,
// false or an empty result instead of an error. Text becomes a number through parseReal and
// parseInteger, and reals too large for an integer are clamped by truncated. Copying gives the new
// value its own dictionary, while moving hands the dictionary over and leaves the source Null.
std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Reads a decimal number at the start of s (after blanks); 0 when there is none.
double parseReal(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(begin, &end);
    // Text after the number is ignored, so "36.5 C" gives 36.5. The text "nan" counts as no
    // number.
    if (end == begin || std::isnan(d)) return 0;
    return d;
}

int64_t truncated(double d) {
    if (std::isnan(d)) return 0;
    // The bound is 2^63 as a double. Casting a double of that size or more to int64_t is
    // undefined, so it is clamped first: 1e19 gives the largest int64_t.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

int64_t parseInteger(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    long long i = std::strtoll(begin, &end, 10);
    if (end == begin) return truncated(parseReal(s));  // ".5", "  " and the like
    // A fraction or exponent means the text is a real: "3.7" -> 3, "1e3" -> 1000.
    if (*end == '.' || *end == 'e' || *end == 'E') return truncated(parseReal(s));
    return i;  // strtoll saturates on overflow
}

std::string realText(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buffer[64];
#if defined(__EMSCRIPTEN__)
    // The browser build's C++ library has no floating-point to_chars: the shortest %g text that
    // reads back as the same number (the same as to_chars but for where it switches to exponents).
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, d);
        if (std::strtod(buffer, nullptr) == d) break;
    }
    return buffer;
#else
    // The shortest text that reads back as the same double: 0.1 gives "0.1" and 2.0 gives "2".
    // to_chars writes no terminator, so the length comes from result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, result.ptr);
#endif
}

}  // namespace

// Defined here, where Dictionary.h is included, because delete needs the complete type.
void Value::DictionaryDeleter::operator()(Dictionary* d) const { delete d; }

Value::Value(Array a) : type_(Type::Array), array_(std::move(a)) {}
Value::Value(Dictionary d) : type_(Type::Dictionary), dict_(new Dictionary(std::move(d))) {}

Value::Value(const Value& o)
    : type_(o.type_), bool_(o.bool_), int_(o.int_), real_(o.real_), string_(o.string_), array_(o.array_),
      dict_(o.dict_ ? new Dictionary(*o.dict_) : nullptr) {}

Value::Value(Value&& o) noexcept
    : type_(o.type_), bool_(o.bool_), int_(o.int_), real_(o.real_), string_(std::move(o.string_)),
      array_(std::move(o.array_)), dict_(std::move(o.dict_)) {
    // The contents have been moved out, so the type must no longer claim that they are there.
    o.type_ = Type::Null;
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // If copying throws, this value has not been touched yet.
        Value copy(o);  // o may live inside this value
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        // Take o's parts before dropping ours: o may be nested inside this value.
        Type type = o.type_;
        std::string s = std::move(o.string_);
        Array a = std::move(o.array_);
        std::unique_ptr<Dictionary, DictionaryDeleter> d = std::move(o.dict_);
        bool b = o.bool_;
        int64_t i = o.int_;
        double r = o.real_;
        o.type_ = Type::Null;
        type_ = type;
        bool_ = b;
        int_ = i;
        real_ = r;
        string_ = std::move(s);
        // From here on the old contents are destroyed, and o with them if it was nested there, so
        // o must not be used below.
        array_ = std::move(a);
        dict_ = std::move(d);
    }
    return *this;
}

Value::~Value() = default;

int64_t Value::asInt64() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return int_;
        // Drops the fraction towards zero: -3.7 gives -3.
        case Type::Real: return truncated(real_);
        case Type::String: return parseInteger(string_);
        default: return 0;
    }
}

// Clamps instead of wrapping: with a 32-bit int, 3000000000 gives 2147483647.
int Value::asInt() const {
    int64_t v = asInt64();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::Integer: return static_cast<double>(int_);
        case Type::Real: return real_;
        case Type::String: return parseReal(string_);
        default: return 0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Integer: return int_ != 0;
        case Type::Real: return real_ != 0;
        case Type::String: {
            // Upper and lower case count alike for "true" and "yes". Other text is true when it
            // starts with a number other than zero, so "1" is true while "0" and "no" are false.
            std::string s = lowered(string_);
            if (s == "true" || s == "yes") return true;
            return parseReal(string_) != 0;
        }
        default: return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool: return bool_ ? "true" : "false";
        case Type::Integer: return std::to_string(int_);
        case Type::Real: return realText(real_);
        case Type::String: return string_;
        default: return {};
    }
}

const Value::Array& Value::asArray() const {
    // A shared empty array lets the method return a reference even when the value is of another
    // type.
    static const Array empty;
    return type_ == Type::Array ? array_ : empty;
}

const Dictionary& Value::asDictionary() const {
    static const Dictionary empty;
    return type_ == Type::Dictionary && dict_ ? *dict_ : empty;
}

std::vector<std::string> Value::asStrings() const {
    std::vector<std::string> out;
    // Elements that are null, arrays or dictionaries become empty strings, so the positions still
    // match the array's.
    for (const Value& v : asArray()) out.push_back(v.asString());
    return out;
}

bool Value::operator==(const Value& o) const {
    // No conversion takes place: Integer 1 and Real 1.0 are not equal.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return bool_ == o.bool_;
        case Type::Integer: return int_ == o.int_;
        case Type::Real: return real_ == o.real_;
        case Type::String: return string_ == o.string_;
        case Type::Array: return array_ == o.array_;
        case Type::Dictionary: return asDictionary() == o.asDictionary();
    }
    return false;
}

const char* Value::typeName(Type t) {
    switch (t) {
        case Type::Null: return "null";
        case Type::Bool: return "bool";
        case Type::Integer: return "integer";
        case Type::Real: return "real";
        case Type::String: return "string";
        case Type::Array: return "array";
        case Type::Dictionary: return "dictionary";
    }
    return "unknown";
}

}  // namespace eng
