// Host method lookup: signatures, the native table, the main-thread queue, and a real Java VM
// running the test host classes of tests/data/host (compiled with the JDK's javac at run time).
#include <gtest/gtest.h>

#include "../support/JavaTestVm.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "eng/Director.h"
#include "eng/HostMethods.h"
#include "eng/JniHost.h"
#include "eng/Log.h"
#include "eng/MainThreadQueue.h"
#include "eng/NotificationCenter.h"


using namespace eng;
namespace fs = std::filesystem;

namespace {

// Checks how a static host method is found by class name, method name and signature, and then
// called through one of two back ends: a table of C++ functions or a Java VM. Values cross in both
// directions as HostValue, and a call that cannot be carried out answers a default and logs a
// line. The queue tests cover the way back, where work posted from another thread waits for the
// director's next step. Tables, queue, director and notification centre are shared objects, so the
// fixtures clear them between tests. The class named here is the one looked up in the VM.
const char* const kHostClass = "com/zorvan/Zorvan";

// Gives a visible marker for other types instead of throwing as std::get would, so a wrong result
// shows up as a readable mismatch in the comparison.
std::string text(const HostValue& v) {
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : "<not a string>";
}

// ---------------------------------------------------------------- signatures

TEST(HostSignature, ParsesTheTypesTheBridgeCarriesAndRejectsTheRest) {
    using T = HostType;
    // For rejected signatures only `valid` is compared; the empty arguments and the Void result
    // merely fill the row.
    struct Case {
        const char* text;
        bool valid;
        std::vector<HostType> arguments;
        HostType result;
    };
    // A class type runs from L to its semicolon and counts as one argument:
    // "(Ljava/lang/String;IJZ)" has four, namely String, Int, Long and Boolean. The rejected rows
    // include a missing result, a missing bracket, a class name without its semicolon and text
    // left over after the result.
    const Case cases[] = {
        {"()Z", true, {}, T::Boolean},
        {"()V", true, {}, T::Void},
        {"(I)V", true, {T::Int}, T::Void},
        {"(Ljava/lang/String;IJZ)Ljava/lang/String;", true, {T::String, T::Int, T::Long, T::Boolean}, T::String},
        {"(J)J", true, {T::Long}, T::Long},
        {"", false, {}, T::Void},
        {"()", false, {}, T::Void},
        {"Z", false, {}, T::Void},
        {"(V)V", false, {}, T::Void},       // void is no argument
        {"(I", false, {}, T::Void},
        {"(F)V", false, {}, T::Void},       // not a carried type
        {"([I)V", false, {}, T::Void},
        {"(Ljava/lang/Object;)V", false, {}, T::Void},
        {"(Ljava/lang/String)V", false, {}, T::Void},
        {"()ZZ", false, {}, T::Void},
    };
    for (const Case& c : cases) {
        auto sig = HostSignature::parse(c.text);
        // Asserted rather than expected, since the lines below rely on the outcome and read
        // through `sig`.
        ASSERT_EQ(sig.has_value(), c.valid) << c.text;
        if (!sig) continue;
        EXPECT_EQ(sig->arguments, c.arguments) << c.text;
        EXPECT_EQ(sig->result, c.result) << c.text;
    }
}

// ---------------------------------------------------------------- native table

struct HostTable : ::testing::Test {
    void SetUp() override { HostMethods::instance().clearNatives(); }
    // The registered functions capture locals of the test by reference. Clearing the table here
    // keeps them from being called after those locals are gone.
    void TearDown() override { HostMethods::instance().clearNatives(); }
    HostMethods& methods = HostMethods::instance();
};

TEST_F(HostTable, FindsByClassNameAndSignatureAndPassesValuesBothWays) {
    std::vector<std::string> calls;
    // Arguments arrive by position in the order of the signature: a[0] is the int and a[1] the
    // string, so 12 and "cg" give "cg#12". The std::get calls would throw on another type; a call
    // whose arguments do not fit the signature is turned away before it gets here.
    methods.addNative("app/Host", "label", "(ILjava/lang/String;)Ljava/lang/String;", [&](const HostArgs& a) {
        calls.push_back("label");
        return HostValue(std::get<std::string>(a[1]) + "#" + std::to_string(std::get<int32_t>(a[0])));
    });
    methods.addNative("app/Host", "ready", "()Z", [&](const HostArgs&) {
        calls.push_back("ready");
        return HostValue(true);
    });

    HostMethod label = methods.findStatic("app/Host", "label", "(ILjava/lang/String;)Ljava/lang/String;");
    ASSERT_TRUE(label);
    EXPECT_EQ(label.backend(), HostBackend::NativeTable);
    EXPECT_EQ(text(label.call({int32_t{12}, std::string("cg")})), "cg#12");
    EXPECT_TRUE(methods.findStatic("app/Host", "ready", "()Z").callBool());
    // Finding a method must not run it, so the list holds just the two calls made above.
    EXPECT_EQ(calls, (std::vector<std::string>{"label", "ready"}));

    // Each part of the key matters.
    EXPECT_FALSE(methods.findStatic("app/Other", "ready", "()Z"));
    EXPECT_FALSE(methods.findStatic("app/Host", "steady", "()Z"));
    EXPECT_FALSE(methods.findStatic("app/Host", "ready", "()V"));
    // The back end is chosen by class name alone; no method or signature is needed to ask.
    EXPECT_EQ(methods.backendFor("app/Host"), HostBackend::NativeTable);
    EXPECT_EQ(methods.backendFor("app/Other"), HostBackend::None);
}

TEST_F(HostTable, AddingAgainReplacesAndRemovingForgets) {
    methods.addNative("app/Host", "count", "()I", [](const HostArgs&) { return HostValue(int32_t{1}); });
    // The same class, name and signature form the same key, so the second function takes the place
    // of the first and the call answers 2.
    methods.addNative("app/Host", "count", "()I", [](const HostArgs&) { return HostValue(int32_t{2}); });
    EXPECT_EQ(std::get<int32_t>(methods.findStatic("app/Host", "count", "()I").call()), 2);
    methods.removeNative("app/Host", "count", "()I");
    EXPECT_FALSE(methods.findStatic("app/Host", "count", "()I"));
    // "count" was the only method of the class, and with its last entry gone the class no longer
    // counts as known to the table.
    EXPECT_FALSE(methods.hasNativeClass("app/Host"));
}

TEST_F(HostTable, MisfitArgumentsAndResultsAreLoggedAndAnswerTheDefault) {
    int called = 0;
    methods.addNative("app/Host", "show", "(I)Z", [&](const HostArgs&) {
        ++called;
        return HostValue(std::string("yes"));  // not a boolean
    });
    HostMethod show = methods.findStatic("app/Host", "show", "(I)Z");
    ASSERT_TRUE(show);
    LogCapture capture;
    // The string "12" is not converted to an int, and the empty list on the next line lacks the
    // argument. Both calls answer false without running the function, which is why `called` stays
    // 0.
    EXPECT_FALSE(show.callBool({std::string("12")}));
    EXPECT_FALSE(show.callBool({}));
    EXPECT_EQ(called, 0);
    // Here the argument fits, so the function does run and `called` becomes 1. Its string is not
    // the promised boolean, so the caller gets false and a different log line.
    EXPECT_FALSE(show.callBool({int32_t{12}}));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "host method show: arguments do not fit (I); not called",
                                   "host method show: arguments do not fit (I); not called",
                                   "host method show: answered a value that is not Z",
                               }));
}

TEST_F(HostTable, AnUnusableSignatureIsLoggedAndFindsNothing) {
    methods.addNative("app/Host", "scale", "(F)V", [](const HostArgs&) { return HostValue(); });
    // The capture begins after addNative, so the expected line comes from the lookup. The lookup
    // finds nothing even though an entry with exactly this key was added, because the signature
    // itself cannot be carried.
    LogCapture capture;
    EXPECT_FALSE(methods.findStatic("app/Host", "scale", "(F)V"));
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"host method scale: signature (F)V is not one the bridge can carry"}));
}

TEST(HostMethodEmpty, AnEmptyMethodCallsNothing) {
    HostMethod none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.callBool());
    // std::monostate is the variant's empty alternative, so the caller gets a value that holds
    // nothing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(none.call()));
}

// ---------------------------------------------------------------- main-thread queue

struct MainThreadQueueTest : ::testing::Test {
    void SetUp() override {
        Director::instance().reset();
        NotificationCenter::instance().clear();
        queue.clear();
        // Attaching has to come after the director's reset, because a reset detaches the queue and
        // posted work would then stay pending.
        queue.attachToDirector();
    }
    void TearDown() override {
        // Work still pending may refer to locals of the finished test, so it is dropped before
        // another step could run it.
        queue.clear();
        NotificationCenter::instance().clear();
        Director::instance().reset();
    }
    MainThreadQueue& queue = MainThreadQueue::instance();
};

TEST_F(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsInOrderOnTheNextStep) {
    std::vector<int> ran;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    // The worker captures `i` by value, since the loop has moved on by the time the work runs. The
    // results are captured by reference, which is sound because they are touched only on the main
    // thread after the join.
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i)
            queue.post([&, i] {
                ran.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
    });
    worker.join();
    // The worker has finished by now, so an empty list shows that posting alone runs nothing, and
    // all five items must be waiting.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.pendingCount(), 5u);
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, WorkPostedWhileRunningWaitsForTheNextStep) {
    std::vector<std::string> ran;
    // The inner item is added while the queue is being worked off. It must not join the same pass:
    // the first step gives "first" alone and the second step adds "second". Work that keeps
    // posting itself again therefore cannot hold up a step for ever.
    queue.post([&] {
        ran.push_back("first");
        queue.post([&] { ran.push_back("second"); });
    });
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainThreadQueueTest, NotificationsArriveThroughTheCentreAndAResetNeedsAttachingAgain) {
    int heard = 0;
    NotificationCenter::instance().addObserver(this, "showTVAdsEnd", [&](const std::string&) { ++heard; });
    // The thread is joined at once, so the count of 0 below means the notification is waiting in
    // the queue, not that the thread has yet to post it.
    std::thread([&] { queue.postNotification("showTVAdsEnd"); }).join();
    EXPECT_EQ(heard, 0);
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(heard, 1);

    // A paused director runs no timers; the notification waits for resume.
    queue.postNotification("showTVAdsEnd");
    Director::instance().pause();
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(heard, 1);
    Director::instance().resume();
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(heard, 2);

    Director::instance().reset();
    EXPECT_FALSE(queue.isAttached());
    // Posting still works while detached: the item stays in the queue through the next step and is
    // delivered once the queue is attached again, which takes the count from 2 to 3.
    queue.postNotification("showTVAdsEnd");
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(heard, 2);
    queue.attachToDirector();
    queue.attachToDirector();  // attached once, run once
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(heard, 3);
}

// ---------------------------------------------------------------- a real Java VM

// One VM for the whole binary: a process can never create a second.
class JavaHost : public ::testing::Test {
protected:
    // Runs once before the first test of this suite. The tests share the VM through the pointer
    // kept in vm().
    static void SetUpTestSuite() { vm() = &testvm::startJavaTestVm("engine"); }
    static void TearDownTestSuite() { testvm::removeClasses(*vm()); }
    void SetUp() override {
        // In SetUp a skip also keeps the test body from running. It is checked before the setup
        // error, so a VM that could not be tried is reported as skipped and not as failed.
        if (!vm()->skipReason.empty()) GTEST_SKIP() << vm()->skipReason;
        ASSERT_EQ(vm()->setupError, "");
        ASSERT_TRUE(JniHost::instance().hasVm());
        HostMethods::instance().clearNatives();
        // The VM and its classes live on from test to test. Taking the recorded calls here and
        // ignoring them keeps earlier ones out of this test's expectations.
        takeCalls();
    }
    void TearDown() override { HostMethods::instance().clearNatives(); }

    // Returns a reference to the pointer so that SetUpTestSuite can assign it. It is null until
    // then, so nothing may go through it earlier.
    static testvm::JavaTestVm*& vm() { static testvm::JavaTestVm* shared = nullptr; return shared; }

    static std::string takeCalls() {
        HostMethod take = HostMethods::instance().findStatic(kHostClass, "takeCalls", "()Ljava/lang/String;");
        // The marker differs from the one in text(), so a failed lookup can be told from an answer
        // of the wrong type.
        return take ? text(take.call()) : "<no takeCalls>";
    }

    HostMethods& methods = HostMethods::instance();
};

TEST_F(JavaHost, CallsStaticMethodsWithEveryCarriedType) {
    HostMethod describe = methods.findStatic(kHostClass, "describe", "(Ljava/lang/String;IJZ)Ljava/lang/String;");
    ASSERT_TRUE(describe);
    EXPECT_EQ(describe.backend(), HostBackend::JavaVm);
    // The values would show a loss on the way: the text goes beyond ASCII, the int is negative,
    // and 1 << 40 = 1099511627776 does not fit in 32 bits. The same holds for 5000000000 below.
    EXPECT_EQ(text(describe.call({std::string("héllo 你好"), int32_t{-7}, int64_t{1} << 40, true})),
              "héllo 你好|-7|1099511627776|true");
    EXPECT_EQ(std::get<int32_t>(methods.findStatic(kHostClass, "twice", "(I)I").call({int32_t{21}})), 42);
    EXPECT_EQ(std::get<int64_t>(methods.findStatic(kHostClass, "negate", "(J)J").call({int64_t{5000000000}})),
              -5000000000);

    HostMethod setAnswers = methods.findStatic(kHostClass, "setAnswers", "(ZZ)V");
    HostMethod canShow = methods.findStatic(kHostClass, "c2d_canShowTVAd", "()Z");
    // The first flag decides what c2d_canShowTVAd answers: it is false here and true in the second
    // call, while the other flag stays the same.
    setAnswers.call({false, true});
    EXPECT_FALSE(canShow.callBool());
    setAnswers.call({true, true});
    EXPECT_TRUE(canShow.callBool());
    methods.findStatic(kHostClass, "c2d_sharepic", "(I)V").call({int32_t{12}});
    // Only the c2d_ methods called here show up in the record, in call order and with their
    // argument; describe, twice, negate and setAnswers leave no entry.
    EXPECT_EQ(takeCalls(), "c2d_canShowTVAd;c2d_canShowTVAd;c2d_sharepic 12;");
}

TEST_F(JavaHost, MissesAndThrowsLeaveNoExceptionPending) {
    LogCapture capture;
    // Every miss leaves a Java error behind; the next call must still work (-Xcheck:jni checks it).
    EXPECT_FALSE(methods.findStatic("com/zorvan/Nowhere", "c2d_exit", "()V"));
    // `twice` is called after each kind of failure with a new number: 2, 3, 4 and 5 give 4, 6, 8
    // and 10. Each answer therefore belongs to its own call and is not left from an earlier one.
    EXPECT_EQ(std::get<int32_t>(methods.findStatic(kHostClass, "twice", "(I)I").call({int32_t{2}})), 4);
    EXPECT_FALSE(methods.findStatic(kHostClass, "c2d_missing", "()V"));
    EXPECT_EQ(std::get<int32_t>(methods.findStatic(kHostClass, "twice", "(I)I").call({int32_t{3}})), 6);
    EXPECT_FALSE(methods.findStatic(kHostClass, "twice", "(J)I"));  // right name, wrong signature
    EXPECT_EQ(std::get<int32_t>(methods.findStatic(kHostClass, "twice", "(I)I").call({int32_t{4}})), 8);

    HostMethod fail = methods.findStatic(kHostClass, "fail", "()I");
    ASSERT_TRUE(fail);
    // A method that throws answers the default of its result type, which is 0 for an int.
    EXPECT_EQ(std::get<int32_t>(fail.call()), 0);
    EXPECT_EQ(std::get<int32_t>(methods.findStatic(kHostClass, "twice", "(I)I").call({int32_t{5}})), 10);
    // One line in all: the three failed lookups log nothing, and only the thrown exception is
    // reported, with its class and message.
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"host method fail threw java.lang.IllegalStateException: host refused"}));
}

TEST_F(JavaHost, TheVmAnswersOnlyForClassesItFinds) {
    // The table's version answers -1, so the 16 expected below can only come from the VM.
    methods.addNative(kHostClass, "twice", "(I)I", [](const HostArgs&) { return HostValue(int32_t{-1}); });
    methods.addNative(kHostClass, "c2d_tableOnly", "()Z", [](const HostArgs&) { return HostValue(true); });
    methods.addNative("com/zorvan/TableOnly", "c2d_canShowTVAd", "()Z", [](const HostArgs&) { return HostValue(true); });

    EXPECT_EQ(methods.backendFor(kHostClass), HostBackend::JavaVm);
    EXPECT_EQ(std::get<int32_t>(methods.findStatic(kHostClass, "twice", "(I)I").call({int32_t{8}})), 16);
    // The class is the VM's, so the VM's answer holds even where the table has the method.
    EXPECT_FALSE(methods.findStatic(kHostClass, "c2d_tableOnly", "()Z"));

    EXPECT_EQ(methods.backendFor("com/zorvan/TableOnly"), HostBackend::NativeTable);
    HostMethod fromTable = methods.findStatic("com/zorvan/TableOnly", "c2d_canShowTVAd", "()Z");
    ASSERT_TRUE(fromTable);
    EXPECT_EQ(fromTable.backend(), HostBackend::NativeTable);
    EXPECT_TRUE(fromTable.callBool());
    EXPECT_EQ(methods.backendFor("com/zorvan/Nowhere"), HostBackend::None);
}

TEST_F(JavaHost, AJavaThreadPostsANotificationThatTheNextStepDelivers) {
    // The JavaHost fixture leaves these shared objects alone, so the test prepares them itself.
    // The reset comes before attaching, because a reset detaches the queue.
    Director::instance().reset();
    NotificationCenter::instance().clear();
    MainThreadQueue::instance().clear();
    MainThreadQueue::instance().attachToDirector();
    int heard = 0;
    NotificationCenter::instance().addObserver(this, "showTVAdsEnd", [&](const std::string&) { ++heard; });

    methods.findStatic(kHostClass, "c2d_showTVAd", "()V").call();  // returns once its thread posted
    EXPECT_EQ(takeCalls(), "c2d_showTVAd;");
    // The notification was posted from the Java thread and sits in the queue as one item; the
    // observer hears nothing until the step.
    EXPECT_EQ(MainThreadQueue::instance().pendingCount(), 1u);
    EXPECT_EQ(heard, 0);
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(heard, 1);
    // A second step must not deliver the same notification again.
    Director::instance().step(1.0 / 60);
    EXPECT_EQ(heard, 1);

    // The observer refers to the local `heard`, so it is removed before that variable goes out of
    // scope.
    NotificationCenter::instance().clear();
    Director::instance().reset();
}

}  // namespace
