#pragma once

#include <fstream>
#include <string>

namespace vantaloo {

// Writes every input that reaches the session as a script in the runner's own format, with the
// frames between them, so that `--script FILE` with the same seed replays the run to the same
// trace. Each line is written as it comes, so a run that ends badly still leaves its script.
class Recorder {
public:
    // False from ok() when the file cannot be written.
    explicit Recorder(const std::string& path);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool ok() const { return static_cast<bool>(out_); }

    // A frame of the game ran.
    void frame();
    // An input reached the game between two frames: a script command line ("down 10 20").
    void input(const std::string& command);
    // A number as the script reads it back to the same value.
    static std::string number(double v);

private:
    std::ofstream out_;
    long frames_ = 0;  // run since the last input
};

}  // namespace vantaloo
