#include "engine/core/Log.h"
#include "engine/core/TraceText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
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

std::string printed(const char* format, auto... values) {
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, format, values...)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

// Every line is what printf writes, whichever way it is formatted: numbers on their own digits
// (exact halves rounded to even, negative zero, the largest and the smallest), strings, percent
// signs, and the conversions printf alone formats (widths, other types, what is not a number).
TEST(Log, LinesAreAsPrintfWritesThem) {
    const double numbers[] = {0.0,    -0.0, 0.5,           1.5,      2.5,        -2.5,   0.125,  0.375,
                              1e-7,   5e-7, -4.9999995e-7, 123.456,  950.0f / 3, 1e22,   -1e300, 1.7976931348623157e308,
                              4e-320, 0.1f, 299.99999f,    -384.25f, 33554432.5, 1.0 / 3};
    const char* formats[] = {"%f", "%.0f", "%.1f", "%.2f", "%.3f", "%.9f", "x=%f   ,%f  y"};
    for (const char* format : formats)
        for (const double value : numbers) {
            SCOPED_TRACE(std::string(format) + " " + printed("%a", value));
            testsupport::LogCapture capture;
            engine::log(format, value, -value);
            EXPECT_EQ(capture.lines, (std::vector<std::string>{printed(format, value, -value)}));
        }
    for (const int value : {0, -1, 7, 2147483647, -2147483647 - 1}) {
        testsupport::LogCapture capture;
        engine::log("ClothCounter===%d %s 100%%", value, "and");
        EXPECT_EQ(capture.lines, (std::vector<std::string>{printed("ClothCounter===%d %s 100%%", value, "and")}));
    }
    testsupport::LogCapture capture;
    engine::log("%5d|%-4s|%g|%x|%zu|%f|%f|%.2f|%s", 42, "ab", 0.5, 255u, size_t{7}, std::nan(""), -INFINITY, 1.0,
                "end");
    engine::log("%d %f %.10f %s", 3, 0.25, 0.1, "x");
    EXPECT_EQ(capture.lines, (std::vector<std::string>{printed("%5d|%-4s|%g|%x|%zu|%f|%f|%.2f|%s", 42, "ab", 0.5, 255u,
                                                               size_t{7}, std::nan(""), -INFINITY, 1.0, "end"),
                                                       printed("%d %f %.10f %s", 3, 0.25, 0.1, "x")}));
}

// A log line in the trace is quoted: what stands for itself goes in as it is, runs of it between
// escapes included; quotes, backslashes and control characters are escaped, UTF-8 is kept whole
// and a byte that starts no UTF-8 character is written as its number.
TEST(TraceText, QuotedKeepsWhatStandsForItselfAndEscapesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"ClothCounter===12", "\"ClothCounter===12\""},
        {"say \"hi\" \\ back", "\"say \\\"hi\\\" \\\\ back\""},
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {"bell\x07 del\x7f end", "\"bell\\x07 del\\x7f end\""},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x91\x97", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x91\x97\""},
        {"stray\x80 overlong\xc0\x80 cut\xe2\x82", "\"stray\\x80 overlong\\xc0\\x80 cut\\xe2\\x82\""},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(engine::quoted(text), want) << text;
}

}  // namespace
