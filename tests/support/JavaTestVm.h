// The Java VM the host-bridge tests share: the test host classes (tests/data/host) compiled with
// the JDK's javac into a temporary class path, and the process's one VM started on it.
// A process can create only one VM, so this runs once per test binary and is never undone.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eng/JniHost.h"

extern char** environ;

namespace testvm {

struct JavaTestVm {
    std::string skipReason;  // set when this machine cannot run the tests (no JDK, no JNI headers)
    std::string setupError;  // set when it should have worked and did not
    std::string classes;     // the class path, removed by removeClasses()
};

inline std::string findJavac() {
    std::vector<std::string> candidates;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) candidates.push_back(std::string(home) + "/bin/javac");
    candidates.emplace_back("/usr/lib/jvm/default-java/bin/javac");
    for (const auto& c : candidates)
        if (::access(c.c_str(), X_OK) == 0) return c;
    return {};
}

// Runs a program without a shell; true when it exits with status 0.
inline bool runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Compiles the host classes and starts the VM the first time; later calls return the same state.
// `tag` names the class folder.
inline JavaTestVm& startJavaTestVm(const std::string& tag) {
    static JavaTestVm vm;
    static bool tried = false;
    if (tried) return vm;
    tried = true;
    const std::string javac = findJavac();
    if (javac.empty() || eng::JniHost::findJvmLibrary().empty()) {
        vm.skipReason = "no JDK (javac and libjvm.so under $JAVA_HOME or /usr/lib/jvm/default-java)";
        return vm;
    }
#ifndef HEARTH_HAVE_JNI
    vm.skipReason = "built without JNI headers";
    return vm;
#endif
    if (eng::JniHost::instance().hasVm()) return vm;
    namespace fs = std::filesystem;
    // The build's test folder, one per process (test programs run side by side); the VM reads the
    // classes as it needs them, so the folder goes only when the process ends.
    vm.classes = (fs::path(HEARTH_TEST_TMP) / "java" / (tag + "-" + std::to_string(::getpid()))).string();
    fs::create_directories(vm.classes);
    static const std::string classes = vm.classes;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(classes, ignored);
    });
    const std::string src = HEARTH_TEST_DATA "/host/com/zorvan/";
    if (!runProgram({javac, "-d", vm.classes, src + "Zorvan.java", src + "ZorvanPartial.java"})) {
        vm.setupError = "javac failed on " + src;
        return vm;
    }
    if (!eng::JniHost::instance().startVm(vm.classes, {"-Xcheck:jni"})) {
        vm.setupError = "the Java VM did not start";
        return vm;
    }
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker's thread cannot walk a running Java VM's threads and dies at exit. The
    // VM never ends, so this process skips the exit-time leak check and keeps the tests' result.
    std::atexit([] {
        std::fflush(nullptr);
        ::_exit(::testing::UnitTest::GetInstance()->Passed() ? 0 : 1);
    });
#endif
    return vm;
}

inline void removeClasses(JavaTestVm& vm) {
    std::error_code ec;
    if (!vm.classes.empty()) std::filesystem::remove_all(vm.classes, ec);
    vm.classes.clear();
}

}  // namespace testvm
