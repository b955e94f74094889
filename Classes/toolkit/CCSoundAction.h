#pragma once

#include "engine/core/ActionInterval.h"

#include <string>

namespace engine {
class Engine;
}

// A sound inside an action sequence: it starts when the action starts and is cut when the action
// stops — its duration passed, the sequence moved on, or the target's actions stopped.
class CCSoundAction : public engine::ActionInterval {
public:
    static CCSoundAction* create(const std::string& file, float duration, int loop);
    ~CCSoundAction() override;

    void startWithTarget(engine::Node* target) override;
    void stop() override;

    const std::string& getFileName() const { return file_; }
    unsigned getID() const { return id_; }
    int getIDD() const { return loop_; }
    bool init(const std::string& file, float duration, int loop);
    CCSoundAction* clone() const override;
    // A sound has no reverse: the same as clone.
    CCSoundAction* reverse() const override;

private:
    std::string file_;
    unsigned id_ = 0;
    int loop_ = 0;
    // The engine whose audio played the sound. When the engine is being torn down its audio is
    // gone before its scenes' actions are stopped, so only that same engine, still current, is
    // asked to stop the sound.
    engine::Engine* engine_ = nullptr;
};
