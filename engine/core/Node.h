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
    // Changes whenever drawing order may have changed anywhere: a child added, removed or
    // reordered, a node with children gone, a global z-order set. Lets a reader of the tree
    // keep what it read until then.
    static std::uint64_t treeVersion() { return treeVersion_; }

    // Geometry.
    virtual void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& s) { contentSize_ = s; }
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The X scale; callers that scale both axes alike read it as the scale.
    float getScale() const { return scaleX_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Scenes and layers are placed by their bottom-left corner and still scale and rotate
    // about their anchor point.
    void setPlacedByCorner(bool byCorner) { placedByCorner_ = byCorner; }
    bool isPlacedByCorner() const { return placedByCorner_; }

    AffineTransform getNodeToParentTransform() const;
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
    void setName(const std::string& name) { name_ = name; }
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
    // For a node whose drawing order also follows something other than its children.
    static void treeChanged() { ++treeVersion_; }
    // Where the content rectangle starts in the node's own space.
    void setContentOrigin(const Vec2& origin) { contentOrigin_ = origin; }

private:
    template <class T>
    std::function<void(float)> bindMethod(void (T::*method)(float)) {
        T* self = static_cast<T*>(this);
        return [self, method](float dt) { (self->*method)(dt); };
    }
    // What is added to a node that is not running, or paused, waits until it runs again.
    bool held() const { return !running_ || paused_; }
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);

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

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    int tag_ = INVALID_TAG;
    std::string name_;

    bool running_ = false;
    bool paused_ = false;  // by pause(), until resume()

    static inline std::uint64_t treeVersion_ = 0;
};

}  // namespace engine
