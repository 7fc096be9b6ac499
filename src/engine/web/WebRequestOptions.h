#pragma once
// What to send: method, address, header fields, body and time-out.

#include "engine/web/WebHeaders.h"

#include <string>

namespace engine {

enum class WebMethod { Get, Post };

// Which redirects a transfer follows (at most five hops).
enum class WebRedirects {
    Follow,    // any http or https address
    SameOrigin // only the request's own scheme, host and port: for requests that carry credentials
};

struct WebRequestOptions {
    static constexpr float DefaultTimeoutSeconds = 30.0f;

    WebMethod method = WebMethod::Get;
    std::string url;                              // http or https only
    WebHeaders headers;                           // sent in this order
    std::string body;                             // POST only; sent as raw bytes
    float timeoutSeconds = DefaultTimeoutSeconds; // real seconds for the whole transfer; above 0
    WebRedirects redirects = WebRedirects::Follow;
};

} // namespace engine
