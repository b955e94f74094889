#pragma once

namespace engine::sdl {

// From its making until end(), what the process writes to standard error goes nowhere. The sound
// libraries under SDL (ALSA's among them) print their own complaints while a device is looked
// for, and there is none; the audio backend says what it means in one line of its own instead.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

    // Standard error writes where it did before; again does nothing.
    void end();

private:
    int saved_ = -1;  // the standard error it had
};

}  // namespace engine::sdl
