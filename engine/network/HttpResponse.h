// HttpResponse: what one GET produced, handed to the request's callback on the main thread.
// Success means the whole body arrived with a 2xx status, or a local file:// read worked.
#pragma once

#include <string>

namespace engine {

struct HttpResponse {
    std::string url;
    std::string tag;
    bool succeeded = false;
    // The HTTP status; 0 for file:// and for requests that never got a reply.
    long statusCode = 0;
    // The body's bytes as received (what arrived before a failure, too).
    std::string body;
    // Empty on success; otherwise what went wrong, in words.
    std::string error;
    // The body was refused for being larger than the request's limit (the network was fine).
    bool tooLarge = false;
};

} // namespace engine
