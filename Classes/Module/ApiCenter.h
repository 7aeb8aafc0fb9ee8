// ApiCenter: the game's one service for requests to the master server. It builds a GET for a URL,
// hands it to the engine's HTTP client and returns at once; the callback receives the client and
// the response on the main thread. Also holds the master server's base URL for this run.
#pragma once

#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpResponse.h"

#include <atomic>
#include <functional>
#include <string>

class ApiCenter {
public:
    // The request types; only GET is used by the game.
    enum kRequestType { kRequestTypeGet = 0 };
    using Callback =
        std::function<void(engine::HttpClient* client, const engine::HttpResponse& response)>;

    static ApiCenter* getInstance();

    // The base the document paths are appended to, always ending in "/". Starts as the build
    // setting; the executable replaces it from its command line or environment. A URL without
    // a scheme ("http://", "file://"...) is refused with a log line and the base stays as it was.
    static void setBaseUrl(std::string url);
    static const std::string& getBaseUrl();

    // Sends one request and returns at once. `target`, when given, is kept alive until the
    // callback has run (or the response is dropped), so a handler never runs on a freed object.
    // A type other than GET is refused: the callback then receives a failed response. An answer
    // larger than the build setting VORPEL_MASTER_DOCUMENT_MAX_BYTES is refused while it
    // downloads: the callback receives a failed response saying so.
    void getData(const std::string& url, int type, engine::Ref* target, Callback callback);

    // Requests sent whose response has not yet been handled or dropped; tests and the headless
    // run wait for it to reach 0 instead of waiting a span of time.
    int getRequestsInFlight() const { return requestsInFlight_.load(); }

private:
    ApiCenter() = default;

    std::atomic<int> requestsInFlight_{0};
};
