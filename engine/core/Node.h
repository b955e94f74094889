#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/TimerKey.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Director;
class DrawList;
class Touch;

// A node of the scene graph. Its position is that of its anchor point in the parent's space
// (Scene and Layer are placed by their bottom-left corner instead); children are kept sorted
// by local z-order, then by the order in which they were added.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    Node();
    static Node* create();
    virtual bool init();

    // Hierarchy.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void reorderChild(Node* child, int localZOrder);

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Orders drawing (and so touch delivery) across the whole frame; 0 keeps tree order.
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZOrder_; }
    // Changes whenever drawing order may have changed in the tree this node belongs to: a child
    // added, removed or reordered anywhere in it, a node with children gone, a global z-order
    // set. Lets a reader of the tree keep what it read until then; what other trees do (a scene
    // being built, a node made before it is added) leaves it as it is.
    std::uint64_t treeVersion() const;
    // Changes whenever any node's name is set.
    static std::uint64_t namesVersion() { return namesVersion_; }

    // Geometry. Every setter marks the node's transform to be made again.
    virtual void setPosition(const Vec2& p) {
        position_ = p;
        geometryChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(const Vec2& a) {
        anchor_ = a;
        geometryChanged();
    }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& s) {
        contentSize_ = s;
        geometryChanged();
    }
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        geometryChanged();
    }
    void setScaleX(float s) { setScale(s, scaleY_); }
    void setScaleY(float s) { setScale(scaleX_, s); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The X scale; callers that scale both axes alike read it as the scale.
    float getScale() const { return scaleX_; }
    void setRotation(float degrees) {
        rotation_ = degrees;
        geometryChanged();
    }
    float getRotation() const { return rotation_; }
    // Scenes and layers are placed by their bottom-left corner and still scale and rotate
    // about their anchor point.
    void setPlacedByCorner(bool byCorner) {
        placedByCorner_ = byCorner;
        geometryChanged();
    }
    bool isPlacedByCorner() const { return placedByCorner_; }

    // Kept by the node until its geometry, or an ancestor's, or its place in the tree changes;
    // made again from the same products in the same order, so a kept one is the same to the bit.
    // Inline: composing a transform to the world reads each ancestor's kept one.
    AffineTransform getNodeToParentTransform() const {
        return toParentStamp_ == geometryStamp_ ? toParent_ : makeNodeToParentTransform();
    }
    // Changes whenever the node's transform to the world may have changed: its own geometry, an
    // ancestor's, or its place in the tree. Lets a reader keep what it worked out from it.
    // Inline: a reader asks it of each node it keeps something for, at every look.
    std::uint64_t worldTransformStamp() const {
        // The clock only goes forward: a change anywhere on the way up makes the newest stamp newer.
        std::uint64_t newest = geometryStamp_;
        for (const Node* p = parent_; p; p = p->parent_)
            if (p->geometryStamp_ > newest) newest = p->geometryStamp_;
        return newest;
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // The content, in the node's own space: (0, 0, content size) unless the node's own origin
    // lies inside its content, as a skeleton's root does. The anchor point is normalised over it.
    Rect getContentRect() const {
        return {contentOrigin_.x, contentOrigin_.y, contentSize_.width, contentSize_.height};
    }
    // The content rectangle under this node's transform, in the parent's space.
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // Appearance. Opacity is the node's own and does not pass to its children.
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) {
        name_ = name;
        ++namesVersion_;
    }
    const std::string& getName() const { return name_; }

    // Lifecycle. A node is running while it belongs to the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and removes every timer and listener of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Holds and releases this node's actions, timers and listeners while it stays in the tree.
    void pause();
    void resume();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Timers. A key names the callback on this node; scheduling a key again changes its
    // interval and keeps its one pending firing.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, float interval, const TimerKey& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const TimerKey& key);
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0.0f) {
        schedule(bindMethod(method), interval, TimerKey(method));
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        scheduleOnce(bindMethod(method), delay, TimerKey(method));
    }
    void unschedule(const TimerKey& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const TimerKey& key) const;

    // Drawing: the node adds its own commands; visit walks the subtree in drawing order.
    virtual void draw(DrawList& list, const AffineTransform& world) const;
    virtual void visit(DrawList& list, const AffineTransform& parentWorld) const;
    // Calls fn for this subtree in drawing order, before the global z-order sort.
    virtual void walkInDrawingOrder(const std::function<void(const Node*)>& fn) const;

    // A readable one-line description, used by the runner's scene dump.
    virtual std::string describe() const;

protected:
    ~Node() override;

    Director* director() const;
    // Marks a change of drawing order in this node's tree; also for a node whose drawing order
    // follows something other than its children.
    void treeChanged();
    // The version of the tree under this node, the root of its tree: a node that also draws
    // other trees (a transition draws its scenes) answers for them too.
    virtual std::uint64_t drawnTreeVersion() const { return treeStamp_; }
    // Where the content rectangle starts in the node's own space.
    void setContentOrigin(const Vec2& origin) {
        contentOrigin_ = origin;
        geometryChanged();
    }

private:
    template <class T>
    std::function<void(float)> bindMethod(void (T::*method)(float)) {
        T* self = static_cast<T*>(this);
        return [self, method](float dt) { (self->*method)(dt); };
    }
    // What is added to a node that is not running, or paused, waits until it runs again.
    bool held() const { return !running_ || paused_; }
    void insertChild(Node* child, int localZOrder);
    AffineTransform makeNodeToParentTransform() const;
    void detachChild(size_t index, bool cleanup);
    // A new stamp from the one clock: the transforms kept by this node and by every node under
    // it were made at older stamps, so each is made again when next asked for.
    void geometryChanged() { geometryStamp_ = ++geometryClock_; }

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::uint64_t arrival_ = 0;  // order of addition to the parent, for stable z ties
    std::uint64_t nextArrival_ = 0;
    int localZOrder_ = 0;
    float globalZOrder_ = 0.0f;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    Vec2 contentOrigin_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool placedByCorner_ = false;

    std::uint64_t geometryStamp_ = ++geometryClock_;
    // The transforms as last made, with the stamp each was made at (0: never).
    mutable AffineTransform toParent_;
    mutable std::uint64_t toParentStamp_ = 0;
    mutable float turnDegrees_ = 0.0f;  // the rotation `turn_` is for: a move alone keeps it
    mutable AffineTransform turn_;
    mutable AffineTransform toWorld_;
    mutable std::uint64_t toWorldStamp_ = 0;
    mutable AffineTransform toNode_;
    mutable std::uint64_t toNodeStamp_ = 0;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    int tag_ = INVALID_TAG;
    std::string name_;

    bool running_ = false;
    bool paused_ = false;  // by pause(), until resume()

    // Stamps from one clock, so that a change in any of several trees makes the newest of their
    // stamps newer, and a new tree never takes up an old one's stamp.
    static inline std::uint64_t treeClock_ = 0;
    std::uint64_t treeStamp_ = ++treeClock_;  // of the tree under this node, when it is a root
    static inline std::uint64_t geometryClock_ = 0;
    static inline std::uint64_t namesVersion_ = 0;
};

}  // namespace engine
