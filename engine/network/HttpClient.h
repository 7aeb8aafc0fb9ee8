// HttpClient: runs GET requests off the main thread and posts every response to the
// MainThreadQueue, so callbacks run on the main thread at the start of the next frame. How the
// bytes travel is the platform's: libcurl on a small pool of worker threads on the desktop
// (HttpClient.cpp), the browser's fetch in the web build (web/HttpClient.cpp). The shared instance
// lives for the whole process.
#pragma once

#include "engine/network/HttpRequest.h"

#include <cstddef>
#include <memory>

namespace engine {

class HttpClient {
public:
    static HttpClient& getInstance();

    // workerCount: transfers that run at once where the platform runs them on threads.
    explicit HttpClient(std::size_t workerCount = 2);
    // Aborts transfers under way and drops queued requests; their callbacks are not called, and
    // those of transfers under way are handed to the main thread to be destroyed there.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest request);

private:
    class Transfers;
    std::unique_ptr<Transfers> transfers_;
};

} // namespace engine
