#include "app/Recorder.h"

#include "app/Script.h"

#include <algorithm>
#include <charconv>

namespace vantaloo {

namespace {

// A `frames` line holds at most the script's bound; a longer quiet spell takes several.
void writeFrames(std::ofstream& out, long frames) {
    for (; frames > 0; frames -= std::min(frames, kMaxFrames)) out << "frames " << std::min(frames, kMaxFrames) << "\n";
}

}  // namespace

Recorder::Recorder(const std::string& path) : out_(path, std::ios::trunc) {
    out_ << "# Recorded by vantaloo --record: every input of a run, the frames between them counted.\n"
            "# Replay it with the run's seed: vantaloo --headless --seed N --script FILE\n";
    out_.flush();
}

// The frames after the last input belong to the run as well.
Recorder::~Recorder() {
    writeFrames(out_, frames_);
}

void Recorder::frame() {
    ++frames_;
}

void Recorder::input(const std::string& command) {
    writeFrames(out_, frames_);
    frames_ = 0;
    out_ << command << "\n";
    out_.flush();
}

// The shortest decimal that reads back to the same double.
std::string Recorder::number(double v) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, v);
    return std::string(text, result.ptr);
}

}  // namespace vantaloo
