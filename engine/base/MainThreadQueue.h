// MainThreadQueue: the hand-over point from worker threads to the main thread. Workers (the HTTP
// client's requests, for one) post callables from any thread; the director drains the queue at the
// start of every frame, so every posted task runs on the main thread, in posting order.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    // Thread-safe.
    void post(std::function<void()> task);
    // Main thread only: runs every task posted before the call; tasks posted while draining
    // wait for the next drain.
    void drain();
    // Drops every waiting task (director reset). The tasks are destroyed after the lock is let
    // go, so a task whose destruction posts does not deadlock.
    void clear();
    std::size_t pendingCount() const;
    // Blocks until a task is waiting or the timeout passes; true when one is waiting. Lets a
    // caller wait for a worker's result without spinning.
    bool waitForTask(std::chrono::milliseconds timeout) const;

private:
    MainThreadQueue() = default;

    mutable std::mutex mutex_;
    mutable std::condition_variable posted_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace engine
