#pragma once

#include "engine/core/Scene.h"

namespace engine {

// A scene that carries the running scene over to an incoming one. Both scenes are drawn and
// stepped while it runs, the outgoing one below. Input is off from its start to its end: it
// holds the event dispatcher, so a scene's timer that switches input on meanwhile waits for the end.
// Subclasses call hideOutShowIn (the swap step) and finish when their effect is done.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* incoming);
    bool initWithDuration(float duration, Scene* incoming);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    bool isTransition() const override { return true; }
    std::string getScreenName() const override;

    // Hides the outgoing scene and shows the incoming one.
    void hideOutShowIn();
    // Hands over: the incoming scene becomes the running scene, the outgoing one is released.
    void finish();

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }

    void visit(DrawList& list, const AffineTransform& parentWorld) const override;
    void walkInDrawingOrder(const std::function<void(const Node*)>& fn) const override;

protected:
    std::uint64_t drawnTreeVersion() const override;

private:
    // The director is making the incoming scene the running one.
    bool handingOver() const;
    void showIn();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    bool finished_ = false;
};

// Fades the outgoing scene to a colour over half the duration, then the incoming one in.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::BLACK);
    using TransitionScene::init;
    bool init(float duration, Scene* incoming, const Color3B& color);
    void onEnter() override;

private:
    Color3B color_ = Color3B::BLACK;
};

}  // namespace engine
