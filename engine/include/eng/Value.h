// A property-list value: null, bool, integer, real, string, array or dictionary.
// Getters never throw: a value of another type converts sensibly or gives the empty result.
// Depends on Dictionary (held by pointer so the two types can nest).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Dictionary;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dictionary };
    using Array = std::vector<Value>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : type_(Type::Bool), bool_(b) {}
    Value(int i) : type_(Type::Integer), int_(i) {}
    Value(long i) : type_(Type::Integer), int_(i) {}
    Value(long long i) : type_(Type::Integer), int_(i) {}
    Value(unsigned i) : type_(Type::Integer), int_(i) {}
    Value(unsigned long i) : type_(Type::Integer), int_(static_cast<int64_t>(i)) {}
    Value(double d) : type_(Type::Real), real_(d) {}
    Value(float d) : type_(Type::Real), real_(d) {}
    Value(const char* s) : type_(Type::String), string_(s ? s : "") {}
    Value(std::string s) : type_(Type::String), string_(std::move(s)) {}
    Value(Array a);
    Value(Dictionary d);
    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isInteger() const { return type_ == Type::Integer; }
    bool isReal() const { return type_ == Type::Real; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }

    // Reals truncate toward zero, texts are read as decimal numbers ("12", "-3.7"), true is 1;
    // anything unreadable is 0. asInt clamps to the int range.
    int64_t asInt64() const;
    int asInt() const;
    double asDouble() const;
    // Numbers are true when not 0; texts when "true" or "yes" (any case) or a non-zero number.
    bool asBool() const;
    // Numbers as shortest decimal text ("12", "-0.5"), bools as "true"/"false", null and containers "".
    std::string asString() const;
    // The array or dictionary itself; an empty one for any other type.
    const Array& asArray() const;
    const Dictionary& asDictionary() const;
    // Each element of an array as text (see asString); empty for any other type.
    std::vector<std::string> asStrings() const;
    // In-place access to a held container; null when the value is not one.
    Array* arrayOrNull() { return type_ == Type::Array ? &array_ : nullptr; }
    Dictionary* dictionaryOrNull() { return type_ == Type::Dictionary ? dict_.get() : nullptr; }

    // Same type and same contents (an integer never equals a real).
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    static const char* typeName(Type t);

private:
    // Deletes out of line, so this header works where Dictionary is still incomplete.
    struct DictionaryDeleter {
        void operator()(Dictionary* d) const;
    };

    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t int_ = 0;
    double real_ = 0;
    std::string string_;
    Array array_;
    std::unique_ptr<Dictionary, DictionaryDeleter> dict_;  // owned; present only for dictionaries
};

}  // namespace eng
