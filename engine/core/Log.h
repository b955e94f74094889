#pragma once

#include <functional>
#include <string>

namespace engine {

// The debug log. Every line goes to each installed sink (the runner's trace, a test's capture)
// and, when no sink is installed, to standard error.
using LogSink = std::function<void(const std::string& line)>;

// printf-style, as the game writes its diagnostics ("Vec2(POSX*%.0f,POSY*%.0f)").
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

// Returns an id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);

}  // namespace engine
