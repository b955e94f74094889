#include "Classes/toolkit/CCImageChange.h"

#include "engine/core/ActionComposites.h"
#include "engine/core/Animate.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"

CCImageChange* CCImageChange::create(const std::string& picture, float duration) {
    return engine::createAutoreleased<CCImageChange>(picture, duration);
}

CCImageChange::~CCImageChange() = default;

bool CCImageChange::init(const std::string& picture, float duration) {
    file_ = picture;
    return initWithDuration(duration);
}

bool CCImageChange::init(const std::string& picture) {
    return init(picture, 0);
}

void CCImageChange::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<engine::Sprite*>(target);
    if (!sprite) {
        engine::log("CCImageChange on a node that is not a sprite: \"%s\" not shown", file_.c_str());
        return;
    }
    // An action run now takes its first step in the next frame, so a change due at once is made
    // here; a later one waits as an action of the target's own, which outlives this one.
    if (getDuration() <= 0) {
        sprite->setTexture(file_);
        return;
    }
    engine::Animation* frame = engine::Animation::create({file_}, 0.1f);
    sprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(getDuration()), engine::Animate::create(frame)));
}

CCImageChange* CCImageChange::clone() const {
    return create(file_, getDuration());
}
