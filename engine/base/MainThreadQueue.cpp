// MainThreadQueue: a locked list swapped out before running, so a task may post further tasks and
// the lock is never held while game code runs.
#include "engine/base/MainThreadQueue.h"

#include <utility>

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> running;
    {
        const std::lock_guard lock(mutex_);
        running.swap(tasks_);
    }
    for (auto& task : running) {
        if (task) {
            task();
        }
    }
}

void MainThreadQueue::clear() {
    const std::lock_guard lock(mutex_);
    tasks_.clear();
}

std::size_t MainThreadQueue::pendingCount() const {
    const std::lock_guard lock(mutex_);
    return tasks_.size();
}

} // namespace engine
