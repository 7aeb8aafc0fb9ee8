// Node: the element of the scene graph. A node has a name, a tag, a placement (position, anchor,
// size, scale, rotation), an appearance (opacity and colour, inherited by its children, visibility,
// z-orders) and counted children kept in drawing order. It runs actions and keyed timers through
// the director's action manager and scheduler; they pause while the node is off the running scene
// and stop when it is removed with cleanup.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;

// What a node draws as, so that code visiting every node every frame (the renderer, timelines)
// tells kinds apart without asking the type system. Each engine class sets its own in its
// constructor; a class derived from one keeps its base's kind. Scroll and list views are panels.
enum class NodeKind : std::uint8_t {
    Plain,
    Sprite,
    ImageView,
    Text,
    Button,
    Slider,
    LoadingBar,
    Panel,
    ParticleSystem
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // The repeat count of a timer that runs until unscheduled.
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    static Node* create();

    // Identity.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    NodeKind getKind() const { return kind_; }

    // Placement in the parent's space. The anchor is a fraction of the content size and is the
    // point that sits at the position and around which the node scales and turns.
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(const Vec2& anchorPoint) { anchorPoint_ = anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& contentSize);
    // getScale() reads the horizontal scale; setScale() sets both.
    float getScale() const { return scaleX_; }
    void setScale(float scale);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScaleX(float scaleX) { scaleX_ = scaleX; }
    void setScaleY(float scaleY) { scaleY_ = scaleY; }
    // Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Appearance. The displayed opacity and colour are the node's own multiplied by its parents'.
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getDisplayedOpacity() const;
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color);
    Color3B getDisplayedColor() const;
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible);
    // Visible together with every ancestor.
    bool isVisibleInTree() const;
    // Local z-order sorts siblings (lower first, equal ones by insertion); the global z-order,
    // when non-zero, sorts the drawing of the whole scene and the routing of touches.
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int localZOrder);
    float getGlobalZOrder() const { return globalZOrder_; }
    void setGlobalZOrder(float globalZOrder);
    // Changes whenever any node gains or loses a child or changes a z-order, so what is worked out
    // from the order of a tree (the order touches are offered in) can be kept until it changes.
    static std::uint64_t getSceneGraphVersion();

    // Children, kept in drawing order (local z-order, then insertion). A child already having a
    // parent is refused with a log line.
    virtual void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return parent_; }
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    // A direct child by name; a name beginning with "//" is searched among all descendants, depth
    // first in drawing order; a path "a/b" walks down one name at a time.
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // The first descendant with the name, depth first in drawing order.
    Node* findDescendant(const std::string& name) const;
    // Removal takes the node off the running scene (onExit) and, with cleanup, stops its actions
    // and timers and those of its subtree.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);

    // Spaces. World space is the space of the scene (the window).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // Life cycle, called by the engine down the tree; overrides call the base first.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops the actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    bool isTransitionFinished() const { return transitionFinished_; }

    // Actions. runAction returns the action; the action belongs to this node until it is done
    // or stopped.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Schedules. Per-frame update calls update() every frame with the frame time. Keyed timers
    // fire after `delaySeconds` (or the first interval), then every interval (0: every frame),
    // repeat + 1 times in all, or until unscheduled with kRepeatForever. A key that is already
    // scheduled on this node is left as it is.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float deltaSeconds);
    void schedule(std::function<void(float)> callback, const std::string& key,
                  float intervalSeconds = 0.0f, unsigned repeat = kRepeatForever,
                  float delaySeconds = 0.0f);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key,
                      float delaySeconds);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Holds this node's actions, timers and listeners still, whether or not it is running.
    void pause();
    void resume();

protected:
    Node();
    ~Node() override;
    void setKind(NodeKind kind) { kind_ = kind; }

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    Node* findByPath(const std::string& path) const;
    // Actions and timers move only while the node is running and not paused by pause().
    void applyPauseState();

    std::string name_;
    int tag_ = kInvalidTag;
    NodeKind kind_ = NodeKind::Plain;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool visible_ = true;
    int localZOrder_ = 0;
    float globalZOrder_ = 0.0f;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool pausedByCall_ = false;
};

} // namespace engine
