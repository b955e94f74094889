#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vantaloo {

// The game's outside, one event a line: "<seconds since launch, 3 decimals> <kind> <fields>".
// Lines are kept for in-process readers (the scenario tests) and, once an output is set, written
// there: the lines kept so far (the start-up's log lines), then each as it happens.
class Trace {
public:
    using Clock = std::function<double()>;

    explicit Trace(Clock clock) : clock_(std::move(clock)) {}

    // `event` is "<kind> <fields>"; the time stamp is added here.
    void add(const std::string& event);
    const std::vector<std::string>& lines() const { return lines_; }
    void setOutput(std::ostream* out);
    // Whether a line could not be written to the output.
    bool lost() const { return out_ && !*out_; }

    static std::string stamp(double seconds);

private:
    Clock clock_;
    std::vector<std::string> lines_;
    std::ostream* out_ = nullptr;
};

}  // namespace vantaloo
