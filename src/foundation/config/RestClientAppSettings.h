#pragma once
// The web client's settings as the foundation's settings asset holds them, read afresh on every call
// so a change of the held asset is seen at once.

#include "foundation/web/IRestClientSettings.h"

namespace RerozevavFoundation::Config {

class RestClientAppSettings final : public Network::IRestClientSettings {
public:
    // The asset's unscrambled secret, empty when it holds no usable one; none only when the asset is
    // missing, so no "secret" header is sent.
    std::optional<std::string> AppSecret() const override;
    // The asset's crossPromotionUrl; empty without the asset.
    std::string ServiceUrl() const override;
};

} // namespace RerozevavFoundation::Config
