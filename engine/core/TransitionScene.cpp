/*
 * Plays an effect between two scenes by being the running scene itself while it holds both.
 * Initialising takes the director's running scene as the outgoing one; entering starts the
 * incoming scene beside it. The effect calls the swap step and then finish(), which asks the
 * director to replace this scene with the incoming one. Exit and cleanup then compare the
 * director's pending scene with the incoming one to decide whether it lives on or is taken down
 * too.
 */
#include "engine/core/TransitionScene.h"

#include "engine/core/ActionComposites.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <algorithm>

namespace engine {

// Nothing in this class ends the transition by itself, so an instance made here runs until someone
// calls finish().
TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* t = new TransitionScene();
    if (!t->initWithDuration(duration, incoming)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        log("engine: transition without an incoming scene");
        return false;
    }
    if (duration < 0) {
        log("engine: transition duration %f is negative; 0 used", static_cast<double>(duration));
        duration = 0;
    }
    if (!Scene::init()) return false;
    duration_ = duration;
    in_ = incoming;
    // Without a director or a running scene `out_` stays null, which is why its uses are guarded,
    // while `in_` is known to be set.
    if (Director* d = director()) out_ = d->getRunningScene();
    if (out_ == in_) {
        log("engine: transition to the scene that is already running");
        return false;
    }
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (Director* d = director()) d->getEventDispatcher().holdOff();
    if (out_) out_->onExitTransitionDidStart();
    // The incoming scene may be running already, and must not be entered twice.
    if (!in_->isRunning()) in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    // Cut short by another replacement, the incoming scene goes too, unless it is the one
    // taking over.
    if (handingOver())
        showIn();
    else if (in_->isRunning())
        in_->onExit();
    // Pairs with holdOff() in onEnter, and comes after the scenes have exited.
    if (Director* d = director()) d->getEventDispatcher().releaseHold();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
    // Cleaning up the incoming scene during a hand-over would tear down the scene about to run.
    // The director's pending scene must therefore still be set here, as in onExit.
    if (!handingOver()) in_->cleanup();
    out_ = nullptr;
    treeChanged();  // the outgoing scene leaves the drawing order
}

bool TransitionScene::handingOver() const {
    Director* d = director();
    return d && d->getPendingScene() == in_.get();
}

// Undoes what an effect may have done to the incoming scene's visibility, position and rotation;
// other properties are left alone.
void TransitionScene::showIn() {
    in_->setVisible(true);
    in_->setPosition(0, 0);
    in_->setRotation(0);
}

// The two scenes are held by reference, not added as children, so their versions have to be merged
// in for a change inside either to show.
std::uint64_t TransitionScene::drawnTreeVersion() const {
    std::uint64_t newest = std::max(Scene::drawnTreeVersion(), in_->treeVersion());
    return out_ ? std::max(newest, out_->treeVersion()) : newest;
}

std::string TransitionScene::getScreenName() const {
    return typeName(typeid(*this));
}

void TransitionScene::hideOutShowIn() {
    in_->setVisible(true);
    if (out_) out_->setVisible(false);
}

void TransitionScene::finish() {
    if (finished_) return;
    Director* d = director();
    // The outgoing scene of a later transition no longer hands over: that one does.
    if (!d || d->getRunningScene() != this) return;
    // Set before the replacement, so a repeated call returns early. The early return above leaves
    // it unset.
    finished_ = true;
    showIn();
    if (out_) out_->setVisible(false);
    d->replaceScene(in_.get());
}

void TransitionScene::visit(DrawList& list, const AffineTransform& parentWorld) const {
    if (!isVisible()) return;
    if (out_) out_->visit(list, parentWorld);
    in_->visit(list, parentWorld);
    // The transition's own children come last, so a veil covers both scenes. walkInDrawingOrder
    // must keep this same order.
    Scene::visit(list, parentWorld);
}

void TransitionScene::walkInDrawingOrder(const std::function<void(const Node*)>& fn) const {
    if (out_) out_->walkInDrawingOrder(fn);
    in_->walkInDrawingOrder(fn);
    Scene::walkInDrawingOrder(fn);
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    auto* t = new TransitionFade();
    if (!t->init(duration, incoming, color)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TransitionFade::init(float duration, Scene* incoming, const Color3B& color) {
    color_ = color;
    return initWithDuration(duration, incoming);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    getInScene()->setVisible(false);
    LayerColor* veil = LayerColor::create(Color4B{color_.r, color_.g, color_.b, 0});
    addChild(veil, 2);
    const float half = getDuration() / 2;
    // With a duration of 1, the veil turns opaque by 0.5, the scenes swap unseen behind it, and it
    // clears by 1, when finish() runs.
    veil->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                     FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

}  // namespace engine
