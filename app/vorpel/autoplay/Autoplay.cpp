// Autoplay: gestures become timed touch steps, one frame apart (a headless frame is 1/30 s) and
// never two in one frame, so a tap is a press and a release on the next frame, as a finger makes
// it.
#include "app/vorpel/autoplay/Autoplay.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace {

constexpr double kStepSeconds = 1.0 / 30.0;
constexpr int kFirstFinger = 0;
constexpr int kSecondFinger = 1;

} // namespace

class Autoplay::Planner : public Autoplay::Gestures {
public:
    Planner(Autoplay& owner, unsigned seed) : owner_(owner), random_(seed) {}

    void tap(const engine::Vec2& point) override {
        add(engine::TouchPhase::Began, {{kFirstFinger, point}});
        add(engine::TouchPhase::Ended, {{kFirstFinger, point}});
    }

    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps) override {
        add(engine::TouchPhase::Began, {{kFirstFinger, from}});
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            add(engine::TouchPhase::Moved, {{kFirstFinger, from + (to - from) * t}});
        }
        add(engine::TouchPhase::Ended, {{kFirstFinger, to}});
    }

    void pinch(const engine::Vec2& centre, float fromGap, float toGap, int steps) override {
        const auto fingers = [&centre](float gap) {
            return std::vector<engine::TouchPoint>{
                {kFirstFinger, centre - engine::Vec2(gap / 2, 0)},
                {kSecondFinger, centre + engine::Vec2(gap / 2, 0)}};
        };
        add(engine::TouchPhase::Began, fingers(fromGap));
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            add(engine::TouchPhase::Moved, fingers(fromGap + (toGap - fromGap) * t));
        }
        add(engine::TouchPhase::Ended, fingers(toGap));
    }

    void wait(float seconds) override { cursor() += seconds; }
    std::mt19937& random() override { return random_; }
    double now() const override { return owner_.now_; }

    // Where the next step goes: after the last planned one, and not before now.
    double& cursor() {
        cursor_ = std::max(cursor_, owner_.now_);
        return cursor_;
    }

private:
    void add(engine::TouchPhase phase, std::vector<engine::TouchPoint> points) {
        double& at = cursor();
        owner_.steps_.push_back({at, phase, std::move(points)});
        at += kStepSeconds;
    }

    Autoplay& owner_;
    std::mt19937 random_;
    double cursor_ = 0.0;
};

Autoplay::Autoplay(unsigned seed) : planner_(std::make_unique<Planner>(*this, seed)) {
}

Autoplay::~Autoplay() = default;

void Autoplay::addPlayer(std::unique_ptr<ScreenPlayer> player) {
    players_.push_back(std::move(player));
}

void Autoplay::beforeFrame(float deltaSeconds) {
    now_ += deltaSeconds;
    engine::Director* const director = engine::Director::getInstance();
    // One step a frame at most, so a press and its release never reach the game in one frame
    // however the frame times add up.
    if (!steps_.empty() && steps_.front().atSeconds <= now_) {
        const TouchStep step = std::move(steps_.front());
        steps_.pop_front();
        director->queueTouches(step.phase, step.points);
    }
    if (steps_.empty() && now_ >= planner_->cursor()) {
        planNext();
    }
}

void Autoplay::planNext() {
    engine::Director* const director = engine::Director::getInstance();
    engine::Scene* const scene = director->getRunningScene();
    if (scene == nullptr || director->isInTransition()) {
        return;
    }
    for (const auto& player : players_) {
        if (engine::Node* const screen = player->findScreen(*scene)) {
            player->plan(*screen, *planner_);
            return;
        }
    }
}

void Autoplay::finish() const {
    for (const auto& player : players_) {
        engine::log("autoplay: %s", player->summary().c_str());
    }
}
