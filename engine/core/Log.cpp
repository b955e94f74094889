#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <system_error>
#include <vector>

namespace engine {

namespace {
std::map<int, LogSink>& sinks() {
    static std::map<int, LogSink> s;
    return s;
}
int g_nextSink = 1;

template <class... Format>
bool appendNumber(std::string& line, auto value, Format... format) {
    char text[400];  // the longest double in fixed notation, with its decimals
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value, format...);
    if (r.ec != std::errc{}) return false;
    line.append(text, r.ptr);
    return true;
}

// The line, for formats of text and plain conversions alone (%d, %s, %f, %.Nf, %%), as printf
// writes it: both write a number's exact decimal value rounded half to even, and this way costs
// a tenth of it. Some screens log every frame. False for any other format, or a value printf
// spells its own way (no string, not a finite number).
bool formatPlainly(std::string& line, const char* format, va_list args) {
    for (const char* f = format; *f; ++f) {
        if (*f != '%') {
            line += *f;
            continue;
        }
        ++f;
        if (*f == '%') {
            line += '%';
        } else if (*f == 'd') {
            appendNumber(line, va_arg(args, int));
        } else if (*f == 's') {
            const char* text = va_arg(args, const char*);
            if (!text) return false;
            line += text;
        } else {
            int precision = 6;
            if (*f == '.' && f[1] >= '0' && f[1] <= '9') {
                precision = f[1] - '0';
                f += 2;
            }
            if (*f != 'f') return false;
            const double value = va_arg(args, double);
            if (!std::isfinite(value) || !appendNumber(line, value, std::chars_format::fixed, precision)) return false;
        }
    }
    return true;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list plain;
    va_copy(plain, args);
    std::string line;
    const bool formatted = formatPlainly(line, format, plain);
    va_end(plain);
    if (!formatted) {
        // Formatted once into the stack buffer; only a longer line is formatted again at its length.
        char buffer[256];
        va_list first;
        va_copy(first, args);
        const int n = std::vsnprintf(buffer, sizeof buffer, format, first);
        va_end(first);
        line.clear();
        if (n > 0 && static_cast<size_t>(n) < sizeof buffer) {
            line.assign(buffer, static_cast<size_t>(n));
        } else if (n > 0) {
            line.resize(static_cast<size_t>(n));
            std::vsnprintf(line.data(), line.size() + 1, format, args);
        }
    }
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
