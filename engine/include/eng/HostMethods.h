// Static methods of the host app, looked up by class name, method name and JNI signature the way
// the game's bridge calls them. Two backends: a Java VM (JniHost) when one runs and knows the
// class, else a table of native functions the program fills in. Depends on JniHost and Log.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// One argument or result of a host call. The JNI types the bridge uses: V (no value), Z, I, J
// and Ljava/lang/String;.
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string>;
using HostArgs = std::vector<HostValue>;
using HostFunction = std::function<HostValue(const HostArgs& args)>;

enum class HostType { Void, Boolean, Int, Long, String };

// A parsed JNI method signature such as "(ILjava/lang/String;)Z".
struct HostSignature {
    std::vector<HostType> arguments;
    HostType result = HostType::Void;

    // nullopt for text that is not a signature or uses a type the bridge does not carry.
    static std::optional<HostSignature> parse(const std::string& text);
    // Whether `value` holds the kind `type` passes (monostate for Void).
    static bool fits(const HostValue& value, HostType type);
    // The value of `type` a failed call answers: false, 0 or empty.
    static HostValue defaultFor(HostType type);
};

enum class HostBackend { None, JavaVm, NativeTable };

// What a lookup found: a callable method, or nothing (operator bool is false).
class HostMethod {
public:
    HostMethod() = default;
    HostMethod(HostBackend backend, std::string name, HostSignature signature, HostFunction function);

    explicit operator bool() const { return static_cast<bool>(function_); }
    HostBackend backend() const { return backend_; }
    const std::string& name() const { return name_; }

    // Calls the method on this thread. Arguments that do not fit the signature are logged and
    // nothing is called; a result of the wrong kind is logged and replaced by the default.
    HostValue call(const HostArgs& args = {}) const;
    // The result read as a boolean (false unless the method answered true).
    bool callBool(const HostArgs& args = {}) const;

private:
    HostBackend backend_ = HostBackend::None;
    std::string name_;
    HostSignature signature_;
    HostFunction function_;
};

class HostMethods {
public:
    static HostMethods& instance();

    // --- the native table: (class, method, signature) -> function; adding again replaces ---
    void addNative(const std::string& className, const std::string& methodName, const std::string& signature,
                   HostFunction function);
    void removeNative(const std::string& className, const std::string& methodName, const std::string& signature);
    void clearNatives();
    bool hasNativeClass(const std::string& className) const;

    // The Java VM answers when it runs and finds the class (even when the method is missing there);
    // otherwise the table. Not found: an empty HostMethod, and no log line (the caller says what
    // it was after). A bad signature is logged.
    HostMethod findStatic(const std::string& className, const std::string& methodName,
                          const std::string& signature) const;
    // The backend that would answer for this class.
    HostBackend backendFor(const std::string& className) const;

private:
    struct Entry {
        std::string className;
        std::string methodName;
        std::string signature;
        HostFunction function;
    };
    const Entry* findNative(const std::string& className, const std::string& methodName,
                            const std::string& signature) const;

    std::vector<Entry> natives_;
};

}  // namespace eng
