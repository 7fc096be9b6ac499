#pragma once
// What the web client needs from the foundation's settings: the app secret and the address of the
// maker's service, the only place the secret may be sent to. The start-up code supplies it.

#include <optional>
#include <string>

namespace RerozevavFoundation::Network {

class IRestClientSettings {
public:
    virtual ~IRestClientSettings() = default;
    // The unscrambled app secret (empty when not configured); none while the settings asset is not
    // available, in which case no "secret" header is sent at all.
    virtual std::optional<std::string> AppSecret() const = 0;
    // The service's base address, e.g. "https://api.example.com". The secret goes only to https
    // addresses of the same host and port, and never when this address is not https itself.
    virtual std::string ServiceUrl() const = 0;
};

} // namespace RerozevavFoundation::Network
