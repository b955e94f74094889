#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

// A list of pictures shown one after another, `delayPerUnit` seconds each.
class Animation : public Ref {
public:
    static Animation* create(std::vector<std::string> pictures, float delayPerUnit);
    bool init(std::vector<std::string> pictures, float delayPerUnit);

    const std::vector<std::string>& getPictures() const { return pictures_; }
    float getDelayPerUnit() const { return delay_; }
    float getDuration() const { return delay_ * static_cast<float>(pictures_.size()); }

private:
    std::vector<std::string> pictures_;
    float delay_ = 0.1f;
};

// Plays an animation on a sprite; the last picture stays when it ends.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animate* clone() const override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

}  // namespace engine
