/*
 * Refuses new voices while busy_ is set; a delayed action on the timekeeper clears it through this
 * object's pointer, so the lock must outlive that action.
 */
#include "Classes/toolkit/VoiceLock.h"

#include "engine/core/ActionComposites.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

bool VoiceLock::take(engine::Node* timekeeper) {
    if (busy_) return false;
    busy_ = true;
    timekeeper->runAction(engine::Sequence::create(engine::DelayTime::create(seconds_),
                                                   engine::CallFunc::create([this] { busy_ = false; })));
    return true;
}
