// JniHost: creating or adopting the Java VM, finding host classes and static methods, and
// calling them with HostValue arguments. The JNI part is compiled only with HEARTH_HAVE_JNI.
#include "eng/JniHost.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

#include "eng/HostMethods.h"
#include "eng/Log.h"
#include "eng/MainThreadQueue.h"

#ifdef HEARTH_HAVE_JNI
#include <dlfcn.h>
#include <jni.h>
#endif

namespace eng {

// Gives native code access to static Java methods through one Java VM per process. A VM is either
// handed in or started from a libjvm found on disk, after which lookups resolve a class, cache it,
// and return a HostMethod whose function calls into Java. Each call obtains the JNIEnv of the
// current thread, converts arguments and result, and turns a Java exception into a log line and a
// default value. Built without JNI, the same methods report that no VM exists.
std::string JniHost::findJvmLibrary() {
    std::vector<std::string> candidates;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
    candidates.emplace_back("/usr/lib/jvm/default-java/lib/server/libjvm.so");
    std::error_code ec;
    for (const auto& path : candidates)
        if (std::filesystem::is_regular_file(path, ec)) return path;
    return {};
}

JniHost& JniHost::instance() {
    static JniHost host;
    return host;
}

#ifdef HEARTH_HAVE_JNI

namespace {

using CreateJavaVmFn = jint (*)(JavaVM**, void**, void*);
using CreatedJavaVmsFn = jint (*)(JavaVM**, jsize, jsize*);

// A JNIEnv belongs to one thread, so it is asked for on each use and not stored. A thread the VM
// does not know yet is attached here, and nothing here detaches it again.
JNIEnv* envFor(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_EDETACHED) {
#ifdef __ANDROID__
        // Android's jni.h declares the first parameter as JNIEnv**, the desktop one as void**,
        // hence the two forms.
        if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
        return env;
    }
    return rc == JNI_OK ? env : nullptr;
}

// Clears a pending Java exception and says what it was (its toString()).
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    // JNI forbids most calls while an exception is pending, so it has to be cleared before
    // toString can be looked up and called.
    env->ExceptionClear();
    if (!thrown) return {};
    std::string text = "a Java exception";
    jclass throwableClass = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && described) {
            if (const char* chars = env->GetStringUTFChars(described, nullptr)) {
                text = chars;
                env->ReleaseStringUTFChars(described, chars);
            }
        }
    }
    // toString, or fetching its characters, can throw in turn; that second exception is dropped
    // and the generic text stays.
    env->ExceptionClear();
    return text;
}

std::string fromJava(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string text(chars);
    env->ReleaseStringUTFChars(s, chars);
    return text;
}

// Java calls this on whichever thread it likes, so the name is only queued for the main thread. A
// null or empty name is ignored.
void JNICALL postNotificationFromJava(JNIEnv* env, jclass, jstring name) {
    std::string text = fromJava(env, name);
    if (!text.empty()) MainThreadQueue::instance().postNotification(text);
}

// Needs args that already match sig in count and type, which HostMethod::call checks before it
// gets here; the std::get calls below would throw otherwise.
HostValue callStatic(JavaVM* vm, jclass cls, jmethodID method, const std::string& name, const HostSignature& sig,
                     const HostArgs& args) {
    HostValue fallback = HostSignature::defaultFor(sig.result);
    JNIEnv* env = envFor(vm);
    if (!env) {
        logf("host method %s: this thread cannot reach the Java VM", name.c_str());
        return fallback;
    }
    // Calls come from native code with no Java frame around them: a local frame frees the
    // references each call makes.
    if (env->PushLocalFrame(static_cast<jint>(args.size() + 4)) != 0) {
        takeException(env);
        return fallback;
    }
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        switch (sig.arguments[i]) {
            case HostType::Boolean: values[i].z = std::get<bool>(args[i]) ? JNI_TRUE : JNI_FALSE; break;
            case HostType::Int: values[i].i = std::get<int32_t>(args[i]); break;
            case HostType::Long: values[i].j = std::get<int64_t>(args[i]); break;
            case HostType::String: values[i].l = env->NewStringUTF(std::get<std::string>(args[i]).c_str()); break;
            case HostType::Void: break;
        }
    }
    const jvalue* argv = values.empty() ? nullptr : values.data();
    HostValue result = fallback;
    switch (sig.result) {
        case HostType::Void: env->CallStaticVoidMethodA(cls, method, argv); break;
        case HostType::Boolean: result = env->CallStaticBooleanMethodA(cls, method, argv) == JNI_TRUE; break;
        case HostType::Int: result = static_cast<int32_t>(env->CallStaticIntMethodA(cls, method, argv)); break;
        case HostType::Long: result = static_cast<int64_t>(env->CallStaticLongMethodA(cls, method, argv)); break;
        case HostType::String: {
            auto s = static_cast<jstring>(env->CallStaticObjectMethodA(cls, method, argv));
            // After an exception the returned reference means nothing and its characters may not
            // be read, so result keeps the default.
            if (!env->ExceptionCheck()) result = fromJava(env, s);
            break;
        }
    }
    // A pending exception would break the next JNI call on this thread, so it is taken here and
    // whatever the method returned is replaced by the default.
    if (env->ExceptionCheck()) {
        std::string what = takeException(env);
        logf("host method %s threw %s", name.c_str(), what.c_str());
        result = fallback;
    }
    // Strings were copied into result beforehand, so every local reference can go.
    env->PopLocalFrame(nullptr);
    return result;
}

}  // namespace

struct JniHost::Impl {
    // Null until useVm or startVm succeeds; other methods take null to mean there is no VM.
    JavaVM* vm = nullptr;
    void* library = nullptr;                // libjvm, kept open for the life of the process
    std::map<std::string, jclass> classes;  // global references, found classes only
    bool startFailureLogged = false;

    // Returns the cached class or loads it and binds its native method on first sight. A failed
    // lookup is not remembered, so the class is searched for again next time.
    jclass classFor(const std::string& className) {
        auto it = classes.find(className);
        if (it != classes.end()) return it->second;
        JNIEnv* env = envFor(vm);
        if (!env) return nullptr;
        jclass local = env->FindClass(className.c_str());
        if (!local) {
            env->ExceptionClear();
            return nullptr;
        }
        // FindClass returns a reference tied to this thread and call. The cache and the HostMethod
        // objects outlive both, so they need a global one.
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        classes[className] = global;
        bindNatives(env, global);
        return global;
    }

    static void bindNatives(JNIEnv* env, jclass cls) {
        // Binding is optional: a class that does not declare this static method is left alone, and
        // only the resulting exception has to be cleared.
        if (!env->GetStaticMethodID(cls, kPostNotificationName, kPostNotificationSignature)) {
            env->ExceptionClear();
            return;
        }
        JNINativeMethod method{const_cast<char*>(kPostNotificationName),
                               const_cast<char*>(kPostNotificationSignature),
                               reinterpret_cast<void*>(&postNotificationFromJava)};
        if (env->RegisterNatives(cls, &method, 1) != JNI_OK) {
            std::string what = takeException(env);
            logf("host: %s could not be bound (%s)", kPostNotificationName, what.c_str());
        }
    }
};

JniHost::JniHost() : impl_(std::make_unique<Impl>()) {}
JniHost::~JniHost() = default;  // the VM outlives everything: a process cannot make a second one

bool JniHost::useVm(void* javaVm) {
    if (!javaVm) return false;
    impl_->vm = static_cast<JavaVM*>(javaVm);
    // The cached classes belong to the VM used until now and must not be passed to another one.
    impl_->classes.clear();
    return true;
}

// Returns true at once if a VM is set, ignoring both arguments. A failure may be retried, but only
// the first one is logged.
bool JniHost::startVm(const std::string& classPath, const std::vector<std::string>& extraOptions) {
    if (impl_->vm) return true;
    auto fail = [this](const std::string& why) {
        if (!impl_->startFailureLogged) log("host: no Java VM: " + why);
        impl_->startFailureLogged = true;
        return false;
    };
    std::string path = findJvmLibrary();
    if (path.empty()) return fail("no libjvm.so under $JAVA_HOME or /usr/lib/jvm/default-java");
    if (!impl_->library) impl_->library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!impl_->library) {
        const char* why = dlerror();
        return fail(path + ": " + (why ? why : "cannot be opened"));
    }
    auto created = reinterpret_cast<CreatedJavaVmsFn>(dlsym(impl_->library, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateJavaVmFn>(dlsym(impl_->library, "JNI_CreateJavaVM"));
    if (!created || !create) return fail(path + " has no JNI invocation functions");

    // A process can hold a single VM. If some other code has already created it, it is adopted as
    // it is and classPath has no effect.
    JavaVM* existing = nullptr;
    jsize count = 0;
    if (created(&existing, 1, &count) == JNI_OK && count > 0 && existing) {
        impl_->vm = existing;
        return true;
    }
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath,
                                      "-Xrs",                // signals stay the program's own
                                      "-XX:-UsePerfData"};   // no shared-memory statistics file
    texts.insert(texts.end(), extraOptions.begin(), extraOptions.end());
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // The options point into the strings of texts, so texts must not change or go away until
        // create has returned.
        options[i].optionString = const_cast<char*>(texts[i].c_str());
        options[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // With JNI_FALSE an option the VM does not recognise makes creation fail instead of being
    // skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK || !vm) return fail("JNI_CreateJavaVM failed with code " + std::to_string(rc));
    impl_->vm = vm;
    log("host: Java VM started with class path " + classPath);
    return true;
}

bool JniHost::hasVm() const { return impl_->vm != nullptr; }

// This does more than ask: the first hit loads the class, caches it and binds its native method.
bool JniHost::hasClass(const std::string& className) { return impl_->vm && impl_->classFor(className); }

// The text signature selects the Java method while parsed drives the conversion of values, so both
// must describe the same types. Any failure gives an empty HostMethod.
HostMethod JniHost::findStatic(const std::string& className, const std::string& methodName,
                               const std::string& signature, const HostSignature& parsed) {
    jclass cls = impl_->vm ? impl_->classFor(className) : nullptr;
    if (!cls) return {};
    JNIEnv* env = envFor(impl_->vm);
    if (!env) return {};
    jmethodID method = env->GetStaticMethodID(cls, methodName.c_str(), signature.c_str());
    if (!method) {
        env->ExceptionClear();  // NoSuchMethodError
        return {};
    }
    JavaVM* vm = impl_->vm;
    return HostMethod(HostBackend::JavaVm, methodName, parsed,
                      [vm, cls, method, methodName, parsed](const HostArgs& args) {
                          return callStatic(vm, cls, method, methodName, parsed, args);
                      });
}

#else  // no JNI headers: never a VM, so every lookup falls to the native table

struct JniHost::Impl {
    bool startFailureLogged = false;
};

JniHost::JniHost() : impl_(std::make_unique<Impl>()) {}
JniHost::~JniHost() = default;

bool JniHost::useVm(void*) { return false; }

bool JniHost::startVm(const std::string&, const std::vector<std::string>&) {
    if (!impl_->startFailureLogged) log("host: no Java VM: built without JNI headers");
    impl_->startFailureLogged = true;
    return false;
}

bool JniHost::hasVm() const { return false; }
bool JniHost::hasClass(const std::string&) { return false; }

HostMethod JniHost::findStatic(const std::string&, const std::string&, const std::string&, const HostSignature&) {
    return {};
}

#endif

}  // namespace eng
