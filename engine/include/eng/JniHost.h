// The Java VM backend of the host lookup: the app's VM handed in (phone), or on the desktop a VM
// created from a JDK found at run time (libjvm opened with dlopen, so nothing links against a
// JVM). A process holds one VM for good. Without HEARTH_HAVE_JNI it never has a VM.
// Depends on jni.h and libdl (when built with JNI), HostMethods, MainThreadQueue and Log.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class HostMethod;
struct HostSignature;

class JniHost {
public:
    // A host class that declares `static native void postNotification(String name)` gets it bound
    // when it is first found: the name is posted on the main thread (MainThreadQueue), from any
    // Java thread.
    static constexpr const char* kPostNotificationName = "postNotification";
    static constexpr const char* kPostNotificationSignature = "(Ljava/lang/String;)V";

    static JniHost& instance();
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Phone: the app's VM (a JavaVM*). Returns false when built without JNI or given null.
    bool useVm(void* javaVm);
    // Desktop: creates a VM from the JDK's libjvm with `classPath` as java.class.path. When this
    // process already has a VM, that one is kept (its class path stays what it was). Failures are
    // logged once each and leave no VM.
    bool startVm(const std::string& classPath, const std::vector<std::string>& extraOptions = {});
    bool hasVm() const;

    // libjvm.so of $JAVA_HOME, else of the system's default JDK; empty when neither exists.
    static std::string findJvmLibrary();

    // Whether the VM can load the class ("com/zorvan/Zorvan" form). False without a VM.
    bool hasClass(const std::string& className);
    // The static method of that class, or an empty HostMethod when the class or method is
    // missing (the Java exception that leaves is cleared).
    HostMethod findStatic(const std::string& className, const std::string& methodName, const std::string& signature,
                          const HostSignature& parsed);

private:
    JniHost();
    ~JniHost();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
