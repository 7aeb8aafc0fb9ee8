// HttpClient: runs GET requests on a small pool of worker threads with libcurl, one easy handle
// per request, and posts every response to the MainThreadQueue, so callbacks run on the main
// thread at the start of the next frame. The shared instance lives for the whole process.
#pragma once

#include "engine/network/HttpRequest.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HttpClient {
public:
    static HttpClient& getInstance();

    explicit HttpClient(std::size_t workerCount = 2);
    // Aborts transfers under way and drops queued requests; their callbacks are not called, and
    // those of transfers under way are handed to the main thread to be destroyed there.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest request);

private:
    void runWorker();
    HttpResponse perform(const HttpRequest& request) const;
    bool isStopping() const;

    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<HttpRequest> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace engine
