// Helpers every test binary shares: a capture of the engine's log lines and the naming of
// table-driven cases.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Collects the log lines written while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    int id = engine::addLogSink([this](const std::string& line) { lines.push_back(line); });

    LogCapture() = default;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { engine::removeLogSink(id); }

    long count(const std::string& part) const {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    bool has(const std::string& part) const { return count(part) > 0; }
};

// Names a parameterised case after its table row's `name`.
struct ByName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& row) const {
        return row.param.name;
    }
};

// Prints a table row by its name when a case fails, rather than dumping its bytes. A test file
// brings it into the namespace of its rows with `using testsupport::PrintTo;`.
template <class T>
    requires requires(const T& row) { std::string(row.name); }
void PrintTo(const T& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace testsupport
