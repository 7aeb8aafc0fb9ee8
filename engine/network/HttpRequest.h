// HttpRequest: one GET for the HttpClient: the address, a tag the caller reads back from the
// response, time and size limits, and the callback that receives the response on the main thread.
#pragma once

#include "engine/network/HttpResponse.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

using HttpCallback = std::function<void(const HttpResponse& response)>;

struct HttpRequest {
    // http://, https:// or file:// addresses; other schemes are refused by the client.
    std::string url;
    std::string tag;
    HttpCallback callback;
    long connectTimeoutSeconds = 10;
    // The whole transfer, connecting included.
    long timeoutSeconds = 30;
    // The largest body accepted; a larger one is refused while it arrives (at once when its size
    // is announced), so it never sits in memory whole. 0 accepts any size.
    std::size_t maxBodyBytes = 0;
};

} // namespace engine
