/*
 * Answers the web client's settings interface from two values fixed at construction, so a test
 * decides what the client sees. Make returns a shared pointer, the form in which the tests pass
 * settings to RestClient::SetSettings.
 */
#pragma once
// Settings for the web client with a given secret and service address.

#include "foundation/web/IRestClientSettings.h"

#include <memory>
#include <optional>
#include <string>

class FixedRestSettings : public RerozevavFoundation::Network::IRestClientSettings {
public:
    FixedRestSettings(std::optional<std::string> secret, std::string serviceUrl)
        : _secret(std::move(secret)), _serviceUrl(std::move(serviceUrl)) {}
    static std::shared_ptr<FixedRestSettings> Make(std::optional<std::string> secret,
                                                   std::string serviceUrl) {
        return std::make_shared<FixedRestSettings>(std::move(secret), std::move(serviceUrl));
    }

    // nullopt means there is no secret, and RestClient then adds no secret header.
    std::optional<std::string> AppSecret() const override { return _secret; }
    std::string ServiceUrl() const override { return _serviceUrl; }

private:
    std::optional<std::string> _secret;
    std::string _serviceUrl;
};
