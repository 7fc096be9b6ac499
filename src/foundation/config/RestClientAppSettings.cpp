/*
 * Answers the web client from the currently held settings, asking for them on each call instead of
 * keeping a pointer.
 */
#include "foundation/config/RestClientAppSettings.h"

#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"

namespace RerozevavFoundation::Config {

std::optional<std::string> RestClientAppSettings::AppSecret() const {
    const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
    // Keeps a missing asset distinct from an empty secret.
    if (!settings) return std::nullopt;
    return settings->AppSecret();
}

std::string RestClientAppSettings::ServiceUrl() const {
    const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
    return settings ? settings->crossPromotionUrl : std::string();
}

} // namespace RerozevavFoundation::Config
