// Tests of the base services worker threads touch: the log sink, called from any thread and
// swapped on the main one, the capture that collects lines, and the main-thread queue's clearing
// and waiting.
#include "engine/base/LogCapture.h"
#include "engine/base/MainThreadQueue.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::MainThreadQueue;

// Lets a test hold a worker at a point and release it.
class Gate {
public:
    void open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void waitOpen() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

TEST(LogThreadingTest, SwappingTheSinkWaitsForALineAWorkerIsWriting) {
    Gate entered;
    Gate carryOn;
    std::atomic<bool> insideFirstSink = false;
    const engine::LogSink previous = engine::setLogSink([&](const std::string&) {
        insideFirstSink = true;
        entered.open();
        carryOn.waitOpen();
        // Still busy for a while after being let go: a swap that does not wait returns first.
        for (int spin = 0; spin < 10000; ++spin) {
            std::this_thread::yield();
        }
        insideFirstSink = false;
    });
    std::thread worker([] { engine::log("from a worker"); });
    entered.waitOpen();
    carryOn.open();
    engine::setLogSink(previous);
    EXPECT_FALSE(insideFirstSink);
    worker.join();
}

TEST(LogThreadingTest, ASinkThatLogsDoesNotWaitForItself) {
    std::vector<std::string> seen;
    const engine::LogSink previous = engine::setLogSink([&seen](const std::string& line) {
        seen.push_back(line);
        engine::log("nested %d", 2);
    });
    engine::log("outer %d", 1);
    engine::setLogSink(previous);
    EXPECT_EQ(seen, std::vector<std::string>{"outer 1"});
}

TEST(LogThreadingTest, CaptureCollectsEveryWorkerLineWhileItIsRead) {
    constexpr int kWorkers = 2;
    constexpr int kLinesEach = 2000;
    const engine::LogCapture capture;
    std::atomic<int> finished = 0;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
        workers.emplace_back([worker, &finished] {
            for (int line = 0; line < kLinesEach; ++line) {
                engine::log("worker %d line %d", worker, line);
            }
            ++finished;
        });
    }
    std::size_t lastSeen = 0;
    while (finished < kWorkers) {
        const std::size_t seen = capture.lines().size();
        ASSERT_GE(seen, lastSeen);
        lastSeen = seen;
        std::this_thread::yield();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(capture.lines().size(), static_cast<std::size_t>(kWorkers * kLinesEach));
    EXPECT_TRUE(capture.hasLine("worker 1 line 1999"));
}

// Posts a task when the last copy of the task holding it goes.
struct PostsWhenDestroyed {
    ~PostsWhenDestroyed() {
        MainThreadQueue::getInstance().post([] {});
    }
};

TEST(MainThreadQueueTest, ClearingATaskWhoseDestructionPostsKeepsOnlyTheNewTask) {
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    queue.clear();
    queue.post([posting = std::make_shared<PostsWhenDestroyed>()] {});
    queue.clear();
    EXPECT_EQ(queue.pendingCount(), 1u);
    queue.clear();
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(MainThreadQueueTest, WaitForTaskReturnsWhenAWorkerPostsAndReportsAnEmptyQueue) {
    MainThreadQueue& queue = MainThreadQueue::getInstance();
    queue.clear();
    EXPECT_FALSE(queue.waitForTask(std::chrono::milliseconds(0)));

    bool ran = false;
    std::thread worker([&queue, &ran] { queue.post([&ran] { ran = true; }); });
    // The timeout only stops a hang; the wait ends when the task arrives.
    EXPECT_TRUE(queue.waitForTask(std::chrono::seconds(20)));
    worker.join();
    EXPECT_TRUE(queue.waitForTask(std::chrono::milliseconds(0)));
    queue.drain();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(queue.waitForTask(std::chrono::milliseconds(0)));
}

} // namespace
