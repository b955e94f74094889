#include "app/Trace.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vantaloo {

void Trace::add(const std::string& event) {
    const std::string line = stamp(clock_ ? clock_() : 0.0) + " " + event;
    if (out_) *out_ << line << '\n' << std::flush;
    if (listener_) listener_(line);
    if (keeping_) lines_.push_back(line);
}

void Trace::setKeeping(bool keep) {
    keeping_ = keep;
    if (!keep) lines_.clear();
}

void Trace::setOutput(std::ostream* out) {
    out_ = out;
    if (!out_) return;
    for (const std::string& line : lines_) *out_ << line << '\n';
    *out_ << std::flush;
}

std::string Trace::stamp(double seconds) {
    // Frame times are sums of 1/60: round half-way cases the same way everywhere. Written as
    // printf's "%.3f" writes it (both exact), at a fraction of its cost: every line has one.
    char text[400];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, std::round(seconds * 1000.0) / 1000.0, std::chars_format::fixed, 3);
    return {text, written.ptr};
}

}  // namespace vantaloo
