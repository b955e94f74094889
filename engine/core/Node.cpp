/*
 * Keeps a tree of nodes and passes entering, leaving, drawing and transforms through it. A parent
 * holds a reference to each child and keeps children_ sorted by local z-order, which visit() and
 * walkInDrawingOrder() rely on. Changes of the tree stamp its root, from which EventDispatcher
 * learns that its order is stale; transforms are cached under stamps of their own. Actions, timers
 * and input listeners live in the director's managers, so the methods for them forward there and,
 * without a director, do nothing or return null, zero or false.
 */
#include "engine/core/Node.h"

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Node::Node() = default;

Node::~Node() {
    // A node that dies without having been cleaned up must not leave callbacks behind.
    if (Director* d = Director::getInstance()) {
        d->getActionManager().forgetTarget(this);
        d->getScheduler().forgetTarget(this);
        d->getEventDispatcher().removeEventListenersForTarget(this);
    }
    if (!children_.empty()) treeChanged();
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->geometryChanged();
        child->release();
    }
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

Director* Node::director() const {
    return Director::getInstance();
}

// --- hierarchy -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A refused child (one already under this node included) keeps its tag.
    const bool adoptable = child && !child->parent_;
    addChild(child, localZOrder);
    // Only an accepted child has this node as its parent; one that would make a cycle does not.
    // The tag is set after any onEnter(), which therefore still sees the old one.
    if (adoptable && child->parent_ == this) child->tag_ = tag;
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("engine: addChild with a null child ignored");
        return;
    }
    if (child->parent_) {
        log("engine: addChild of a node that already has a parent ignored");
        return;
    }
    // A parentless child can only make a cycle if it is this node or the root above it; the walk
    // meets both.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("engine: addChild that would make a cycle ignored");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->geometryChanged();
    insertChild(child, localZOrder);
    // Entered only once it is in the list, so its callbacks find it in the tree. No transition is
    // waited for: both callbacks come one after the other.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // A fresh number puts the child after its equals: into local z-orders 0, 0, 1, a new 0 goes in
    // at index 2.
    child->arrival_ = nextArrival_++;
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->localZOrder_ < b->localZOrder_ || (a->localZOrder_ == b->localZOrder_ && a->arrival_ < b->arrival_);
    });
    children_.insert(pos, child);
    treeChanged();
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        log("engine: reorderChild of a node that is not a child ignored");
        return;
    }
    // The child stays adopted: no reference is dropped and no enter or exit runs. insertChild()
    // numbers it anew, so it goes last among its equals even when its z-order is unchanged.
    children_.erase(it);
    insertChild(child, localZOrder);
}

void Node::treeChanged() {
    Node* root = this;
    while (root->parent_) root = root->parent_;
    // Stamped on the root alone, since treeVersion() climbs to it from wherever it is asked.
    root->treeStamp_ = ++treeClock_;
}

std::uint64_t Node::treeVersion() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return root->drawnTreeVersion();
}

void Node::setGlobalZOrder(float z) {
    if (z == globalZOrder_) return;
    globalZOrder_ = z;
    // Global z-order moves no child in its list, but EventDispatcher ranks listeners by it.
    treeChanged();
}

void Node::setLocalZOrder(int z) {
    // Re-inserting would move the child behind its equals.
    if (z == localZOrder_) return;
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Comes after the exit. Without cleanup, the actions and timers of a running child are left
    // paused by onExit(), and resume() in a later onEnter() lets them go on.
    if (cleanup) child->cleanup();
    // An exit or a stop may have removed siblings (or the child itself): find it again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a callback already removed the child, that call dropped the list's reference; a second
    // release would be one too many.
    if (it == children_.end()) return;
    children_.erase(it);
    treeChanged();
    child->parent_ = nullptr;
    child->geometryChanged();
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Takes the last child each time and reads the size afresh, as exit callbacks may change the list.
// Working from the end moves no other children.
void Node::removeAllChildren() {
    while (!children_.empty()) detachChild(children_.size() - 1, true);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// --- geometry --------------------------------------------------------------------------------

AffineTransform Node::makeNodeToParentTransform() const {
    // Sine and cosine are worked out again only when the angle changes; moving or scaling reuses
    // turn_.
    if (rotation_ != turnDegrees_) {
        turn_ = AffineTransform::rotationClockwise(rotation_);
        turnDegrees_ = rotation_;
    }
    const Vec2 anchorInContent{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    const Vec2 anchorInPoints = contentOrigin_ + anchorInContent;
    // A node placed by its corner has the anchor added, so that without turn or scale
    // contentOrigin_ lands on position_.
    const Vec2 origin = placedByCorner_ ? position_ + anchorInContent : position_;
    // Read from the right: anchor to zero, scale, turn, then move to place. An unturned node of
    // 100 by 50 with anchor (0.5, 0.5), contentOrigin_ zero, scale 2 and origin (200, 100) takes
    // its corner (0, 0) to (-50, -25), then (-100, -50), then (100, 50).
    toParent_ = AffineTransform::translation(origin.x, origin.y) * turn_ * AffineTransform::scaling(scaleX_, scaleY_) *
                AffineTransform::translation(-anchorInPoints.x, -anchorInPoints.y);
    toParentStamp_ = geometryStamp_;
    return toParent_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    const std::uint64_t newest = worldTransformStamp();
    if (toWorldStamp_ == newest) return toWorld_;
    // From the node up, each ancestor's transform applied after those below it.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    toWorld_ = t;
    toWorldStamp_ = newest;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    const std::uint64_t newest = worldTransformStamp();
    if (toNodeStamp_ == newest) return toNode_;
    // A node scaled to zero has no inverse: every point then maps to (1e9, 1e9), far from its
    // content.
    toNode_ = getNodeToWorldTransform().inverse();
    toNodeStamp_ = newest;
    return toNode_;
}

// In the parent's coordinates, and upright: an unscaled 100 by 50 node turned by 90 degrees gives
// a box 50 wide and 100 high. Children are not counted in.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(getContentRect());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    if (!touch) {
        log("engine: convertTouchToNodeSpace with a null touch");
        return {};
    }
    return convertToNodeSpace(touch->getLocation());
}

// --- lifecycle -------------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // Children first would let a child see a parent that is not running yet; keep parent first.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    // Indexed rather than iterated, since a callback that adds or removes children could
    // invalidate iterators.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (Director* d = director()) d->getEventDispatcher().removeEventListenersForTarget(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

void Node::pause() {
    paused_ = true;
    if (Director* d = director()) {
        d->getActionManager().pauseTarget(this);
        d->getScheduler().pauseTarget(this);
        d->getEventDispatcher().pauseListenersForTarget(this, true);
    }
}

void Node::resume() {
    paused_ = false;
    if (Director* d = director()) {
        d->getActionManager().resumeTarget(this);
        d->getScheduler().resumeTarget(this);
        d->getEventDispatcher().pauseListenersForTarget(this, false);
    }
}

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("engine: runAction with a null action ignored");
        return nullptr;
    }
    Director* d = director();
    if (!d) {
        log("engine: runAction without a director ignored");
        return nullptr;
    }
    d->getActionManager().addAction(action, this, held());
    return action;
}

void Node::stopAllActions() {
    if (Director* d = director()) d->getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (Director* d = director()) d->getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (Director* d = director()) d->getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    Director* d = director();
    return d ? d->getActionManager().getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    Director* d = director();
    return d ? d->getActionManager().getNumberOfRunningActionsInTarget(this) : 0;
}

// --- timers ----------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    if (Director* d = director())
        d->getScheduler().scheduleUpdate(
            this, [this](float dt) { update(dt); }, held());
}

void Node::unscheduleUpdate() {
    if (Director* d = director()) d->getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

// The interval is passed as the delay too, so the first call comes after one interval: with 0.5,
// at about 0.5, 1.0 and 1.5 seconds.
void Node::schedule(std::function<void(float)> callback, float interval, const TimerKey& key) {
    if (Director* d = director())
        d->getScheduler().schedule(std::move(callback), this, key, interval, Scheduler::REPEAT_FOREVER, interval,
                                   held());
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const TimerKey& key) {
    if (Director* d = director()) d->getScheduler().schedule(std::move(callback), this, key, 0.0f, 0, delay, held());
}

void Node::unschedule(const TimerKey& key) {
    if (Director* d = director()) d->getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (Director* d = director()) d->getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const TimerKey& key) const {
    Director* d = director();
    return d && d->getScheduler().isScheduled(key, this);
}

// --- drawing ---------------------------------------------------------------------------------

void Node::draw(DrawList&, const AffineTransform&) const {}

void Node::visit(DrawList& list, const AffineTransform& parentWorld) const {
    if (!visible_) return;
    const AffineTransform world = parentWorld * getNodeToParentTransform();
    size_t i = 0;
    // Children with a negative z-order lie behind the node. With -1, 0 and 2, the order is -1, the
    // node itself, 0, 2.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(list, world);
    // Set after those children, because each visit() that draws sets its own node's value on the
    // list.
    list.setGlobalZ(globalZOrder_);
    draw(list, world);
    for (; i < children_.size(); ++i) children_[i]->visit(list, world);
}

// Splits the children as visit() does and must stay in step with it, or touches would reach nodes
// in another order than they are drawn. Hidden nodes are walked too.
void Node::walkInDrawingOrder(const std::function<void(const Node*)>& fn) const {
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->walkInDrawingOrder(fn);
    fn(this);
    for (; i < children_.size(); ++i) children_[i]->walkInDrawingOrder(fn);
}

std::string Node::describe() const {
    const std::string cls = typeName(typeid(*this));
    char buf[256];
    // A longer text is cut to fit the buffer; snprintf() still ends it with a zero.
    std::snprintf(buf, sizeof buf, " pos=(%.1f,%.1f) size=(%.1f,%.1f) scale=(%.3f,%.3f) rot=%.1f z=%d tag=%d%s op=%d",
                  position_.x, position_.y, contentSize_.width, contentSize_.height, scaleX_, scaleY_, rotation_,
                  localZOrder_, tag_, visible_ ? "" : " hidden", opacity_);
    return cls + buf;
}

}  // namespace engine
