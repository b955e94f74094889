/*
 * Turns gestures into lists of script commands; nothing is run here. The larger gestures are
 * joined from press, slide and lift, which share the finger's position and whether it is down.
 * That state changes as a list is built, so lists must be run in the order they were made.
 */
#include "app/autoplay/Hand.h"

#include <algorithm>
#include <cmath>

namespace vantaloo {

namespace {

ScriptCommand command(ScriptCommand::Kind kind, engine::Vec2 at = {}) {
    ScriptCommand c;
    c.kind = kind;
    c.x = at.x;
    c.y = at.y;
    return c;
}

void append(Commands& to, const Commands& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

Commands Hand::frames(long n) {
    ScriptCommand c = command(ScriptCommand::Kind::Frames);
    c.frames = n;
    return {c};
}

Commands Hand::wait(double seconds) {
    // At 60 frames a second 1.1 s gives 66 frames; zero or a tiny wait still takes one.
    return frames(std::max(1L, std::lround(seconds * 60)));
}

Commands Hand::tap(engine::Vec2 at) {
    Commands out = press(at);
    append(out, lift());
    return out;
}

Commands Hand::press(engine::Vec2 at) {
    Commands out;
    // A finger already down is lifted and rested first, so two Downs never come without an Up
    // between.
    if (down_) append(out, lift());
    at_ = at;
    down_ = true;
    out.push_back(command(ScriptCommand::Kind::Down, at));
    append(out, frames(kTapHoldFrames));
    return out;
}

Commands Hand::slide(engine::Vec2 to) {
    Commands out;
    const float dx = to.x - at_.x, dy = to.y - at_.y;
    // Rounding up keeps each move within the limit: 50 points take 3 moves of about 16.7. A slide
    // to the same spot still gives one move.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / kMostPointsAFrame)));
    const engine::Vec2 from = at_;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        at_ = i == steps ? to : engine::Vec2{from.x + dx * t, from.y + dy * t};
        out.push_back(command(ScriptCommand::Kind::Move, at_));
        append(out, frames(1));
    }
    return out;
}

Commands Hand::lift() {
    Commands out;
    if (!down_) return frames(kRestFrames);
    down_ = false;
    out.push_back(command(ScriptCommand::Kind::Up, at_));
    append(out, frames(kRestFrames));
    return out;
}

Commands Hand::drag(engine::Vec2 from, engine::Vec2 to) {
    Commands out = press(from);
    append(out, slide(to));
    append(out, lift());
    return out;
}

Commands Hand::rub(engine::Vec2 centre, float reach, int strokes) {
    Commands out;
    for (int i = 0; i < strokes; ++i) {
        // Even strokes go right, odd ones left, so the finger ends at one side, not at the centre.
        const float side = i % 2 == 0 ? reach : -reach;
        append(out, slide({centre.x + side, centre.y}));
    }
    return out;
}

Commands Hand::backKey() {
    Commands out{command(ScriptCommand::Kind::KeyBack)};
    append(out, frames(kRestFrames));
    return out;
}

Commands Hand::tilt(double x, double y) {
    ScriptCommand c = command(ScriptCommand::Kind::Tilt);
    c.x = x;
    c.y = y;
    c.z = -1;
    return {c, frames(1).front()};
}

}  // namespace vantaloo
