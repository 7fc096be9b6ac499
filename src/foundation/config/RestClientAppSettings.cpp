#include "foundation/config/RestClientAppSettings.h"

#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"

namespace RerozevavFoundation::Config {

std::optional<std::string> RestClientAppSettings::AppSecret() const {
    const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
    if (!settings) return std::nullopt;
    std::string secret = settings->AppSecret();
    if (secret.empty()) return std::nullopt;
    return secret;
}

std::string RestClientAppSettings::ServiceUrl() const {
    const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
    return settings ? settings->crossPromotionUrl : std::string();
}

} // namespace RerozevavFoundation::Config
