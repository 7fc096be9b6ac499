#pragma once
// The origin of a web address: its scheme, host and port, read by the parser the transfers use, so
// what is compared here is what a transfer would connect to. Credentials meant for one origin never
// go to another.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebOrigin {
    std::string scheme; // "http" or "https"
    std::string host;   // lower case; an IPv6 address in brackets
    int port = 0;       // the scheme's default when the address names none

    bool operator==(const WebOrigin&) const = default;
    // "scheme://host:port"
    std::string ToString() const;

    // None for anything but an http or https address with a host, and for an address with user
    // information, the usual way to dress one host up as another.
    static std::optional<WebOrigin> Of(std::string_view url);
    // `reference` (absolute or relative, as a Location field gives it) resolved against the absolute
    // address `base`; none when either cannot be read.
    static std::optional<std::string> Resolve(std::string_view base, std::string_view reference);
};

} // namespace engine
