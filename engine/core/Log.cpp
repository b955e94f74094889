#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <vector>

namespace engine {

namespace {
std::map<int, LogSink>& sinks() {
    static std::map<int, LogSink> s;
    return s;
}
int g_nextSink = 1;
}  // namespace

void log(const char* format, ...) {
    // Formatted once into the stack buffer; only a longer line is formatted again at its length.
    // Some screens log every frame, and formatting numbers is most of what a log line costs.
    char buffer[256];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string line;
    if (n > 0 && static_cast<size_t>(n) < sizeof buffer) {
        line.assign(buffer, static_cast<size_t>(n));
    } else if (n > 0) {
        line.resize(static_cast<size_t>(n));
        std::vsnprintf(line.data(), line.size() + 1, format, copy);
    }
    va_end(copy);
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
