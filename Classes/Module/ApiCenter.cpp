// ApiCenter: wraps each request's callback with what it needs to stay safe across threads: the
// target's counted reference and an in-flight token, both released when the engine lets go of
// the callback (after it ran on the main thread, or when a reset drops it unrun).
#include "Classes/Module/ApiCenter.h"

#include "BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

#include <memory>
#include <utility>

namespace {

std::string& baseUrlSlot() {
    static std::string baseUrl = [] {
        std::string url = build_settings::kMasterBaseUrl;
        if (url.empty() || url.back() != '/') {
            url += '/';
        }
        return url;
    }();
    return baseUrl;
}

bool hasScheme(const std::string& url) {
    const std::size_t separator = url.find("://");
    return separator != std::string::npos && separator > 0;
}

// Counts one request from sending until the engine destroys its callback.
class InFlightToken {
public:
    explicit InFlightToken(std::atomic<int>& counter) : counter_(counter) { ++counter_; }
    ~InFlightToken() { --counter_; }
    InFlightToken(const InFlightToken&) = delete;
    InFlightToken& operator=(const InFlightToken&) = delete;

private:
    std::atomic<int>& counter_;
};

} // namespace

ApiCenter* ApiCenter::getInstance() {
    static ApiCenter instance;
    return &instance;
}

void ApiCenter::setBaseUrl(std::string url) {
    if (!hasScheme(url)) {
        engine::log("ApiCenter: the master base URL \"%s\" has no scheme; keeping \"%s\"",
                    url.c_str(), baseUrlSlot().c_str());
        return;
    }
    if (url.back() != '/') {
        url += '/';
    }
    baseUrlSlot() = std::move(url);
    engine::log("ApiCenter: master base URL %s", baseUrlSlot().c_str());
}

const std::string& ApiCenter::getBaseUrl() {
    return baseUrlSlot();
}

void ApiCenter::getData(const std::string& url, int type, engine::Ref* target, Callback callback) {
    auto token = std::make_shared<InFlightToken>(requestsInFlight_);
    engine::RefPtr<engine::Ref> keptTarget(target);
    if (type != kRequestTypeGet) {
        engine::log("ApiCenter: request type %d is not supported; %s is not sent", type,
                    url.c_str());
        engine::HttpResponse refused;
        refused.url = url;
        refused.error = "unsupported request type";
        engine::MainThreadQueue::getInstance().post(
            [token, keptTarget, callback = std::move(callback), refused] {
                if (callback) {
                    callback(&engine::HttpClient::getInstance(), refused);
                }
            });
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = build_settings::kMasterDocumentMaxBytes;
    request.callback = [token, keptTarget,
                        callback = std::move(callback)](const engine::HttpResponse& response) {
        if (callback) {
            callback(&engine::HttpClient::getInstance(), response);
        }
    };
    engine::HttpClient::getInstance().send(std::move(request));
}
