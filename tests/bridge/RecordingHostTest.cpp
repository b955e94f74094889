// The desktop host: its calls as trace events, methods a test takes away, and callbacks handed in
// by name.
#include "host/RecordingHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using host::HostClass;
using host::RecordingHost;

// Keeps every callback it receives as one line.
class CallbackLog : public host::HostCallbacks {
public:
    // One shared list, so the order across different callbacks is kept.
    std::vector<std::string> received;

    // The one callback that carries text. The separating space is written even for empty text, so
    // "" is received as "ScaleMyView " with a trailing space.
    void ScaleMyView(const std::string& text) override { received.push_back("ScaleMyView " + text); }
    void saveShareCallback() override { received.push_back("saveShareCallback"); }
    void isAdColonyAdAvailable() override { received.push_back("isAdColonyAdAvailable"); }
    void AdColonyVideoShown() override { received.push_back("AdColonyVideoShown"); }
};

class Recording : public ::testing::Test {
protected:
    std::vector<std::string> events;
    // The recorder is declared after events because its sink writes there; members are destroyed
    // in reverse, so the vector outlives the recorder.
    RecordingHost recorder{[this](const std::string& event) { events.push_back(event); }};
};

struct EventRow {
    const char* name;
    // No argument and an empty argument are different cases: std::nullopt gives the bare method
    // name, while "" adds a pair of quotes after it.
    std::optional<std::string> argument;
    const char* event;
};

using testsupport::PrintTo;

class RecordingEvent : public Recording, public ::testing::WithParamInterface<EventRow> {};

TEST_P(RecordingEvent, IsTheMethodAndTheQuotedArgument) {
    EXPECT_TRUE(
        recorder.callStatic(HostClass::Activity, "call_multilang", "(Ljava/lang/String;)V", GetParam().argument));
    EXPECT_EQ(events, std::vector<std::string>{GetParam().event});
}

// The last row shows the escaping: quotes gain a backslash and the line break becomes the two
// characters \n, so an event stays on one line whatever the argument holds.
INSTANTIATE_TEST_SUITE_P(
    Host, RecordingEvent,
    ::testing::Values(EventRow{"NoArgument", std::nullopt, "host call_multilang"},
                      EventRow{"Empty", "", "host call_multilang \"\""},
                      EventRow{"Spaces", "Pelloria : Phase_1", "host call_multilang \"Pelloria : Phase_1\""},
                      EventRow{"QuoteAndLineBreak", "a \"b\"\nc", "host call_multilang \"a \\\"b\\\"\\nc\""}),
    testsupport::ByName{});

TEST_F(Recording, AMissingMethodIsNotFoundOnlyOnItsClass) {
    // A method is taken away by class and name together. The same name on Activity is still found,
    // and so is another method on Analytics; a refused call leaves no event, which is why two
    // events remain at the end.
    recorder.setMissing(HostClass::Analytics, "sendScreen");
    EXPECT_FALSE(recorder.callStatic(HostClass::Analytics, "sendScreen", "(Ljava/lang/String;)V", "x"));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(recorder.callStatic(HostClass::Activity, "sendScreen", "(Ljava/lang/String;)V", "y"));
    EXPECT_TRUE(recorder.callStatic(HostClass::Analytics, "setTrackerWithTrackingId", "(Ljava/lang/String;)V", "z"));
    EXPECT_EQ(events, (std::vector<std::string>{"host sendScreen \"y\"", "host setTrackerWithTrackingId \"z\""}));
}

struct DeliveryRow {
    const char* name;
    const char* callback;
    const char* text;
    const char* received;
};

class Delivery : public ::testing::TestWithParam<DeliveryRow> {};

TEST_P(Delivery, ReachesTheCallbackByItsName) {
    // A null event sink is accepted here, as these tests look at incoming callbacks and not at the
    // trace.
    RecordingHost recorder(nullptr);
    CallbackLog callbacks;
    recorder.setCallbacks(&callbacks);
    EXPECT_TRUE(recorder.deliver(GetParam().callback, GetParam().text));
    EXPECT_EQ(callbacks.received, std::vector<std::string>{GetParam().received});
}

TEST_P(Delivery, IsDroppedWithoutCallbacks) {
    RecordingHost recorder(nullptr);
    CallbackLog callbacks;
    recorder.setCallbacks(&callbacks);
    // Setting the callbacks first and then clearing them shows that the earlier pointer is really
    // dropped. The result stays true because it reports whether the name is known, not whether
    // someone received it.
    recorder.setCallbacks(nullptr);
    EXPECT_TRUE(recorder.deliver(GetParam().callback, GetParam().text));
    EXPECT_TRUE(callbacks.received.empty());
}

// Text given to a callback without a parameter is ignored, as the "ignored" row shows: it is
// received just like the row with empty text.
INSTANTIATE_TEST_SUITE_P(
    Host, Delivery,
    ::testing::Values(DeliveryRow{"ScaleMyView", "ScaleMyView", "90", "ScaleMyView 90"},
                      DeliveryRow{"ScaleMyViewEmpty", "ScaleMyView", "", "ScaleMyView "},
                      DeliveryRow{"SaveShare", "saveShareCallback", "", "saveShareCallback"},
                      DeliveryRow{"SaveShareIgnoresText", "saveShareCallback", "ignored", "saveShareCallback"},
                      DeliveryRow{"AdAvailable", "isAdColonyAdAvailable", "", "isAdColonyAdAvailable"},
                      DeliveryRow{"VideoShown", "AdColonyVideoShown", "", "AdColonyVideoShown"}),
    testsupport::ByName{});

TEST(Delivery, OfAnUnknownNameIsRefused) {
    RecordingHost recorder(nullptr);
    CallbackLog callbacks;
    recorder.setCallbacks(&callbacks);
    // Names must match exactly. The candidates are an empty name, wrong case, a trailing space,
    // and an outgoing host method that is not a callback.
    for (const char* name : {"", "scalemyview", "ScaleMyView ", "showMore"})
        EXPECT_FALSE(recorder.deliver(name, "1")) << name;
    EXPECT_TRUE(callbacks.received.empty());
}

}  // namespace
