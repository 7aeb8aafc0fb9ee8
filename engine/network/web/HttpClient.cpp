// HttpClient in the browser: each request is one call of the browser's fetch, run by the browser
// beside the game; its response is posted to the MainThreadQueue like a desktop worker's, so the
// game sees the same client. Only http and https reach fetch; the body is read as it arrives and
// abandoned once past the request's limit, and a request running past its time is aborted.
#include "engine/network/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

#include <emscripten.h>
#include <functional>
#include <map>
#include <strings.h>
#include <utility>

namespace engine {
namespace {

// Where the browser's answers go: the live client's transfers, or nowhere once it is gone.
using FinishedHandler = std::function<void(int requestId, HttpResponse response)>;
FinishedHandler& finishedHandler() {
    static FinishedHandler handler;
    return handler;
}

bool isWebUrl(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 ||
           strncasecmp(url.c_str(), "https://", 8) == 0;
}

// Starts the fetch; the outcome comes back through vorpelHttpFinished. The status is 0 when no
// reply came; error is empty on success. Redirects are followed by fetch itself, and a redirect
// off http and https fails there. (The JavaScript is kept as written: clang-format would break
// its operators.)
// clang-format off
EM_JS(void, startFetch, (int requestId, const char* urlText, double timeoutMs, double maxBytes), {
    const url = UTF8ToString(urlText);
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), timeoutMs);
    const finish = (status, bytes, error) => {
        clearTimeout(timer);
        const length = bytes ? bytes.length : 0;
        const body = length > 0 ? _malloc(length) : 0;
        if (body) HEAPU8.set(bytes, body);
        const errorText = error ? allocateUTF8(error) : 0;
        _vorpelHttpFinished(requestId, status, body, length, errorText);
        if (body) _free(body);
        if (errorText) _free(errorText);
    };
    const tooLarge = "the answer is larger than the limit of " + maxBytes + " bytes";
    const readBody = async (response) => {
        const announced = Number(response.headers.get("Content-Length") || 0);
        if (maxBytes > 0 && announced > maxBytes) {
            controller.abort();
            finish(response.status, null, tooLarge);
            return;
        }
        const reader = response.body.getReader();
        const parts = [];
        let received = 0;
        for (;;) {
            const chunk = await reader.read();
            if (chunk.done) break;
            received += chunk.value.length;
            if (maxBytes > 0 && received > maxBytes) {
                controller.abort();
                finish(response.status, null, tooLarge);
                return;
            }
            parts.push(chunk.value);
        }
        const bytes = new Uint8Array(received);
        let offset = 0;
        for (const part of parts) {
            bytes.set(part, offset);
            offset += part.length;
        }
        finish(response.status, bytes, response.ok ? "" : "HTTP status " + response.status);
    };
    fetch(url, {signal: controller.signal, credentials: "same-origin", cache: "no-store"})
        .then(readBody)
        .catch((failure) => {
            const timedOut = failure && failure.name === "AbortError";
            finish(0, null, timedOut ? "the request took too long" : String(failure));
        });
});
// clang-format on

} // namespace

class HttpClient::Transfers {
public:
    Transfers();
    ~Transfers();

    void send(HttpRequest request);

private:
    // The browser's answer for one request, on the main thread.
    void finish(int requestId, HttpResponse response);

    std::map<int, HttpRequest> running_;
    int nextId_ = 1;
};

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient(std::size_t /*workerCount*/) : transfers_(std::make_unique<Transfers>()) {
}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request) {
    transfers_->send(std::move(request));
}

HttpClient::Transfers::Transfers() {
    // Made first, so the queue outlives this client when both are destroyed at exit.
    MainThreadQueue::getInstance();
    finishedHandler() = [this](int requestId, HttpResponse response) {
        finish(requestId, std::move(response));
    };
}

// Transfers still running are forgotten: their answers find no client and are dropped.
HttpClient::Transfers::~Transfers() {
    finishedHandler() = nullptr;
}

void HttpClient::Transfers::send(HttpRequest request) {
    if (!isWebUrl(request.url)) {
        HttpResponse refused;
        refused.url = request.url;
        refused.tag = request.tag;
        refused.error = "only http and https addresses can be fetched in the browser";
        log("HttpClient: GET %s refused: %s", request.url.c_str(), refused.error.c_str());
        if (request.callback) {
            MainThreadQueue::getInstance().post(
                [callback = std::move(request.callback), refused = std::move(refused)] {
                    callback(refused);
                });
        }
        return;
    }
    const int requestId = nextId_++;
    const double timeoutMs = static_cast<double>(request.timeoutSeconds) * 1000.0;
    const double maxBytes = static_cast<double>(request.maxBodyBytes);
    const std::string url = request.url;
    running_.emplace(requestId, std::move(request));
    startFetch(requestId, url.c_str(), timeoutMs, maxBytes);
}

void HttpClient::Transfers::finish(int requestId, HttpResponse response) {
    const auto found = running_.find(requestId);
    if (found == running_.end()) {
        return;
    }
    HttpRequest request = std::move(found->second);
    running_.erase(found);
    response.url = request.url;
    response.tag = request.tag;
    if (!response.error.empty()) {
        log("HttpClient: GET %s failed: %s", request.url.c_str(), response.error.c_str());
    }
    if (request.callback) {
        MainThreadQueue::getInstance().post(
            [callback = std::move(request.callback), response = std::move(response)] {
                callback(response);
            });
    }
}

} // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void vorpelHttpFinished(int requestId, int status, const char* body,
                                                        int length, const char* error) {
    const engine::FinishedHandler& finished = engine::finishedHandler();
    if (!finished) {
        return;
    }
    engine::HttpResponse response;
    response.statusCode = status;
    if (body != nullptr && length > 0) {
        response.body.assign(body, static_cast<std::size_t>(length));
    }
    if (error != nullptr) {
        response.error = error;
    }
    response.succeeded = response.error.empty() && status >= 200 && status < 300;
    finished(requestId, std::move(response));
}
