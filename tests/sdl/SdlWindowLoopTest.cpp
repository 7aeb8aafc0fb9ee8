// Tests of the window loop's event hook: the hook sees events first and what it uses up never
// becomes a touch, the rest still does, and closing the window ends the loop whatever the hook
// says.
#include "engine/sdl/SdlWindowLoop.h"

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/sdl/SdlEvents.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

using sdltest::mouseButton;

class SdlWindowLoopTest : public ::testing::Test {
protected:
    // SDL's event queue is shared by the whole process, so it is emptied first; otherwise events
    // left by an earlier test would reach this loop. When an assertion here fails, the test body
    // is skipped but TearDown still runs.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        director_.reset();
        director_.setWinSize(engine::Size(200, 400));
        context_ = engine::SdlContext::createOffScreen(engine::Size(200, 400), 200, 400);
        ASSERT_TRUE(context_);
        scene_ = engine::Scene::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBegun_;
            return true;
        };
        director_.getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        director_.runWithScene(scene_.get());
        // The loop is built from the context, which exists only from this point on, hence the
        // optional member that is filled here.
        loop_.emplace(*context_, director_);
    }
    // The loop goes first because it was built on the director that is reset next.
    void TearDown() override {
        loop_.reset();
        director_.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // SDL copies the event into its queue, so the address of a parameter is enough. A result of 1
    // means it was queued; 0 would mean an event filter dropped it.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    engine::Director& director_ = *engine::Director::getInstance();
    std::unique_ptr<engine::SdlContext> context_;
    engine::RefPtr<engine::Scene> scene_;
    std::optional<engine::SdlWindowLoop> loop_;
    int touchesBegun_ = 0;
};

TEST_F(SdlWindowLoopTest, TheHookSeesEventsFirstAndWhatItUsesUpIsNoTouch) {
    std::vector<Uint32> seen;
    // Takes every key press and the mouse presses left of x = 100. The press at 50 is used up, its
    // release passes through without a touch having begun, and the press at 150 becomes the one
    // touch counted.
    loop_->setEventHook([&seen](const SDL_Event& event) {
        seen.push_back(event.type);
        return event.type == SDL_KEYDOWN ||
               (event.type == SDL_MOUSEBUTTONDOWN && event.button.x < 100);
    });
    push(sdltest::key(SDL_KEYDOWN, SDLK_b));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50));
    push(mouseButton(SDL_MOUSEBUTTONUP, 50, 50));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 150, 50));

    // True means the loop should go on. The touches are counted only after the frame below has
    // delivered them.
    EXPECT_TRUE(loop_->processEvents());
    director_.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                                         SDL_MOUSEBUTTONDOWN}));
    EXPECT_EQ(touchesBegun_, 1) << "only the press the hook let through became a touch";
}

TEST_F(SdlWindowLoopTest, ClosingTheWindowEndsTheLoopEvenWithAHookThatTakesEverything) {
    // This hook claims the quit event as well, so a loop that obeyed it here would return true.
    loop_->setEventHook([](const SDL_Event&) { return true; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    EXPECT_FALSE(loop_->processEvents());
}

} // namespace
