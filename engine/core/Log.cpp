/*
 * Formats diagnostics into one string and hands it to the installed sinks, which share one map.
 * Ids grow with each installation, so the map's order delivers to older sinks first.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <vector>

namespace engine {

namespace {
std::map<int, LogSink>& sinks() {
    // Built on first use, so logging from another file's static initialiser works.
    static std::map<int, LogSink> s;
    return s;
}
int g_nextSink = 1;
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy. For "%d" with 42, n is 2 and the second
    // pass writes two digits plus the terminator.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);
    logLine(line);
}

void logLine(const std::string& line) {
    if (sinks().empty()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    // A sink may add or remove sinks; deliver to the ones present when the line was written.
    std::vector<LogSink> current;
    for (auto& [id, sink] : sinks()) current.push_back(sink);
    for (auto& sink : current) sink(line);
}

int addLogSink(LogSink sink) {
    const int id = g_nextSink++;
    sinks().emplace(id, std::move(sink));
    return id;
}

void removeLogSink(int id) { sinks().erase(id); }

}  // namespace engine
