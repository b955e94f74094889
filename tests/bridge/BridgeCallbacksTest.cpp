// The host's callbacks in the game: done on the game thread in the next frame, from whichever
// thread the host calls.
#include "Classes/bridge/BridgeCallbacks.h"
#include "Classes/base/Globals.h"
#include "Classes/base/SettingsKeys.h"
#include "bridge/EngineUnderTest.h"
#include "engine/core/Scene.h"
#include "engine/core/TraceText.h"
#include "host/RecordingHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::EngineUnderTest;

// Valid only while a test runs, since current_test_info() is null otherwise; the fixture's member
// initializers meet that. For a parameterized test the result holds slashes, as in
// "Bridge/EachCallback.IsDoneInTheNextFrameAndNotBefore/ScaleMyView".
std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

// The members are built in the order declared: the callbacks need the game's engine, and the host
// is handed the callbacks' address. They are destroyed in reverse, so the engine outlives both.
// Keep this order.
class Callbacks : public ::testing::Test {
protected:
    EngineUnderTest game{testName()};
    BridgeCallbacks callbacks{game.engine()};
    host::RecordingHost host{nullptr};

    void SetUp() override { host.setCallbacks(&callbacks); }
};

// One call as the host makes it: the callback's name and its text go to host.deliver(), and the
// events of the next frame are compared with `outside` as a whole, order included.
struct CallbackRow {
    const char* name;
    const char* callback;
    const char* text;
    std::vector<std::string> outside;  // what the next frame does
};

using testsupport::PrintTo;

class EachCallback : public Callbacks, public ::testing::WithParamInterface<CallbackRow> {};

// Delivery alone may leave no trace: no event recorded, and ScalePixels still at its launch value
// of 100.
TEST_P(EachCallback, IsDoneInTheNextFrameAndNotBefore) {
    ASSERT_TRUE(host.deliver(GetParam().callback, GetParam().text));
    EXPECT_TRUE(game.outside().empty());
    EXPECT_EQ(ScalePixels, 100.0f);
    game.frame();
    EXPECT_EQ(game.outside(), GetParam().outside);
    // game.outside() gathers events from the start and is not cleared between frames, so an
    // unchanged list after a second frame shows the callback was done once and not repeated.
    game.frame();
    EXPECT_EQ(game.outside(), GetParam().outside);
}

// The calling thread is joined before anything is checked, so the empty list shows that the work
// was not done on that thread but waits for the frame.
TEST_P(EachCallback, FromAnotherThreadIsDoneOnTheGameThread) {
    std::thread caller([this] { host.deliver(GetParam().callback, GetParam().text); });
    caller.join();
    EXPECT_TRUE(game.outside().empty());
    game.frame();
    EXPECT_EQ(game.outside(), GetParam().outside);
    // Every row expects at least one event, so the comparison above keeps this loop from passing
    // over an empty list.
    for (std::thread::id id : game.threads()) EXPECT_EQ(id, std::this_thread::get_id());
}

// Text "90" gives a scale of 90 + 1 = 91 hundredths: 0.910000 in the log and 0.91 in the setting,
// while the last line names the 90 that came in.
INSTANTIATE_TEST_SUITE_P(Bridge, EachCallback,
                         ::testing::Values(CallbackRow{"ScaleMyView",
                                                       "ScaleMyView",
                                                       "90",
                                                       {"log Scale : 0.910000", "setting Scale_Ratio float 0.91",
                                                        "flush", "log 90 View Scale"}},
                                           CallbackRow{"SaveShare", "saveShareCallback", "", {"log Sharing Done"}},
                                           CallbackRow{"AdAvailable",
                                                       "isAdColonyAdAvailable",
                                                       "",
                                                       {"message \"AdColony ad Available\" \"AdColony ad Available\"",
                                                        "setting isAdColonyAdAvailable bool true", "flush"}},
                                           CallbackRow{
                                               "VideoShown",
                                               "AdColonyVideoShown",
                                               "",
                                               {"message \"AdColony Video Compelte\" \"AdColony Video Compelte\"",
                                                "setting isAdColonyAdAvailable bool false", "flush"}}),
                         testsupport::ByName{});

// Checks both the live settings and the file. The flag is seen true first, so the false at the end
// comes from the second callback and not from the default for a missing key.
TEST_F(Callbacks, TheAdFlagIsKeptInTheStore) {
    callbacks.isAdColonyAdAvailable();
    game.frame();
    EXPECT_TRUE(game.engine().settings().getBoolForKey(keys::isAdColonyAdAvailable));
    EXPECT_TRUE(game.storedBool(keys::isAdColonyAdAvailable));
    callbacks.AdColonyVideoShown();
    game.frame();
    EXPECT_FALSE(game.engine().settings().getBoolForKey(keys::isAdColonyAdAvailable));
    EXPECT_FALSE(game.storedBool(keys::isAdColonyAdAvailable));
}

// The three calls wait together and one frame does them all. The refused "x" comes last and adds a
// single line, with no setting and no flush after it.
TEST_F(Callbacks, SeveralInOneFrameAreDoneInTheOrderTheyCame) {
    callbacks.saveShareCallback();
    callbacks.AdColonyVideoShown();
    callbacks.ScaleMyView("x");
    game.frame();
    EXPECT_EQ(game.outside(), (std::vector<std::string>{
                                  "log Sharing Done", "message \"AdColony Video Compelte\" \"AdColony Video Compelte\"",
                                  "setting isAdColonyAdAvailable bool false", "flush",
                                  "log ScaleMyView: \"x\" is not a decimal number; the view scale stays"}));
}

struct ScaleRow {
    const char* name;
    const char* text;
    // The text's number plus one; the stored ratio is a hundredth of this, so "0080" gives 81 and
    // 0.81.
    float scalePixels;
    const char* logged;  // the view-scale line, with n
};

class ScaleText : public Callbacks, public ::testing::WithParamInterface<ScaleRow> {};

TEST_P(ScaleText, OfADecimalNumberNSetsTheScaleToNPlusOne) {
    callbacks.ScaleMyView(GetParam().text);
    game.frame();
    EXPECT_EQ(ScalePixels, GetParam().scalePixels);
    EXPECT_FLOAT_EQ(game.engine().settings().getFloatForKey(keys::Scale_Ratio), GetParam().scalePixels / 100.0f);
    // back() on an empty vector is undefined, so the test must stop here if nothing was recorded.
    ASSERT_FALSE(game.outside().empty());
    EXPECT_EQ(game.outside().back(), std::string("log ") + GetParam().logged);
}

// 0 and 199 are the ends of the accepted range, giving 1 and 200. The logged number is the parsed
// value, so leading zeros and a plus sign are gone from it, and "0080" is read as decimal.
INSTANTIATE_TEST_SUITE_P(Bridge, ScaleText,
                         ::testing::Values(ScaleRow{"Ninety", "90", 91.0f, "90 View Scale"},
                                           ScaleRow{"Zero", "0", 1.0f, "0 View Scale"},
                                           ScaleRow{"LeadingZeros", "0080", 81.0f, "80 View Scale"},
                                           ScaleRow{"Plus", "+75", 76.0f, "75 View Scale"},
                                           ScaleRow{"Largest", "199", 200.0f, "199 View Scale"}),
                         testsupport::ByName{});

// Text that is no decimal number, and numbers that are no view scale: one line each, and the view
// stays as it is.
struct BadScaleRow {
    const char* name;
    const char* text;
    bool decimal;  // a number, but out of range
};

class BadScaleText : public Callbacks, public ::testing::WithParamInterface<BadScaleRow> {};

// The whole list is compared, so a refusal that also wrote a setting or flushed would fail. The
// scene must keep its scale and have no action running on it.
TEST_P(BadScaleText, IsLoggedOnceAndChangesNothing) {
    const BadScaleRow& row = GetParam();
    callbacks.ScaleMyView(row.text);
    game.frame();
    // A decimal row is quoted back as its value, "-207" giving "-207 is not a view scale (0 to
    // 199)"; other text is quoted as it came. Rows marked decimal must therefore be readable by
    // std::stoll.
    const std::string refusal = row.decimal ? std::to_string(std::stoll(row.text)) + " is not a view scale (0 to 199)"
                                            : engine::quoted(row.text) + " is not a decimal number";
    EXPECT_EQ(game.outside(), std::vector<std::string>{"log ScaleMyView: " + refusal + "; the view scale stays"});
    EXPECT_EQ(ScalePixels, 100.0f);
    EXPECT_EQ(game.engine().director().getRunningScene()->getScaleY(), 1.0f);
    EXPECT_EQ(game.engine().director().getRunningScene()->getNumberOfRunningActions(), 0u);
}

// The limits of a 32-bit int divide the two refusals: 2147483647 is a number out of range, while
// 2147483648, one more, counts as no decimal number. The same holds at -2147483648 and
// -2147483649.
INSTANTIATE_TEST_SUITE_P(
    Bridge, BadScaleText,
    ::testing::Values(BadScaleRow{"Empty", "", false}, BadScaleRow{"Word", "ninety", false},
                      BadScaleRow{"TrailingJunk", "90px", false}, BadScaleRow{"LeadingSpace", " 90", false},
                      BadScaleRow{"TrailingSpace", "90 ", false}, BadScaleRow{"Fraction", "90.5", false},
                      BadScaleRow{"Hex", "0x5A", false}, BadScaleRow{"SignOnly", "-", false},
                      BadScaleRow{"PlusOnly", "+", false}, BadScaleRow{"TwoSigns", "+-5", false},
                      BadScaleRow{"DoublePlus", "++5", false}, BadScaleRow{"TooLarge", "2147483648", false},
                      BadScaleRow{"TooSmall", "-2147483649", false}, BadScaleRow{"LineBreak", "9\n0", false},
                      BadScaleRow{"MinusOne", "-1", true}, BadScaleRow{"Negative", "-207", true},
                      BadScaleRow{"JustPast", "200", true}, BadScaleRow{"Huge", "100000", true},
                      BadScaleRow{"LargestInt", "2147483647", true}, BadScaleRow{"SmallestInt", "-2147483648", true}),
    testsupport::ByName{});

}  // namespace
