// The game's calls into the host: which host method each operation calls, with which signature
// and argument, what the trace records of it, and what happens when the host lacks the method.
#include "Classes/bridge/GoogleAnalytics.h"
#include "Classes/bridge/demoClass.h"
#include "bridge/HostOperations.h"
#include "host/Host.h"
#include "host/RecordingHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace {

using host::HostClass;
using testsupport::HostCall;
using testsupport::HostOperation;
using testsupport::LogCapture;
using testsupport::PrintTo;

// A host that keeps every call whole, class and signature included.
class CallSpy : public host::Host {
public:
    std::vector<HostCall> calls;

    // Answering true makes each operation take the path of a host that has the method, whatever
    // class or signature it asks for.
    bool callStatic(HostClass cls, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override {
        calls.push_back({cls, method, signature, argument});
        return true;
    }
    void setCallbacks(host::HostCallbacks* /*callbacks*/) override {}
};

class HostCalls : public ::testing::TestWithParam<HostOperation> {
protected:
    LogCapture log;
    std::vector<std::string> events;
    host::RecordingHost recorder{[this](const std::string& event) { events.push_back(event); }};

    // The current host is a process-wide pointer, so it is set for each case and cleared
    // afterwards; otherwise the next test would reach a recorder that is gone.
    void SetUp() override { host::setCurrentHost(&recorder); }
    void TearDown() override { host::setCurrentHost(nullptr); }
};

TEST_P(HostCalls, CallsTheHostMethodWithItsSignatureAndArgument) {
    CallSpy spy;
    host::setCurrentHost(&spy);
    GetParam().run();
    // Comparing the whole vector also fails an operation that makes a second call or none.
    EXPECT_EQ(spy.calls, std::vector<HostCall>{GetParam().call});
}

TEST_P(HostCalls, IsOneTraceEvent) {
    GetParam().run();
    EXPECT_EQ(events, std::vector<std::string>{GetParam().event});
}

// The recorder refuses just this class and method pair, so the operation sees a failed lookup. No
// event may appear, and the expected log lines come from the table row.
TEST_P(HostCalls, AMissingMethodIsSkippedAndOnlyAnalyticsLogsIt) {
    recorder.setMissing(GetParam().call.cls, GetParam().call.method);
    GetParam().run();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.lines, GetParam().logsMissing);
}

// Having no host differs from having a host without the method: sendScreen still logs "called"
// here, but its "Failed to find static method" line must be absent.
TEST_P(HostCalls, WithoutAHostIsSkippedAndNotLoggedAsMissing) {
    host::setCurrentHost(nullptr);
    GetParam().run();
    EXPECT_EQ(log.lines, GetParam().logsNoHost);
}

INSTANTIATE_TEST_SUITE_P(Bridge, HostCalls, ::testing::ValuesIn(testsupport::hostOperations()), testsupport::ByName{});

TEST(SendScreen, LogsCalledBeforeTheCall) {
    // Host events and log lines go into one vector, because two separate ones could not show which
    // came first.
    std::vector<std::string> outside;
    host::RecordingHost recorder([&](const std::string& event) { outside.push_back(event); });
    host::setCurrentHost(&recorder);
    const int sink = engine::addLogSink([&](const std::string& line) { outside.push_back("log " + line); });
    GoogleAnalytics::sendScreen("Pelloria : MainScreen");
    // Both registrations refer to locals of this test, so they are undone before those locals end.
    engine::removeLogSink(sink);
    host::setCurrentHost(nullptr);
    EXPECT_EQ(outside, (std::vector<std::string>{"log GoogleAnalyticsJni: called",
                                                 "host sendScreen \"Pelloria : MainScreen\""}));
}

// The host numbers its languages in its own order.
struct LanguageRow {
    const char* name;
    int languageId;
    // Kept as text because the host takes a string: id 19 must arrive as "1", not as a number.
    const char* hostIndex;
};

class LanguageIndex : public ::testing::TestWithParam<LanguageRow> {};

TEST_P(LanguageIndex, IsSentAsDecimalText) {
    CallSpy spy;
    host::setCurrentHost(&spy);
    demoClass::My_LanguageCodeIs(GetParam().languageId);
    host::setCurrentHost(nullptr);
    // An assertion that ends the test here, since the next lines index calls[0].
    ASSERT_EQ(spy.calls.size(), 1u);
    EXPECT_EQ(spy.calls[0].method, "call_multilang");
    EXPECT_EQ(spy.calls[0].argument, std::optional<std::string>(GetParam().hostIndex));
}

// Ten ids map to "0" through "9". The other rows, among them 13, 0, 55, a negative id and INT_MAX,
// must all send "10", so an id outside the ten is still answered with a valid index.
INSTANTIATE_TEST_SUITE_P(Bridge, LanguageIndex,
                         ::testing::Values(LanguageRow{"Id54", 54, "0"}, LanguageRow{"Id19", 19, "1"},
                                           LanguageRow{"Id10", 10, "2"}, LanguageRow{"Id15", 15, "3"},
                                           LanguageRow{"Id41", 41, "4"}, LanguageRow{"Id29", 29, "5"},
                                           LanguageRow{"Id26", 26, "6"}, LanguageRow{"Id34", 34, "7"},
                                           LanguageRow{"Id2", 2, "8"}, LanguageRow{"Id21", 21, "9"},
                                           LanguageRow{"English13", 13, "10"}, LanguageRow{"Id0", 0, "10"},
                                           LanguageRow{"Id55", 55, "10"}, LanguageRow{"Negative", -1, "10"},
                                           LanguageRow{"Largest", INT_MAX, "10"}),
                         testsupport::ByName{});

}  // namespace
