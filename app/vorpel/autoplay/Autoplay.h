// Autoplay: plays the game through touches alone, as a patient player would. Each frame it hands
// the touches that are due to the director, and when nothing is under way it asks the player of
// the screen shown what to do next. A screen player reads only what the screen shows (its nodes
// and their places) and answers with gestures; the game is never called behind the screen's
// back. New screens bring their own player.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class Autoplay {
public:
    // What a screen player plans with: gestures start after the ones already planned.
    class Gestures {
    public:
        virtual ~Gestures() = default;
        virtual void tap(const engine::Vec2& point) = 0;
        // One finger from `from` to `to` in `steps` moves, a frame apart.
        virtual void drag(const engine::Vec2& from, const engine::Vec2& to, int steps) = 0;
        // Two fingers about `centre`, their distance going from `fromGap` to `toGap`.
        virtual void pinch(const engine::Vec2& centre, float fromGap, float toGap, int steps) = 0;
        // Nothing for a while.
        virtual void wait(float seconds) = 0;
        virtual std::mt19937& random() = 0;
        virtual double now() const = 0;
    };

    // Plays one kind of screen.
    class ScreenPlayer {
    public:
        virtual ~ScreenPlayer() = default;
        // The screen node this player plays in the running scene, or nullptr.
        virtual engine::Node* findScreen(engine::Node& runningScene) const = 0;
        // Plans the next gestures on the screen.
        virtual void plan(engine::Node& screen, Gestures& gestures) = 0;
        // One line on what the player did, for the end of the run.
        virtual std::string summary() const = 0;
    };

    explicit Autoplay(unsigned seed = 1);
    ~Autoplay();

    // Before each frame of `deltaSeconds`: the touches that are due go to the director.
    void beforeFrame(float deltaSeconds);
    // Logs what each player did.
    void finish() const;
    // Seconds of play since the autoplay began, counted by its frames: a jump of the game's clock
    // (an hour away) does not move it, so plans made on it stay in step with the touches.
    double now() const { return now_; }

    void addPlayer(std::unique_ptr<ScreenPlayer> player);

private:
    class Planner;
    struct TouchStep {
        double atSeconds;
        engine::TouchPhase phase;
        std::vector<engine::TouchPoint> points;
    };

    void planNext();

    std::vector<std::unique_ptr<ScreenPlayer>> players_;
    std::deque<TouchStep> steps_;
    std::unique_ptr<Planner> planner_;
    double now_ = 0.0;
};
