// Node: children are kept sorted on insertion and on z-order changes, so drawing and lookups walk
// them in order without sorting per frame. Life-cycle walks go over a copy of the children, so a
// callback may add or remove siblings. The node reaches its actions, timers and listeners through
// the director, which is made before the first node and so outlives every node.
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

namespace {

// Scales one 0 to 255 channel by another, where a factor of 255 leaves the value as it is. Adding
// 127 before the division rounds to the nearest step: 128 by 128 gives (16384 + 127) / 255 = 64.
std::uint8_t multiplyChannel(std::uint8_t value, std::uint8_t factor) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(value) * factor + 127) / 255);
}

// Nodes live on the main thread only, so a plain counter will do.
std::uint64_t sceneGraphVersion = 0;

} // namespace

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() {
    // A new node is not running, so its timers start out held; onEnter lets them go through
    // applyPauseState. Actions need no mark here because runAction passes the pause state along
    // with the action.
    Director::getInstance()->getScheduler()->pauseTarget(this);
}

Node::~Node() {
    // A child may outlive this node when something else holds a reference to it, so its raw parent
    // pointer is cleared rather than left pointing at freed memory.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    // The scheduler keeps pause marks by address, so the mark set in the constructor has to go
    // with the node.
    director->getScheduler()->forgetTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& contentSize) {
    contentSize_ = contentSize;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

Rect Node::getBoundingBox() const {
    // With size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the rectangle runs
    // from (100, 50) to (300, 150).
    return getNodeToParentTransform().applyToRect(
        {0.0f, 0.0f, contentSize_.width, contentSize_.height});
}

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
}

// Worked out on demand by walking up the parents, so setOpacity has nothing to pass down to
// children. The product is rounded at each level: 128 under a parent of 128 shows as 64.
std::uint8_t Node::getDisplayedOpacity() const {
    std::uint8_t displayed = opacity_;
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        displayed = multiplyChannel(displayed, ancestor->opacity_);
    }
    return displayed;
}

void Node::setColor(const Color3B& color) {
    color_ = color;
}

Color3B Node::getDisplayedColor() const {
    Color3B displayed = color_;
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        displayed = {multiplyChannel(displayed.r, ancestor->color_.r),
                     multiplyChannel(displayed.g, ancestor->color_.g),
                     multiplyChannel(displayed.b, ancestor->color_.b)};
    }
    return displayed;
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

std::uint64_t Node::getSceneGraphVersion() {
    return sceneGraphVersion;
}

void Node::setGlobalZOrder(float globalZOrder) {
    // Setting the same value again leaves the version alone, so orders cached against it stay
    // valid.
    if (globalZOrder_ != globalZOrder) {
        globalZOrder_ = globalZOrder;
        ++sceneGraphVersion;
    }
}

// Moves the node within its parent's list without onExit or onEnter, so its actions and timers are
// undisturbed. The node lands after siblings of equal z-order: with A, B, C all at 0, raising A to
// 1 gives B, C, A, and setting it back to 0 keeps B, C, A.
void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder_ == localZOrder) {
        return;
    }
    localZOrder_ = localZOrder;
    if (Node* parent = parent_) {
        // Erasing drops the parent's reference, which may be the last one; this one keeps the node
        // alive until insertChild takes a new one.
        const RefPtr<Node> keep(this);
        std::erase_if(parent->children_, [this](const auto& child) { return child.get() == this; });
        parent->insertChild(this);
    }
}

void Node::addChild(Node* child) {
    // Keeps the z-order the child already has. A null child is passed on with 0 so that the other
    // overload logs it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node: addChild was given no node");
        return;
    }
    if (child->parent_) {
        log("Node: \"%s\" already has a parent", child->name_.c_str());
        return;
    }
    if (child == this) {
        log("Node: a node cannot be its own child");
        return;
    }
    // The z-order must be set first, since insertChild sorts by it, and the parent before onEnter,
    // so that an override can already reach it.
    child->localZOrder_ = localZOrder;
    child->parent_ = this;
    insertChild(child);
    // A child joining a running parent has missed the parent's own life-cycle walks, so the calls
    // are made up here in the same order. Under a parent that is not running, the child waits for
    // the parent's onEnter.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) {
        // Set before the child is attached, because onEnter may run inside addChild and should
        // already see the tag.
        child->setTag(tag);
    }
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) {
        child->setName(name);
    }
    addChild(child, localZOrder);
}

// Expects the child's z-order to be set and the child to be absent from the list; setting parent_
// is left to the caller. Among siblings at 0, 0 and 2, a new child at 0 goes in at index 2, before
// the 2.
void Node::insertChild(Node* child) {
    // After every sibling of the same or a lower z-order: equal ones keep their insertion order.
    const auto place =
        std::find_if(children_.begin(), children_.end(), [child](const RefPtr<Node>& sibling) {
            return sibling->localZOrder_ > child->localZOrder_;
        });
    children_.insert(place, RefPtr<Node>(child));
    ++sceneGraphVersion;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // A slash anywhere makes the name a path. findByPath comes back here only with single names
    // that hold no slash, so the two do not call each other endlessly.
    if (name.find('/') != std::string::npos) {
        return findByPath(name);
    }
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// A child is compared before its own subtree, and that subtree is finished before the next
// sibling, so a deep match under an early child wins over a later direct child.
Node* Node::findDescendant(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (Node* found = child->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

// Resolves one name, then recurses from the node found. For "a//b" it finds child "a", is left
// with "/b" and asks "a" for "//b", a descendant search. Only the first match for a name is
// followed; there is no going back to try another "a". An empty step, as in "/a" or "a/", yields
// null.
Node* Node::findByPath(const std::string& path) const {
    const bool searchDescendants = path.starts_with("//");
    const std::string rest = searchDescendants ? path.substr(2) : path;
    const std::size_t slash = rest.find('/');
    const std::string firstName = rest.substr(0, slash);
    if (firstName.empty()) {
        return nullptr;
    }
    Node* first = searchDescendants ? findDescendant(firstName) : getChildByName(firstName);
    if (!first || slash == std::string::npos) {
        return first;
    }
    // "a//b" leaves "/b" after the first slash: a descendant search below "a".
    const std::string remainder = rest.substr(slash + 1);
    return first->findByPath(remainder.starts_with("/") ? "/" + remainder : remainder);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        // Goes through the virtual removeChild, as the other removal methods do, so a subclass
        // overriding it sees these removals too.
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Each removal erases from children_, so the loop needs its own list, which also keeps the
    // nodes alive. A child that a callback has already detached no longer has this parent, and
    // removeChild skips it.
    const std::vector<RefPtr<Node>> removing = children_;
    for (const auto& child : removing) {
        removeChild(child.get(), cleanup);
    }
}

// The order matters: onExit and cleanup run while the child is still linked, so overrides can
// reach the parent. Without cleanup, actions and timers are kept, paused by onExit, and move on
// when the node enters again.
void Node::detachChild(Node* child, bool cleanup) {
    const RefPtr<Node> keep(child);
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    // Searched for only now, by pointer, because the callbacks above may have changed the list and
    // shifted positions.
    std::erase_if(children_, [child](const auto& held) { return held.get() == child; });
    ++sceneGraphVersion;
}

AffineTransform Node::getNodeToParentTransform() const {
    // Position · rotation · scale · (−anchor), written out: the renderer asks every visible node
    // for it every frame, and most nodes do not turn.
    AffineTransform transform = AffineTransform::scaling(scaleX_, scaleY_);
    if (rotation_ != 0.0f) {
        const AffineTransform rotation = AffineTransform::rotationClockwise(rotation_);
        // Scaling happens before rotation, so the horizontal scale multiplies the a, b column and
        // the vertical one the c, d column.
        transform.a = rotation.a * scaleX_;
        transform.b = rotation.b * scaleX_;
        transform.c = rotation.c * scaleY_;
        transform.d = rotation.d * scaleY_;
    }
    const Vec2 anchor = getAnchorPointInPoints();
    // Chosen so that the anchor maps exactly onto position_: the linear part moves the anchor
    // somewhere, and the translation makes up the difference.
    transform.tx = position_.x - (transform.a * anchor.x + transform.c * anchor.y);
    transform.ty = position_.y - (transform.b * anchor.x + transform.d * anchor.y);
    return transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        // Each ancestor multiplies from the left, so the node's own transform is applied to a
        // point first and the root's last.
        transform = ancestor->getNodeToParentTransform() * transform;
    }
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With an anchor at (50, 25) in points, the node-space point (60, 25) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

void Node::onEnter() {
    // Set before applyPauseState, which reads it, and before the walk, so that a child added by a
    // callback is entered by addChild.
    running_ = true;
    applyPauseState();
    const std::vector<RefPtr<Node>> entering = children_;
    for (const auto& child : entering) {
        // Skips a sibling that a callback removed during the walk, and one removed and added
        // again, which addChild has already entered.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    const std::vector<RefPtr<Node>> entering = children_;
    for (const auto& child : entering) {
        if (child->parent_ == this && child->running_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    // Cleared before the walk, so a child that a callback adds during it is not entered into a
    // node that is leaving.
    running_ = false;
    transitionFinished_ = false;
    applyPauseState();
    const std::vector<RefPtr<Node>> leaving = children_;
    for (const auto& child : leaving) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

// Walks the whole subtree whether or not the nodes are running, and leaves the parent links and
// running flags alone.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<RefPtr<Node>> cleaning = children_;
    for (const auto& child : cleaning) {
        child->cleanup();
    }
}

Action* Node::runAction(Action* action) {
    Director::getInstance()->getActionManager()->addAction(action, this,
                                                           !running_ || pausedByCall_);
    return action;
}

void Node::stopAction(Action* action) {
    // An action running on another node is left alone.
    if (action && action->getTarget() == this) {
        Director::getInstance()->getActionManager()->removeAction(action);
    }
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    // The call goes through the virtual update(), so a subclass only has to override it.
    Director::getInstance()->getScheduler()->scheduleUpdate(
        this, [this](float deltaSeconds) { update(deltaSeconds); });
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {
}

void Node::schedule(std::function<void(float)> callback, const std::string& key,
                    float intervalSeconds, unsigned repeat, float delaySeconds) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, key,
                                                      intervalSeconds, repeat, delaySeconds);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key,
                        float delaySeconds) {
    // A repeat of 0 means one firing in all, and the zero interval adds no wait beyond the delay.
    schedule(std::move(callback), key, 0.0f, 0, delaySeconds);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(this, key);
}

void Node::pause() {
    // Kept apart from running_, so a node paused by hand stays paused through leaving and entering
    // the scene. Likewise resume() on a node off the scene only clears this flag, and movement
    // starts at onEnter. Children have their own flags and are not affected.
    pausedByCall_ = true;
    applyPauseState();
}

void Node::resume() {
    pausedByCall_ = false;
    applyPauseState();
}

// Recomputes the state from both flags instead of toggling it, so repeated calls do no harm. Call
// it after changing either flag, or the scheduler and action manager keep the old state.
void Node::applyPauseState() {
    Director* director = Director::getInstance();
    if (running_ && !pausedByCall_) {
        director->getScheduler()->resumeTarget(this);
        director->getActionManager()->resumeTarget(this);
    } else {
        director->getScheduler()->pauseTarget(this);
        director->getActionManager()->pauseTarget(this);
    }
}

} // namespace engine
