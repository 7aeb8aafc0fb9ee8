// Tests of event routing: touch order by priority and by the node in front, claiming and
// swallowing, multi-touch identifiers, listeners of hidden or stopped nodes, and custom events
// heard by node-tied listeners only while their node runs and by global ones until removed.
#include "engine/events/EventDispatcher.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "tests/engine/scene/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Sends touches through the director and custom events through the dispatcher, and checks who
// hears them and in what order. Touches wait in a queue until stepFrames() runs a frame, whereas
// custom events reach their listeners before the dispatch call returns. Most touch tests use
// listeners that write to the shared journal_, so a single comparison covers order, claiming and
// silence at once.
class EventDispatcherTest : public enginetest::EngineFixture {
protected:
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // Claims is what onTouchBegan returns, and it decides whether the listener also hears the end
    // of the touch. Swallows matters when the touch is claimed; a refusing listener hides nothing.
    EventListenerTouchOneByOne* journalListener(const std::string& name, bool claims,
                                                bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            journal_.push_back(name + " began");
            return claims;
        };
        listener->onTouchEnded = [this, name](Touch*, Event*) {
            journal_.push_back(name + " ended");
        };
        return listener;
    }
    Node* addNode(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // Queues the start and the end together, so one frame delivers both and the journal holds
    // whole taps.
    void tap(int id = 0) {
        director()->touchBegan(id, {10.0f, 10.0f});
        director()->touchEnded(id, {10.0f, 10.0f});
        stepFrames(1);
    }

    std::vector<std::string> journal_;
};

TEST_F(EventDispatcherTest, NegativeFixedThenFrontMostNodeThenPositiveFixed) {
    Node* back = addNode(scene(), 1);
    Node* front = addNode(scene(), 2);
    Node* frontChild = addNode(back, 0);
    // A global z of 1 lifts this node above those left at 0, although its parent sits behind
    // "front" and its own local z is 0.
    frontChild->setGlobalZOrder(1.0f);
    dispatcher()->addEventListenerWithFixedPriority(journalListener("+1", true, false), 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(journalListener("back", true, false),
                                                         back);
    dispatcher()->addEventListenerWithFixedPriority(journalListener("-2", true, false), -2);
    dispatcher()->addEventListenerWithSceneGraphPriority(journalListener("front", true, false),
                                                         front);
    dispatcher()->addEventListenerWithSceneGraphPriority(journalListener("global z", true, false),
                                                         frontChild);
    dispatcher()->addEventListenerWithFixedPriority(journalListener("-100", true, false), -100);
    tap();
    // Fixed priorities run in ascending order around the nodes: -100 and -2 come first, then the
    // nodes from front to back, then +1. Registration order was deliberately different, so it
    // cannot explain the result. The ends follow the same order as the starts.
    EXPECT_EQ(journal_, (std::vector<std::string>{"-100 began", "-2 began", "global z began",
                                                  "front began", "back began", "+1 began",
                                                  "-100 ended", "-2 ended", "global z ended",
                                                  "front ended", "back ended", "+1 ended"}));
}

TEST_F(EventDispatcherTest, OnlyAClaimingListenerThatSwallowsHidesTheTouch) {
    Node* button = addNode(scene(), 5);
    Node* panel = addNode(scene(), 1);
    dispatcher()->addEventListenerWithFixedPriority(journalListener("screen", true, false), -2);
    // This listener is asked first among the nodes and has swallowing on, but it returns false, so
    // the touch goes on to the panel behind it.
    dispatcher()->addEventListenerWithSceneGraphPriority(journalListener("refuses", false, true),
                                                         button);
    dispatcher()->addEventListenerWithSceneGraphPriority(journalListener("button", true, true),
                                                         panel);
    dispatcher()->addEventListenerWithFixedPriority(journalListener("after", true, false), 1);
    tap();
    // "button" claims and swallows, so "after" hears nothing. "screen" claimed the touch earlier
    // and still gets its end; "refuses" gets none.
    EXPECT_EQ(journal_, (std::vector<std::string>{"screen began", "refuses began", "button began",
                                                  "screen ended", "button ended"}));
}

TEST_F(EventDispatcherTest, HiddenOrStoppedNodesHearNoTouches) {
    Node* hiddenParent = addNode(scene());
    Node* inHidden = addNode(hiddenParent);
    hiddenParent->setVisible(false);
    // Held by a RefPtr because no parent keeps it. It never joins the scene, so it is not running
    // and its listener stays silent.
    RefPtr<Node> offScene = Node::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(journalListener("hidden", true, false),
                                                         inHidden);
    dispatcher()->addEventListenerWithSceneGraphPriority(journalListener("off", true, false),
                                                         offScene.get());
    auto* disabled = journalListener("disabled", true, false);
    disabled->setEnabled(false);
    dispatcher()->addEventListenerWithFixedPriority(disabled, 3);
    tap();
    EXPECT_TRUE(journal_.empty());
    // Showing the parent is enough for the child's listener to hear again, with no new
    // registration: visibility is judged when a touch is delivered, and through the ancestors.
    hiddenParent->setVisible(true);
    tap();
    EXPECT_EQ(journal_, (std::vector<std::string>{"hidden began", "hidden ended"}));
}

TEST_F(EventDispatcherTest, TouchesArriveInTheNextFrameWithTheirPoints) {
    auto* listener = EventListenerTouchOneByOne::create();
    std::vector<Vec2> points;
    // The three callbacks store different things in one list: the location at the start, the delta
    // for the move and the start location at the end.
    listener->onTouchBegan = [&points](Touch* touch, Event*) {
        points.push_back(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [&points](Touch* touch, Event*) {
        points.push_back(touch->getDelta());
    };
    listener->onTouchEnded = [&points](Touch* touch, Event*) {
        points.push_back(touch->getStartLocation());
    };
    dispatcher()->addEventListenerWithFixedPriority(listener, -1);
    director()->touchBegan(1, {5.0f, 6.0f});
    director()->touchMoved(1, {8.0f, 10.0f});
    EXPECT_TRUE(points.empty());
    stepFrames(1);
    director()->touchEnded(1, {9.0f, 10.0f});
    // Touch 7 never began, so its move is dropped and adds no point.
    director()->touchMoved(7, {1.0f, 1.0f});
    stepFrames(1);
    // The delta is (8 - 5, 10 - 6) = (3, 4), and the end still reports the original (5, 6).
    EXPECT_EQ(points, (std::vector<Vec2>{{5.0f, 6.0f}, {3.0f, 4.0f}, {5.0f, 6.0f}}));
}

TEST_F(EventDispatcherTest, AllAtOnceListenersGetTheUnswallowedTouchesOfAnEventTogether) {
    Node* node = addNode(scene());
    auto* multi = EventListenerTouchAllAtOnce::create();
    std::vector<std::vector<int>> began;
    std::vector<std::vector<int>> moved;
    const auto ids = [](const std::vector<Touch*>& touches) {
        std::vector<int> result;
        for (const Touch* touch : touches) {
            result.push_back(touch->getId());
        }
        return result;
    };
    multi->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        began.push_back(ids(touches));
    };
    multi->onTouchesMoved = [&](const std::vector<Touch*>& touches, Event*) {
        moved.push_back(ids(touches));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(multi, node);
    auto* swallowsRightHalf = EventListenerTouchOneByOne::create();
    swallowsRightHalf->setSwallowTouches(true);
    // Claims touches right of x = 480, which here means id 4 at x = 600.
    swallowsRightHalf->onTouchBegan = [](Touch* touch, Event*) {
        return touch->getLocation().x > 480.0f;
    };
    // The negative priority puts this listener ahead of the one on the node, so it can take
    // touches out before the group is handed over.
    dispatcher()->addEventListenerWithFixedPriority(swallowsRightHalf, -1);

    director()->queueTouches(TouchPhase::Began,
                             {{3, {100.0f, 100.0f}}, {4, {600.0f, 100.0f}}, {5, {200.0f, 50.0f}}});
    director()->queueTouches(TouchPhase::Moved, {{3, {110.0f, 100.0f}}, {4, {610.0f, 100.0f}}});
    stepFrames(1);
    // Touches 3, 4 and 5 began together and 4 was swallowed, leaving {3, 5} in one call. The claim
    // lasts, so the later move of 3 and 4 arrives as {3}.
    EXPECT_EQ(began, (std::vector<std::vector<int>>{{3, 5}}));
    EXPECT_EQ(moved, (std::vector<std::vector<int>>{{3}}));
}

TEST_F(EventDispatcherTest, ACustomListenerOnANodeHearsOnlyWhileTheNodeRunsAndGoesWithIt) {
    // The handle keeps the node alive while it is out of the scene, so the same node can be added
    // again.
    RefPtr<Node> node = addNode(scene());
    std::vector<int> heard;
    auto* listener =
        EventListenerCustom::create("event_come_to_foreground", [&heard](EventCustom* event) {
            // An event sent without user data is noted as -1, which tells it apart from the
            // payload 7.
            heard.push_back(event->getUserData() ? *static_cast<int*>(event->getUserData()) : -1);
        });
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node.get());
    int payload = 7;
    dispatcher()->dispatchCustomEvent("event_come_to_foreground", &payload);
    dispatcher()->dispatchCustomEvent("other");
    node->removeFromParent();
    dispatcher()->dispatchCustomEvent("event_come_to_foreground");
    scene()->addChild(node.get());
    dispatcher()->dispatchCustomEvent("event_come_to_foreground");
    // Four dispatches leave two entries: 7 from the first, nothing for the other name or while the
    // node is detached, and -1 after it returns.
    EXPECT_EQ(heard, (std::vector<int>{7, -1}));

    // Keeps the listener's memory valid for the last check, after the dispatcher has let go of it.
    const RefPtr<EventListenerCustom> keep = listener;
    node->removeFromParent();
    node.reset();
    // Giving up the node does not unregister the listener at once; that has happened by the end of
    // the next frame.
    EXPECT_TRUE(dispatcher()->hasEventListener(listener));
    stepFrames(1);
    EXPECT_FALSE(dispatcher()->hasEventListener(listener));
}

TEST_F(EventDispatcherTest, GlobalCustomListenersStayUntilRemovedByName) {
    int heard = 0;
    dispatcher()->addCustomEventListener("scene_earned_money_anim_end",
                                         [&heard](EventCustom*) { ++heard; });
    dispatcher()->addCustomEventListener("scene_earned_money_anim_end", [&](EventCustom*) {
        ++heard;
        // Removes both listeners while their event is still being dispatched. Both have counted
        // once by then, so the second dispatch finds nobody and the total stays at 2.
        dispatcher()->removeCustomEventListeners("scene_earned_money_anim_end");
    });
    dispatcher()->dispatchCustomEvent("scene_earned_money_anim_end");
    dispatcher()->dispatchCustomEvent("scene_earned_money_anim_end");
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, AListenerIsRegisteredOnceAndPriorityZeroIsRefused) {
    auto* listener = journalListener("once", true, false);
    dispatcher()->addEventListenerWithFixedPriority(listener, -1);
    // The second registration is ignored, not treated as a change of priority; otherwise the
    // journal could show the tap twice.
    dispatcher()->addEventListenerWithFixedPriority(listener, -5);
    dispatcher()->addEventListenerWithFixedPriority(journalListener("zero", true, false), 0);
    tap();
    EXPECT_EQ(journal_, (std::vector<std::string>{"once began", "once ended"}));
}

} // namespace
