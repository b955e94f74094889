/*
 * Shows a list of pictures on a sprite over time: Animation holds the names and the delay, and
 * Animate, an interval as long as the whole list, maps its fraction to an index and changes the
 * texture only when that index changes.
 */
#include "engine/core/Animate.h"

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create(std::vector<std::string> pictures, float delayPerUnit) {
    return createAutoreleased<Animation>(std::move(pictures), delayPerUnit);
}

bool Animation::init(std::vector<std::string> pictures, float delayPerUnit) {
    if (pictures.empty()) {
        log("engine: Animation without pictures");
        return false;
    }
    if (delayPerUnit < 0) {
        log("engine: Animation with a negative delay %f; 0 used", static_cast<double>(delayPerUnit));
        delayPerUnit = 0;
    }
    pictures_ = std::move(pictures);
    delay_ = delayPerUnit;
    return true;
}

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) {
        log("engine: Animate of a null animation");
        return false;
    }
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Matches no index, so the first update sets a picture even if it is number 0.
    shown_ = -1;
    if (!dynamic_cast<Sprite*>(target)) log("engine: Animate on a node that is not a sprite does nothing");
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    const auto& pictures = animation_->getPictures();
    const int n = static_cast<int>(pictures.size());
    // With 4 pictures, t = 0.6 gives floor(2.4) = 2, and t = 1 gives 4, held to 3. Animation::init
    // refuses an empty list, so n - 1 is at least 0.
    const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(n))), 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(pictures[static_cast<size_t>(index)]);
}

Animate* Animate::clone() const { return create(animation_.get()); }

}  // namespace engine
