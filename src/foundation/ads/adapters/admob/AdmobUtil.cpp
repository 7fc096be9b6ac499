/*
 * Translates positions for the SDK and picks ad-unit ids for the adapters.
 */
#include "foundation/ads/adapters/admob/AdmobUtil.h"

#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"

namespace RerozevavFoundation::Ads {

sdk::SecondNetworkAdPosition AdmobUtil::ConvertPosition(AdPosition src) {
    using P = sdk::SecondNetworkAdPosition;
    switch (src) {
    case AdPosition::Top:
        return P::Top;
    case AdPosition::Bottom:
        return P::Bottom;
    case AdPosition::Center:
        return P::Center;
    case AdPosition::TopLeft:
        return P::TopLeft;
    case AdPosition::TopRight:
        return P::TopRight;
    case AdPosition::BottomLeft:
        return P::BottomLeft;
    case AdPosition::BottomRight:
        return P::BottomRight;
    // CenterLeft, CenterRight and Custom end up here, so a caller that needs those places must
    // pass coordinates instead, as the MREC adapter does.
    default:
        return P::Center;
    }
}

// The two member pointers choose the format's field in each config, so one lookup serves every
// format. Without settings the result is empty, and callers must expect that.
std::string AdmobUtil::AdUnitId(std::string Base::DynamicIdsConfig::*runtimeId,
                                std::string Config::AdmobPlatformConfig::*settingsId) {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    if (!settings) return {};
    const std::string runtime = settings->DynamicIds().*runtimeId;
    return !runtime.empty() ? runtime : settings->Admob().PlatformConfig().*settingsId;
}

} // namespace RerozevavFoundation::Ads
