// Scheduler: entries live behind shared pointers so a callback that schedules (and so grows the
// lists) or unschedules itself never pulls its own entry from under the call; removed entries are
// swept after the step. Times accumulate in double with a small tolerance, so a timer of 0.1 s
// fires on the sixth frame of 1/60 s rather than drifting a frame late.
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Each call to update() runs the per-frame callbacks first, then advances the timers, then erases
// the entries marked as removed. Unscheduling by target or key only sets that mark, and the
// lookups skip marked entries, so a removed one counts as gone before it is erased. Pausing is
// kept apart from both lists, as a set of target addresses consulted before each callback.
constexpr double kTimeTolerance = 1e-5;
}

void Scheduler::scheduleUpdate(const void* target, Callback update) {
    // An entry marked as removed does not count here, so a target can unschedule and schedule
    // again within one callback and get a fresh entry.
    if (isUpdateScheduled(target)) {
        return;
    }
    updates_.push_back(std::make_shared<Update>(Update{target, std::move(update)}));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& update : updates_) {
        if (update->target == target) {
            update->removed = true;
        }
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(updates_.begin(), updates_.end(), [target](const auto& update) {
        return update->target == target && !update->removed;
    });
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key,
                         float intervalSeconds, unsigned repeat, float delaySeconds) {
    if (isScheduled(target, key)) {
        return;
    }
    // Negative times become 0, which advanceTimer reads as "every frame" for the interval and "no
    // delay" for the delay.
    timers_.push_back(std::make_shared<Timer>(Timer{target, key, std::move(callback),
                                                    std::max(intervalSeconds, 0.0f), repeat,
                                                    std::max(delaySeconds, 0.0f)}));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key) {
            timer->removed = true;
        }
    }
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        return timer->target == target && timer->key == key && !timer->removed;
    });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->removed = true;
        }
    }
}

void Scheduler::unscheduleAll() {
    for (auto& update : updates_) {
        update->removed = true;
    }
    for (auto& timer : timers_) {
        timer->removed = true;
    }
    sweepRemoved();
}

void Scheduler::pauseTarget(const void* target) {
    // The mark belongs to the target, so entries scheduled while it is paused are held too. A held
    // timer gains no elapsed time.
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.contains(target);
}

void Scheduler::forgetTarget(const void* target) {
    unscheduleAllForTarget(target);
    // Targets are known only by address, so a mark left behind would pause a later object made at
    // the same address.
    pausedTargets_.erase(target);
}

void Scheduler::update(float deltaSeconds) {
    runUpdates(deltaSeconds);
    runTimers(deltaSeconds);
    sweepRemoved();
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(std::count_if(
        timers_.begin(), timers_.end(), [](const auto& timer) { return !timer->removed; }));
}

void Scheduler::runUpdates(float deltaSeconds) {
    // The count is fixed before the loop, so an update added by one of these callbacks waits for
    // the next frame.
    const std::size_t count = updates_.size();
    for (std::size_t index = 0; index < count; ++index) {
        const std::shared_ptr<Update> update = updates_[index];
        if (!update->removed && !isTargetPaused(update->target)) {
            update->callback(deltaSeconds);
        }
    }
}

void Scheduler::runTimers(float deltaSeconds) {
    const std::size_t count = timers_.size();
    for (std::size_t index = 0; index < count; ++index) {
        const std::shared_ptr<Timer> timer = timers_[index];
        if (!timer->removed && !isTargetPaused(timer->target)) {
            advanceTimer(*timer, deltaSeconds);
        }
    }
}

void Scheduler::advanceTimer(Timer& timer, float deltaSeconds) {
    timer.elapsedSeconds += deltaSeconds;
    // The delay replaces the interval for the first firing only.
    const bool waitingForDelay = timer.timesFired == 0 && timer.delaySeconds > 0.0f;
    const double due = waitingForDelay ? timer.delaySeconds : timer.intervalSeconds;
    if (timer.elapsedSeconds + kTimeTolerance < due) {
        return;
    }
    if (due <= 0.0) {
        timer.elapsedSeconds = 0.0;
        fire(timer, deltaSeconds);
        return;
    }
    // The overshoot carries over. With a 0.1 s interval and 0.03 s frames, the timer fires at
    // 0.12, keeps 0.02, and is next due after three frames instead of four.
    timer.elapsedSeconds -= due;
    // A backlog of a whole interval is dropped: a 0.35 s frame on a 0.1 s timer fires once and
    // restarts from 0. A firing just inside the tolerance leaves a tiny negative remainder, also
    // cleared.
    if (timer.elapsedSeconds + kTimeTolerance >= timer.intervalSeconds ||
        timer.elapsedSeconds < 0) {
        timer.elapsedSeconds = 0.0;
    }
    fire(timer, waitingForDelay ? timer.delaySeconds : timer.intervalSeconds);
}

void Scheduler::fire(Timer& timer, float deltaSeconds) {
    ++timer.timesFired;
    // With repeat 2, the third firing makes 3 > 2 and ends the timer. Marking it before the call
    // lets the last callback schedule the same key again.
    if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) {
        timer.removed = true;
    }
    timer.callback(deltaSeconds);
}

void Scheduler::sweepRemoved() {
    std::erase_if(updates_, [](const auto& update) { return update->removed; });
    std::erase_if(timers_, [](const auto& timer) { return timer->removed; });
}

} // namespace engine
