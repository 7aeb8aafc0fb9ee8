// MainThreadQueue: a locked list swapped out before running or dropping, so a task may post
// further tasks and the lock is never held while game code runs or a task is destroyed.
#include "engine/base/MainThreadQueue.h"

#include <utility>

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    posted_.notify_all();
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
    // Declared before the lock, so the tasks are destroyed after it is let go.
    std::vector<std::function<void()>> dropped;
    const std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
}

std::size_t MainThreadQueue::pendingCount() const {
    const std::lock_guard lock(mutex_);
    return tasks_.size();
}

bool MainThreadQueue::waitForTask(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
}

} // namespace engine
