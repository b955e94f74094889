#pragma once

namespace vantaloo {

// When the window's game frames are due by the real clock: one every interval, counted from
// `start`. After a stall (a dragged window, a debugger) the game catches up a few frames at
// most and lets the rest of the time go, rather than racing through it.
class FramePacer {
public:
    FramePacer(double interval, int mostFramesAtOnce);

    // The first frame is due one interval after `now`.
    void start(double now);
    // How many frames are due at `now`, counted as run.
    int take(double now);
    // Seconds from `now` until the next frame is due; 0 when one is.
    double untilNext(double now) const;

private:
    double interval_;
    int mostFramesAtOnce_;
    double next_ = 0;  // when the next frame is due
};

}  // namespace vantaloo
