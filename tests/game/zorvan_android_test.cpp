// The host bridge: every call's log lines, its host method and answer, and the lines of a missing
// method, against the native table and against a real Java VM running tests/data/host.
#include <gtest/gtest.h>

#include "../support/JavaTestVm.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Zorvan_android.h"
#include "eng/HostMethods.h"
#include "eng/JniHost.h"
#include "eng/Log.h"
#include "eng/MainThreadQueue.h"


using eng::HostArgs;
using eng::HostMethods;
using eng::HostValue;
using eng::LogCapture;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// One call of the bridge with all that is expected of it. The same list serves the native table
// and the Java VM, so both kinds of host are held to the same log lines and calls.
struct BridgeCase {
    const char* name;
    std::function<bool()> run;  // the answer of a query; false for the other calls
    // Doubles as the expected answer when the host method exists: the hosts are set up to answer
    // true, so a query returns true and any other call the false of its wrapper.
    bool query;
    Lines found;                // log lines when the host method exists
    Lines missing;              // log lines when it does not
    // The host method's name, followed by a space and the number if it takes one. It can differ
    // from the bridge's own name: c2d_exit_game calls c2d_exit.
    std::string hostCall;       // what the host records
};

// The log texts are compared word for word, and they are not uniform: some calls put "In " before
// the name, and a missing method is reported in English or in Chinese depending on the call.
// Change a text here only together with the bridge. The arguments 12 and -3 show that numbers
// arrive unchanged, sign included.
std::vector<BridgeCase> bridgeCases() {
    using Z = Zorvan_android;
    return {
        {"c2d_canShowTVAd", [] { return Z::c2d_canShowTVAd(); }, true,
         {"In c2d_canShowTVAd"}, {"In c2d_canShowTVAd", "c2d_canShowTVAd 此函数不存在"}, "c2d_canShowTVAd"},
        {"c2d_showTVAd", [] { Z::c2d_showTVAd(); return false; }, false,
         {"c2d_showTVAd"}, {"c2d_showTVAd", "c2d_showTVAd 此函数不存在"}, "c2d_showTVAd"},
        {"c2d_exit_game", [] { Z::c2d_exit_game(); return false; }, false,
         {"c2d_exit_game"}, {"c2d_exit_game", "c2d_exit 此函数不存在"}, "c2d_exit"},
        {"c2d_shareLink", [] { Z::c2d_shareLink(); return false; }, false,
         {"In c2d_shareLink"}, {"In c2d_shareLink", "c2d_shareLink not found"}, "c2d_shareLink"},
        {"c2d_showMoreGames", [] { Z::c2d_showMoreGames(); return false; }, false,
         {"c2d_showMoreGames"}, {"c2d_showMoreGames", "c2d_showMoreGames not found"}, "c2d_showMoreGames"},
        {"c2d_canShowMoreGame", [] { return Z::c2d_canShowMoreGame(); }, true,
         {"In c2d_canShowMoreGame"}, {"In c2d_canShowMoreGame", "c2d_canShowMoreGame 此函数不存在"},
         "c2d_canShowMoreGame"},
        {"c2d_sharepic", [] { Z::c2d_sharepic(12); return false; }, false,
         {"In c2d_sharepic"}, {"In c2d_sharepic", "c2d_sharepic 此函数不存在"}, "c2d_sharepic 12"},
        {"c2d_savePhotoablum", [] { Z::c2d_savePhotoablum(-3); return false; }, false,
         {"In c2d_savePhotoablum"}, {"In c2d_savePhotoablum", "c2d_savePhotoablum 此函数不存在"},
         "c2d_savePhotoablum -3"},
    };
}

// JNI writes class names with slashes instead of dots. The host class is shared state, so this
// holds only because the fixtures below put the default back after each test.
TEST(ZorvanAndroid, CallsTheHostClassOfTheApp) { EXPECT_EQ(Zorvan_android::hostClass(), "com/zorvan/Zorvan"); }

// ---------------------------------------------------------------- the native table

// Registers under a class no Java VM of this binary has, so the table answers whatever ran before.
class ZorvanAndroidTable : public ::testing::Test {
protected:
    static constexpr const char* kTableClass = "test/NativeHost";
    void SetUp() override {
        HostMethods::instance().clearNatives();
        Zorvan_android::setHostClass(kTableClass);
    }
    void TearDown() override {
        // The recorders hold a pointer to this fixture, so they must be gone before it is
        // destroyed.
        HostMethods::instance().clearNatives();
        Zorvan_android::setHostClass(Zorvan_android::kHostClass);
    }
    // Registers a host method that notes its call in the format of BridgeCase::hostCall and
    // returns `answer`. The name is kept as a bare pointer, so pass a string literal.
    void addRecorder(const char* method, const char* signature, HostValue answer = {}) {
        HostMethods::instance().addNative(kTableClass, method, signature, [this, method, answer](const HostArgs& a) {
            std::string call = method;
            // Only int arguments are supported: std::get throws if the first one is of another
            // type.
            if (!a.empty()) call += " " + std::to_string(std::get<int32_t>(a[0]));
            calls.push_back(call);
            return answer;
        });
    }
    std::vector<std::string> calls;
};

TEST_F(ZorvanAndroidTable, EveryCallLogsThenCallsItsHostMethod) {
    // Signatures are in JNI form: "()Z" takes nothing and returns a boolean, "()V" returns
    // nothing, and "(I)V" takes an int. They are part of the lookup, as the next test shows.
    addRecorder("c2d_canShowTVAd", "()Z", true);
    addRecorder("c2d_showTVAd", "()V");
    addRecorder("c2d_exit", "()V");
    addRecorder("c2d_shareLink", "()V");
    addRecorder("c2d_showMoreGames", "()V");
    addRecorder("c2d_canShowMoreGame", "()Z", true);
    addRecorder("c2d_sharepic", "(I)V");
    addRecorder("c2d_savePhotoablum", "(I)V");
    for (const BridgeCase& c : bridgeCases()) {
        // Calls and log lines start empty for each case, so the comparisons see only what this one
        // call did.
        calls.clear();
        LogCapture capture;
        EXPECT_EQ(c.run(), c.query) << c.name;
        EXPECT_EQ(capture.lines(), c.found) << c.name;
        EXPECT_EQ(calls, Lines{c.hostCall}) << c.name;
    }
}

TEST_F(ZorvanAndroidTable, MissingMethodsOnlyLogAndQueriesAnswerFalse) {
    // Same names under other signatures, and the bridge's own names under another class.
    addRecorder("c2d_canShowTVAd", "()I", int32_t{1});
    // "(J)V" takes a long where the bridge asks for "(I)V", so it must not be found.
    addRecorder("c2d_sharepic", "(J)V");
    // Answers true, so a bridge that fell back to the app's own class would be noticed by its
    // answer as well as by its log.
    HostMethods::instance().addNative(Zorvan_android::kHostClass, "c2d_canShowMoreGame", "()Z",
                                      [](const HostArgs&) { return HostValue(true); });
    for (const BridgeCase& c : bridgeCases()) {
        LogCapture capture;
        EXPECT_FALSE(c.run()) << c.name;
        EXPECT_EQ(capture.lines(), c.missing) << c.name;
    }
    // The near matches were not called either, so a mismatch is settled at the lookup, before
    // anything runs.
    EXPECT_TRUE(calls.empty());
}

// Tells the host's answer apart from the method's mere presence: both methods exist and are
// called, and still the result is false.
TEST_F(ZorvanAndroidTable, AHostAnsweringFalseIsFalse) {
    addRecorder("c2d_canShowTVAd", "()Z", false);
    addRecorder("c2d_canShowMoreGame", "()Z", false);
    LogCapture quiet;
    EXPECT_FALSE(Zorvan_android::c2d_canShowTVAd());
    EXPECT_FALSE(Zorvan_android::c2d_canShowMoreGame());
    EXPECT_EQ(calls, (Lines{"c2d_canShowTVAd", "c2d_canShowMoreGame"}));
}

// ---------------------------------------------------------------- a real Java VM

// One VM for the whole binary: a process can never create a second.
class ZorvanAndroidJava : public ::testing::Test {
protected:
    // Keeps the address of the VM that the helper returns by reference, for the tests and for the
    // removal of its classes afterwards.
    static void SetUpTestSuite() { vm() = &testvm::startJavaTestVm("game"); }
    static void TearDownTestSuite() { testvm::removeClasses(*vm()); }
    void SetUp() override {
        // Comes before the check for setup errors: a machine that cannot run the VM skips these
        // tests, while a VM that failed to get ready fails them. TearDown runs in both cases.
        if (!vm()->skipReason.empty()) GTEST_SKIP() << vm()->skipReason;
        ASSERT_EQ(vm()->setupError, "");
        HostMethods::instance().clearNatives();
        Zorvan_android::setHostClass(Zorvan_android::kHostClass);
        // The Java hosts note their calls inside the VM, which outlives each test, so notes left
        // from earlier tests are emptied first.
        takeCalls(Zorvan_android::kHostClass);
        takeCalls("com/zorvan/ZorvanPartial");
    }
    void TearDown() override {
        HostMethods::instance().clearNatives();
        Zorvan_android::setHostClass(Zorvan_android::kHostClass);
        eng::MainThreadQueue::instance().clear();  // the Java host's video end
    }

    // The pointer lives inside the function and is returned by reference, so SetUpTestSuite can
    // assign to it and no definition outside the class is needed.
    static testvm::JavaTestVm*& vm() { static testvm::JavaTestVm* shared = nullptr; return shared; }

    // Reads the calls a Java host has noted and empties its list. Each call ends with a semicolon,
    // so two calls in a row would read "a;b;".
    static std::string takeCalls(const std::string& hostClass) {
        auto take = HostMethods::instance().findStatic(hostClass, "takeCalls", "()Ljava/lang/String;");
        // A text no host would note, so a host without this method fails the comparison with a
        // readable message.
        if (!take) return "<no takeCalls>";
        auto answer = take.call();
        return std::get<std::string>(answer);
    }
};

TEST_F(ZorvanAndroidJava, EveryCallReachesTheJavaHost) {
    for (const BridgeCase& c : bridgeCases()) {
        LogCapture capture;
        EXPECT_EQ(c.run(), c.query) << c.name;
        EXPECT_EQ(capture.lines(), c.found) << c.name;
        // Emptied after every case, so the text holds this call alone; for c2d_sharepic it is
        // "c2d_sharepic 12;".
        EXPECT_EQ(takeCalls(Zorvan_android::kHostClass), c.hostCall + ";") << c.name;
    }
    EXPECT_EQ(eng::MainThreadQueue::instance().pendingCount(), 1u);  // the video's end, from a Java thread
    // Answers come from the host, not from the lookup succeeding.
    HostMethods::instance().findStatic(Zorvan_android::kHostClass, "setAnswers", "(ZZ)V").call({false, false});
    LogCapture quiet;
    EXPECT_FALSE(Zorvan_android::c2d_canShowTVAd());
    EXPECT_FALSE(Zorvan_android::c2d_canShowMoreGame());
    // The answers are static state in the VM, so they go back to true for whichever test runs
    // next.
    HostMethods::instance().findStatic(Zorvan_android::kHostClass, "setAnswers", "(ZZ)V").call({true, true});
}

TEST_F(ZorvanAndroidJava, AnOlderHostClassMissesWhatItLacks) {
    Zorvan_android::setHostClass("com/zorvan/ZorvanPartial");
    // The table does not stand in for a class the VM has.
    HostMethods::instance().addNative("com/zorvan/ZorvanPartial", "c2d_canShowTVAd", "()Z",
                                      [](const HostArgs&) { return HostValue(true); });
    for (const BridgeCase& c : bridgeCases()) {
        // Compares the bridge's name, not the host's: c2d_exit_game is the call that ends up in
        // c2d_exit.
        bool present = std::string(c.name) == "c2d_exit_game";  // c2d_canShowMoreGame has another signature
        LogCapture capture;
        // c2d_exit is found but is not a query, and the two queries are missing, so every answer
        // is false.
        EXPECT_FALSE(c.run()) << c.name;
        EXPECT_EQ(capture.lines(), present ? c.found : c.missing) << c.name;
    }
    EXPECT_EQ(takeCalls("com/zorvan/ZorvanPartial"), "c2d_exit;");

    // A class the VM cannot find has to act like one without methods: each call logs its missing
    // lines and none of them fails in another way.
    Zorvan_android::setHostClass("com/zorvan/Absent");
    for (const BridgeCase& c : bridgeCases()) {
        LogCapture capture;
        EXPECT_FALSE(c.run()) << c.name;
        EXPECT_EQ(capture.lines(), c.missing) << c.name;
    }
    // The app's own class was not called in either round, so the bridge does not fall back to it
    // when the chosen class lacks something.
    EXPECT_EQ(takeCalls(Zorvan_android::kHostClass), "");
}

}  // namespace
