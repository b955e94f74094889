// The shapes a progress timer shows, as numbers: the bar's rectangle and the sweep's fan.
#include "engine/backends/ProgressShape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"

using namespace engine;

namespace {

using testsupport::ByName;
using testsupport::PrintTo;

// The defaults suit a sweep about the picture's centre; the bar rows give midpoint and rate
// themselves.
ProgressDrawing drawing(float percentage, bool reverse = false, Vec2 midpoint = {0.5f, 0.5f}, Vec2 rate = {1, 1}) {
    ProgressDrawing d;
    d.percentage = percentage;
    d.reverse = reverse;
    d.midpoint = midpoint;
    d.barChangeRate = rate;
    return d;
}

struct FanRow {
    std::string name;
    ProgressDrawing drawing;
    Size size;
    // Expected points as fractions of the picture, y up: the midpoint first, then the outline from
    // the point straight above it. Empty when nothing is shown.
    std::vector<Vec2> fan;
};

class RadialFan : public ::testing::TestWithParam<FanRow> {};

TEST_P(RadialFan, RunsFromTwelveOClockToTheCurrentAngle) {
    const FanRow& row = GetParam();
    const std::vector<Vec2> fan = progressRadialFan(row.drawing, row.size);
    // Must stop the test on a mismatch, since the loop indexes the expected points by the actual
    // count.
    ASSERT_EQ(fan.size(), row.fan.size());
    for (size_t i = 0; i < fan.size(); ++i) {
        EXPECT_NEAR(fan[i].x, row.fan[i].x, 1e-5) << "point " << i;
        EXPECT_NEAR(fan[i].y, row.fan[i].y, 1e-5) << "point " << i;
    }
}

// With equal sides, 45 degrees from the centre ends exactly on a corner, so Eighth expects that
// corner once, not twice.
const Size kSquare{64, 64};

// A percentage is a share of 360 degrees, clockwise unless reversed, and each picture corner
// passed adds a point: 25 turns 90 degrees, past (1, 1) to (1, 0.5). On the 128 x 64 picture, 45
// degrees climbs 32 and so goes 32 across, 32 / 128 = 0.25 right of the centre. 250 gives the same
// fan as 100, which ends where its outline began.
INSTANTIATE_TEST_SUITE_P(
    Render, RadialFan,
    ::testing::Values(
        FanRow{"Nothing", drawing(0), kSquare, {}},
        FanRow{"Quarter", drawing(25), kSquare, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        FanRow{"QuarterReversed", drawing(25, true), kSquare, {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
        FanRow{"Eighth", drawing(12.5f), kSquare, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}}},
        FanRow{"Half", drawing(50), kSquare, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        FanRow{"Whole", drawing(100), kSquare, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
        // 45 degrees on a picture twice as wide as high meets the top edge a quarter in from the right.
        FanRow{"EighthOnAWidePicture", drawing(12.5f), {128, 64}, {{0.5f, 0.5f}, {0.5f, 1}, {0.75f, 1}}},
        FanRow{"QuarterFromACorner", drawing(25, false, {0, 0}), kSquare, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        FanRow{"BeyondAHundred",
               drawing(250),
               kSquare,
               {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}}),
    ByName());

// Half a turn would give five points on a square, so the empty result comes from the zero width
// alone.
TEST(RadialFanOfNoPicture, IsEmpty) {
    EXPECT_TRUE(progressRadialFan(drawing(50), {0, 64}).empty());
}

struct BarRow {
    std::string name;
    ProgressDrawing drawing;
    // Origin x and y, then width and height, as fractions of the picture with y up.
    Rect area;
};

class BarArea : public ::testing::TestWithParam<BarRow> {};

TEST_P(BarArea, GrowsFromTheMidpointAlongTheChangeRate) {
    const BarRow& row = GetParam();
    const Rect area = progressBarArea(row.drawing);
    EXPECT_NEAR(area.origin.x, row.area.origin.x, 1e-6);
    EXPECT_NEAR(area.origin.y, row.area.origin.y, 1e-6);
    EXPECT_NEAR(area.size.width, row.area.size.width, 1e-6);
    EXPECT_NEAR(area.size.height, row.area.size.height, 1e-6);
}

// The rows fit one rule for each axis: the extent is 1 - rate + rate * percentage / 100, and the
// origin is midpoint * (1 - extent). FromTheRight has width 0.4 and starts at 1 * 0.6; HalfRate
// still shows half at 0 percent. A rate of 0 keeps the full extent, so Empty has no width but
// height 1.
INSTANTIATE_TEST_SUITE_P(
    Render, BarArea,
    ::testing::Values(BarRow{"FromTheLeft", drawing(40, false, {0, 0.5f}, {1, 0}), {0, 0, 0.4f, 1}},
                      BarRow{"FromTheRight", drawing(40, false, {1, 0.5f}, {1, 0}), {0.6f, 0, 0.4f, 1}},
                      BarRow{"FromTheTop", drawing(25, false, {0.5f, 1}, {0, 1}), {0, 0.75f, 1, 0.25f}},
                      BarRow{"FromTheMiddle", drawing(50, false, {0.5f, 0.5f}, {1, 1}), {0.25f, 0.25f, 0.5f, 0.5f}},
                      BarRow{"HalfRate", drawing(0, false, {0, 0}, {0.5f, 0}), {0, 0, 0.5f, 1}},
                      BarRow{"Full", drawing(100, false, {0, 0.5f}, {1, 0}), {0, 0, 1, 1}},
                      BarRow{"Empty", drawing(0, false, {0, 0.5f}, {1, 0}), {0, 0, 0, 1}}),
    ByName());

}  // namespace
