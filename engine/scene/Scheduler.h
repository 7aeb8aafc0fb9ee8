// Scheduler: per-frame updates and keyed timers for any target (nodes schedule through it with
// themselves as the target). The director advances it once per frame with the frame time; a
// paused target's updates and timers are held. Callbacks may schedule and unschedule freely:
// what they add starts in the next frame, what they remove never fires again.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float deltaSeconds)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Per-frame updates run in the order they were scheduled, before the timers. Scheduling a
    // second update for the same target does nothing.
    void scheduleUpdate(const void* target, Callback update);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // A timer fires first after `delaySeconds` when positive, else after one interval, then every
    // interval (0: every frame), repeat + 1 times in all (kRepeatForever: until unscheduled). It
    // fires at most once per frame; interval timers are given the interval, every-frame ones the
    // frame time. A key already scheduled on the target is left untouched.
    void schedule(Callback callback, const void* target, const std::string& key,
                  float intervalSeconds, unsigned repeat, float delaySeconds);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAllForTarget(const void* target);
    // Every update and timer; pause marks stay, since their targets still exist.
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;
    // Forgets a target's pause mark (a node being destroyed).
    void forgetTarget(const void* target);

    void update(float deltaSeconds);
    std::size_t timerCount() const;

private:
    struct Update {
        const void* target;
        Callback callback;
        bool removed = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float intervalSeconds;
        unsigned repeat;
        float delaySeconds;
        double elapsedSeconds = 0.0;
        unsigned timesFired = 0;
        bool removed = false;
    };

    void runUpdates(float deltaSeconds);
    void runTimers(float deltaSeconds);
    void advanceTimer(Timer& timer, float deltaSeconds);
    void fire(Timer& timer, float deltaSeconds);
    void sweepRemoved();

    std::vector<std::shared_ptr<Update>> updates_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::unordered_set<const void*> pausedTargets_;
};

} // namespace engine
