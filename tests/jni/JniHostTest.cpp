// The JNI host on a real Java VM: every host call of the game reaches its Java method, with the
// method's exact signature and argument; the natives the host calls back reach the game.
#include "Classes/bridge/BridgeCallbacks.h"
#include "Classes/bridge/GoogleAnalytics.h"
#include "Classes/bridge/demoClass.h"
#include "Classes/base/SettingsKeys.h"
#include "JavaVmEnvironment.h"
#include "bridge/EngineUnderTest.h"
#include "bridge/HostOperations.h"
#include "host/HostClassNames.h"
#include "host/JniHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using jnitest::JavaCall;
using jnitest::JavaVmEnvironment;
using testsupport::HostOperation;
using testsupport::LogCapture;
using testsupport::PrintTo;

const host::HostClassNames& names() {
    return host::HostClassNames::configured();
}

// Gives suite and test joined by a dot. A parameterised test carries its prefix and row name too,
// as in "Jni/ScaleText.IsTheGameText/Null". Must be called while a test runs, since there is no
// current test info otherwise.
std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

// Every test starts with nothing recorded and ends with the VM's JNI checks silent and no
// exception pending.
class OnTheVm : public ::testing::Test {
protected:
    LogCapture log;

    void SetUp() override {
        ASSERT_NE(JavaVmEnvironment::vm(), nullptr);
        // Both takes are made for their side effect: they empty the records, so calls and VM
        // output from before this test are not counted against it.
        jnitest::takeJavaCalls();
        JavaVmEnvironment::takeOutput();
    }
    void TearDown() override {
        EXPECT_FALSE(JavaVmEnvironment::env()->ExceptionCheck());
        // Taking the output empties it, so it is kept in a local for both searches and for the
        // failure message.
        const std::string output = JavaVmEnvironment::takeOutput();
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
    }
};

// No test has to install this host: it is the one that loading the game's library into the VM left
// current, and the tests below run against it.
TEST_F(OnTheVm, LoadingTheLibraryMadeTheJniHostCurrent) {
    EXPECT_NE(dynamic_cast<host::JniHost*>(host::currentHost()), nullptr);
}

class JavaMethod : public OnTheVm, public ::testing::WithParamInterface<HostOperation> {
protected:
    // The call the Java host class receives from the operation, on the named thread.
    JavaCall expected(const std::string& thread) const {
        const testsupport::HostCall& call = GetParam().call;
        std::optional<std::u16string> argument;
        // An operation without an argument leaves this nullopt, which is also how a recorded call
        // shows that it had none.
        if (call.argument) argument = jnitest::widen(*call.argument);
        return {names().of(call.cls), call.method, argument, thread};
    }
};

// Compares the calls in order, oldest first. The size is asserted because the loop indexes both
// lists; that assertion leaves only this helper, and the calling test goes on.
void expectCalls(const std::vector<JavaCall>& actual, const std::vector<JavaCall>& wanted) {
    ASSERT_EQ(actual.size(), wanted.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].cls, wanted[i].cls);
        EXPECT_EQ(actual[i].method, wanted[i].method);
        EXPECT_EQ(actual[i].argument, wanted[i].argument);
        EXPECT_EQ(actual[i].thread, wanted[i].thread);
    }
}

TEST_P(JavaMethod, ReceivesTheCallWithItsArgument) {
    GetParam().run();
    expectCalls(jnitest::takeJavaCalls(), {expected("main")});
    EXPECT_EQ(log.count("Failed to find"), 0);
    EXPECT_EQ(log.count("host:"), 0);
}

TEST_P(JavaMethod, ThrowingIsLoggedAndClearedAndTheNextCallWorks) {
    // Arms a single failure: the first run below throws, the second does not.
    jnitest::failNextJavaCall("no advert today");
    GetParam().run();
    const std::string& cls = names().of(GetParam().call.cls);
    EXPECT_EQ(log.count("host: " + cls + "." + GetParam().call.method +
                        " threw java.lang.IllegalStateException: no advert today"),
              1);
    // The host has to clear the exception itself, since JNI forbids most calls while one is
    // pending and the second run would then break the VM's checks.
    EXPECT_FALSE(JavaVmEnvironment::env()->ExceptionCheck());
    GetParam().run();
    // Two calls are expected because the Java side records a call even when it then throws.
    expectCalls(jnitest::takeJavaCalls(), {expected("main"), expected("main")});
    EXPECT_EQ(log.count("threw"), 1);
}

// The operation runs on a plain C++ thread that the VM does not know, so the host must attach it,
// under the name "vantaloo". After the join no live Java thread may bear that name, which shows
// that the attachment ended with the thread.
TEST_P(JavaMethod, IsCalledFromAThreadOfTheGameThatIsAttachedWhileItLives) {
    std::thread caller([] { GetParam().run(); });
    caller.join();
    expectCalls(jnitest::takeJavaCalls(), {expected("vantaloo")});
    EXPECT_EQ(jnitest::liveJavaThreadsNamed("vantaloo"), 0);
}

TEST_P(JavaMethod, ThatTheHostLacksIsSkippedAndOnlyAnalyticsLogsIt) {
    // Classes of another version of the host: one missing, the others without these methods.
    const host::HostClassNames other{"org/vantaloo/jnitest/NoSuchActivity", "org/vantaloo/jnitest/HostCallLog",
                                     "org/vantaloo/jnitest/HostCallLog", "org/vantaloo/jnitest/BareAnalytics"};
    host::Host* loaded = host::currentHost();
    {
        // Building a host looks its classes up, so the missing one is logged here, once. The line
        // is cleared afterwards so that the last check sees only what the operation itself logs.
        host::JniHost bare(JavaVmEnvironment::vm(), JavaVmEnvironment::env(), other);
        EXPECT_EQ(log.lines, std::vector<std::string>{"host: no Java class org/vantaloo/jnitest/NoSuchActivity"});
        log.lines.clear();
        host::setCurrentHost(&bare);
        GetParam().run();
        // The loaded host is put back before the block ends: bare is destroyed there and must not
        // remain the current host.
        host::setCurrentHost(loaded);
    }
    EXPECT_TRUE(jnitest::takeJavaCalls().empty());
    EXPECT_EQ(log.lines, GetParam().logsMissing);
}

INSTANTIATE_TEST_SUITE_P(Jni, JavaMethod, ::testing::ValuesIn(testsupport::hostOperations()), testsupport::ByName{});

// The VM's JNI checks warn when a thread piles up local references; a thread of the game makes
// many calls over its life.
TEST_F(OnTheVm, ManyCallsLeaveNoLocalReferencesBehind) {
    // This thread never returns into Java, so no returning native frame frees its local
    // references; the host must release them call by call. The warning itself would be caught in
    // TearDown.
    std::thread caller([] {
        for (int i = 0; i < 200; ++i) {
            demoClass::getInstance();
            GoogleAnalytics::sendScreen("Pelloria : MainScreen");
        }
    });
    caller.join();
    for (int i = 0; i < 200; ++i) demoClass::ZYNPromotion_HideMoreButton();
    // The thread makes two calls in each of 200 rounds, which is 400, and the main thread adds 200
    // more.
    EXPECT_EQ(jnitest::takeJavaCalls().size(), 600u);
}

// A host class with a method for every kind of result.
class ResultKinds : public OnTheVm {
protected:
    static constexpr const char* kReturns = "org/vantaloo/jnitest/Returns";
    // All four class names are the same, so whichever HostClass a test passes leads to Returns.
    // This host is called directly and never made current.
    host::JniHost returns{JavaVmEnvironment::vm(), JavaVmEnvironment::env(),
                          host::HostClassNames{kReturns, kReturns, kReturns, kReturns}};
};

// One static method and its JNI signature, whose last part is the result type. The argument is set
// only where the signature takes a String.
struct ResultRow {
    const char* name;
    const char* method;
    const char* signature;
    std::optional<std::string> argument;
};

class ResultKind : public ResultKinds, public ::testing::WithParamInterface<ResultRow> {};

TEST_P(ResultKind, IsCalledAndItsResultDropped) {
    EXPECT_TRUE(
        returns.callStatic(host::HostClass::Activity, GetParam().method, GetParam().signature, GetParam().argument));
    // The wanted argument is nullopt in every row, even for "aString", which is passed "text":
    // these records show that the method ran, not what it was given.
    expectCalls(jnitest::takeJavaCalls(), {{kReturns, GetParam().method, std::nullopt, "main"}});
    EXPECT_TRUE(log.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Jni, ResultKind,
    ::testing::Values(ResultRow{"Void", "nothing", "()V", std::nullopt},
                      ResultRow{"Boolean", "aBoolean", "()Z", std::nullopt},
                      ResultRow{"Byte", "aByte", "()B", std::nullopt}, ResultRow{"Char", "aChar", "()C", std::nullopt},
                      ResultRow{"Short", "aShort", "()S", std::nullopt}, ResultRow{"Int", "anInt", "()I", std::nullopt},
                      ResultRow{"Long", "aLong", "()J", std::nullopt},
                      ResultRow{"Float", "aFloat", "()F", std::nullopt},
                      ResultRow{"Double", "aDouble", "()D", std::nullopt},
                      ResultRow{"Object", "aString", "(Ljava/lang/String;)Ljava/lang/String;", "text"},
                      ResultRow{"Array", "anArray", "()[I", std::nullopt}),
    testsupport::ByName{});

// The mismatch is tried both ways: a String for a method that takes none, and none for a method
// that takes one. Each is refused before Java is reached, with false and one log line, because JNI
// would not check the arguments against the signature itself.
TEST_F(ResultKinds, ACallWhoseArgumentsDoNotMatchTheSignatureIsRefused) {
    EXPECT_FALSE(returns.callStatic(host::HostClass::Activity, "nothing", "()V", "surplus"));
    EXPECT_FALSE(returns.callStatic(host::HostClass::Activity, "aString", "(Ljava/lang/String;)Ljava/lang/String;",
                                    std::nullopt));
    EXPECT_TRUE(jnitest::takeJavaCalls().empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "host: org/vantaloo/jnitest/Returns.nothing()V not called: the call passes one String",
                             "host: org/vantaloo/jnitest/Returns.aString(Ljava/lang/String;)Ljava/lang/String; not "
                             "called: the call passes no argument"}));
}

// The same text on both sides: the bytes the game passes, and the UTF-16 units Java must receive.
struct TextRow {
    const char* name;
    std::string text;
    std::u16string java;
};

class ArgumentText : public OnTheVm, public ::testing::WithParamInterface<TextRow> {};

TEST_P(ArgumentText, ArrivesAsTheSameCharacters) {
    GoogleAnalytics::sendScreen(GetParam().text);
    const std::vector<JavaCall> calls = jnitest::takeJavaCalls();
    // Asserted, since the next line reads the first call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argument, std::optional<std::u16string>(GetParam().java));
}

using namespace std::string_literals;

// Malformed UTF-8 becomes one U+FFFD per bad byte: the two bytes of Overlong give two, the three
// of EncodedSurrogate three. The Nul and OutsideTheBasicPlane rows matter because JNI's own
// modified UTF-8 encodes those characters differently from standard UTF-8. The s suffix keeps the
// text after the NUL, and the StrayByte literal is split so that its "b" is not read as another
// hex digit.
INSTANTIATE_TEST_SUITE_P(Jni, ArgumentText,
                         ::testing::Values(TextRow{"Empty", "", u""}, TextRow{"Latin", "Caf\u00e9", u"Caf\u00e9"},
                                           TextRow{"Arabic", "\u0633\u0644\u0627\u0645", u"\u0633\u0644\u0627\u0645"},
                                           TextRow{"OutsideTheBasicPlane", "\U0001F600!", u"\U0001F600!"},
                                           TextRow{"Nul", "a\0b"s, u"a\0b"s},
                                           TextRow{"StrayByte",
                                                   "a\xff"
                                                   "b",
                                                   u"a\uFFFDb"},
                                           TextRow{"Overlong", "\xc0\xaf", u"\uFFFD\uFFFD"},
                                           TextRow{"EncodedSurrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},
                                           TextRow{"Truncated", "x\xe2\x9c", u"x\uFFFD\uFFFD"}),
                         testsupport::ByName{});

// The natives, called from Java, with the game's callbacks set on the loaded host.
class Natives : public OnTheVm {
protected:
    // Declared before callbacks, which is built from its engine and so must be destroyed first.
    testsupport::EngineUnderTest game{testName()};
    BridgeCallbacks callbacks{game.engine()};

    void SetUp() override {
        OnTheVm::SetUp();
        host::currentHost()->setCallbacks(&callbacks);
    }
    void TearDown() override {
        // The loaded host outlives the fixture, so it must let go of the callbacks before they are
        // destroyed with it.
        host::currentHost()->setCallbacks(nullptr);
        OnTheVm::TearDown();
    }

    // What the four natives do, in the order Java calls them, for ScaleMyView("90").
    static std::vector<std::string> allFour() {
        // The availability setting is written true and later false, so the value left in the store
        // is false, as NativesFrom checks at its end.
        return {"log Scale : 0.910000",
                "setting Scale_Ratio float 0.91",
                "flush",
                "log 90 View Scale",
                "log Sharing Done",
                "message \"AdColony ad Available\" \"AdColony ad Available\"",
                "setting isAdColonyAdAvailable bool true",
                "flush",
                "message \"AdColony Video Compelte\" \"AdColony Video Compelte\"",
                "setting isAdColonyAdAvailable bool false",
                "flush"};
    }

    void expectOnTheGameThread() {
        // The test's own thread calls frame(), so it stands for the game thread.
        for (std::thread::id id : game.threads()) EXPECT_EQ(id, std::this_thread::get_id());
    }
};

struct CallerRow {
    const char* name;
    const char* method;  // a static method of the bridge class that calls all four
};

class NativesFrom : public Natives, public ::testing::WithParamInterface<CallerRow> {};

TEST_P(NativesFrom, ReachTheGameInTheNextFrameOnItsThread) {
    jnitest::callJava(names().bridge, GetParam().method, u"90");
    // The Java call has returned, yet nothing has happened: the work waits for the next frame,
    // whichever thread asked for it.
    EXPECT_TRUE(game.outside().empty());
    game.frame();
    EXPECT_EQ(game.outside(), allFour());
    expectOnTheGameThread();
    EXPECT_FALSE(game.storedBool(keys::isAdColonyAdAvailable));
}

INSTANTIATE_TEST_SUITE_P(Jni, NativesFrom,
                         ::testing::Values(CallerRow{"TheCallingThread", "callNatives"},
                                           CallerRow{"ANewJavaThread", "callNativesFromNewThread"}),
                         testsupport::ByName{});

TEST_F(Natives, WithoutCallbacksAreDropped) {
    // Undoes what SetUp set. The frame is still run, so that work queued by mistake would show.
    host::currentHost()->setCallbacks(nullptr);
    jnitest::callJava(names().bridge, "callNatives", u"90");
    game.frame();
    EXPECT_TRUE(game.outside().empty());
}

// The Java text, where nullopt is a Java null, and the one line the game logs for it.
struct ScaleTextRow {
    const char* name;
    std::optional<std::u16string> java;
    std::string logged;
};

class ScaleText : public Natives, public ::testing::WithParamInterface<ScaleTextRow> {};

TEST_P(ScaleText, IsTheGameText) {
    jnitest::callJava(names().bridge, "ScaleMyView", GetParam().java);
    game.frame();
    // The whole record is this one line, so a refused text neither writes the scale setting nor
    // flushes the store.
    EXPECT_EQ(game.outside(), std::vector<std::string>{"log " + GetParam().logged});
}

// A null arrives as an empty text, and half a surrogate pair as U+FFFD. Arabic digits arrive
// unchanged but do not count as a decimal number.
INSTANTIATE_TEST_SUITE_P(
    Jni, ScaleText,
    ::testing::Values(ScaleTextRow{"Null", std::nullopt,
                                   "ScaleMyView: \"\" is not a decimal number; the view scale stays"},
                      ScaleTextRow{"ArabicDigits", u"\u0669\u0660",
                                   "ScaleMyView: \"\u0669\u0660\" is not a decimal number; the view scale stays"},
                      ScaleTextRow{"LoneSurrogate", u"9\xd800",
                                   "ScaleMyView: \"9\uFFFD\" is not a decimal number; the view scale stays"}),
    testsupport::ByName{});

}  // namespace
