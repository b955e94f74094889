#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

// A line reaches the sinks whole and as formatted, whatever its length: short lines are formatted
// in a buffer of the log's own, longer ones at their length.
TEST(Log, LinesOfEveryLengthArriveWhole) {
    for (const size_t length : {0u, 1u, 200u, 254u, 255u, 256u, 257u, 5000u}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        testsupport::LogCapture capture;
        engine::log("%s|%d|%.2f", text.c_str(), 42, 0.5);
        EXPECT_EQ(capture.lines, (std::vector<std::string>{text + "|42|0.50"}));
    }
}

}  // namespace
