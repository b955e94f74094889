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
    // Hears each line as it is added (the monkey's checks).
    void setListener(std::function<void(const std::string& line)> listener) { listener_ = std::move(listener); }
    // Off, lines are written and heard but not kept: a run too long to hold its trace.
    void setKeeping(bool keep);

    static std::string stamp(double seconds);

private:
    Clock clock_;
    std::vector<std::string> lines_;
    std::ostream* out_ = nullptr;
    std::function<void(const std::string& line)> listener_;
    bool keeping_ = true;
};

}  // namespace vantaloo
