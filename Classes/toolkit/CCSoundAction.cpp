/*
 * Ties one sound effect to the lifetime of an action: starting plays the file and keeps the
 * returned id, and stopping uses that id to cut just this sound. With no current engine nothing is
 * played.
 */
#include "Classes/toolkit/CCSoundAction.h"

#include "engine/core/Ref.h"
#include "engine/services/Engine.h"

CCSoundAction* CCSoundAction::create(const std::string& file, float duration, int loop) {
    return engine::createAutoreleased<CCSoundAction>(file, duration, loop);
}

CCSoundAction::~CCSoundAction() = default;

bool CCSoundAction::init(const std::string& file, float duration, int loop) {
    file_ = file;
    loop_ = loop;
    return initWithDuration(duration);
}

void CCSoundAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    engine_ = engine::Engine::current();
    if (engine_) id_ = engine_->audio().playEffect(file_, loop_ != 0, 1.0f, 0.0f, 1.0f);
}

void CCSoundAction::stop() {
    ActionInterval::stop();
    if (engine_ && engine_ == engine::Engine::current()) engine_->audio().stopEffect(id_);
    // Clearing the pointer makes a second stop leave the audio alone.
    engine_ = nullptr;
}

CCSoundAction* CCSoundAction::clone() const {
    return create(file_, getDuration(), loop_);
}

CCSoundAction* CCSoundAction::reverse() const {
    return clone();
}
