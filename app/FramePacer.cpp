/*
 * Counts due frames by moving next_ in whole intervals, so a slightly late call does not shift the
 * beat; start must set next_ before the first take.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace vantaloo {

FramePacer::FramePacer(double interval, int mostFramesAtOnce)
    : interval_(interval), mostFramesAtOnce_(std::max(1, mostFramesAtOnce)) {}

void FramePacer::start(double now) {
    next_ = now + interval_;
}

int FramePacer::take(double now) {
    int due = 0;
    while (due < mostFramesAtOnce_ && now >= next_) {
        next_ += interval_;
        ++due;
    }
    // Still behind after the cap, the backlog is dropped: with interval 1, cap 3 and next_ 1,
    // take(10) returns 3 and next_ becomes 11.
    if (now >= next_) next_ = now + interval_;
    return due;
}

double FramePacer::untilNext(double now) const {
    return std::max(0.0, next_ - now);
}

}  // namespace vantaloo
