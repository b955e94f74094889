#pragma once

#include "engine/core/ActionInterval.h"

#include <string>

// A picture change inside an action sequence: the target sprite shows the picture once this
// action's duration has passed from its start, and keeps it. The change runs as an action of its
// own on the target, so only stopping the target's actions cancels a change already started.
class CCImageChange : public engine::ActionInterval {
public:
    static CCImageChange* create(const std::string& picture, float duration);
    ~CCImageChange() override;

    void startWithTarget(engine::Node* target) override;

    const std::string& getFileName() const { return file_; }
    bool init(const std::string& picture, float duration);
    bool init(const std::string& picture);
    CCImageChange* clone() const override;

private:
    std::string file_;
};
