#pragma once
// How a web request ended.

#include "engine/web/WebHeaders.h"

#include <string>

namespace engine {

enum class WebErrorKind {
    None,    // the server answered with a status below 400
    Network, // no answer: refused, unreachable, time-out, TLS failure, aborted, or a request refused
             // before it was sent
    Http,    // the server answered with an error status (400 and above)
    Data     // the answer could not be read (too large, or an encoding that cannot be undone)
};

struct WebResponse {
    bool success = false;
    long code = 0;      // the HTTP status; 0 when no answer came
    std::string body;   // the bytes received, also for error statuses
    WebHeaders headers; // of the final answer, after redirects
    std::string error;  // empty on success
    WebErrorKind errorKind = WebErrorKind::None;
    bool timedOut = false; // a network error because the time-out ran out
};

const char* ToString(WebErrorKind kind);

} // namespace engine
