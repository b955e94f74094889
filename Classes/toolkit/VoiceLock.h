#pragma once

namespace engine {
class Node;
}

// One voice line at a time: a line may start only when none has started within the lock's
// time. The time is kept by a delay run on a node of the scene, so that it ends with the scene.
class VoiceLock {
public:
    explicit VoiceLock(float seconds) : seconds_(seconds) {}

    // Marks a voice busy, unless one is, and clears the mark after the lock's time, counted on
    // `timekeeper`. False while a voice is busy.
    bool take(engine::Node* timekeeper);
    bool busy() const { return busy_; }

private:
    float seconds_;
    bool busy_ = false;
};
