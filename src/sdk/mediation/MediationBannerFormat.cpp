/*
 * Adds banner sizes and per-unit settings to the shared view code. The settings live in maps of
 * their own under _settingsMutex, apart from the views, so they can be set before Create and
 * outlive Destroy. The base's lock and this one are taken one after the other, not nested.
 */
#include "sdk/mediation/MediationBannerFormat.h"

#include "sdk/mediation/MediationSdk.h"

namespace sdk {

MediationBannerFormat::MediationBannerFormat(MediationSdk& sdk)
    : MediationAdViewFormat(sdk, "banner", 320, 50) {}

// Hides the base's non-virtual Reset, so it has to be called on the banner type for the settings
// to go as well.
void MediationBannerFormat::Reset() {
    MediationAdViewFormat::Reset();
    std::lock_guard lock(_settingsMutex);
    _extras.clear();
    _widths.clear();
    _backgrounds.clear();
}

void MediationBannerFormat::Create(const std::string& unitId, MediationAdViewPosition position) {
    const bool tablet = _sdk.IsTablet();
    View view;
    view.position = position;
    view.height = tablet ? 90.0f : _height;
    view.width = tablet ? 728.0f : _width;
    {
        std::lock_guard lock(_settingsMutex);
        // A set width beats both defaults but leaves the height: on a tablet, a width of 500 gives
        // 500 by 90.
        if (const auto it = _widths.find(unitId); it != _widths.end()) view.width = it->second;
    }
    CreateView(unitId, view);
}

// Stores the width for later Create calls, then resizes the view if there is one; the missing-view
// result can be ignored.
void MediationBannerFormat::SetWidth(const std::string& unitId, float width) {
    {
        std::lock_guard lock(_settingsMutex);
        _widths[unitId] = width;
    }
    WithView(unitId, [width](View& view) { view.width = width; });
}

void MediationBannerFormat::SetExtraParameter(const std::string& unitId, const std::string& key,
                                              const std::string& value) {
    std::lock_guard lock(_settingsMutex);
    _extras[unitId][key] = value;
}

void MediationBannerFormat::SetBackgroundColor(const std::string& unitId, engine::Color color) {
    std::lock_guard lock(_settingsMutex);
    _backgrounds[unitId] = color;
}

std::string MediationBannerFormat::ExtraParameter(const std::string& unitId, const std::string& key) const {
    std::lock_guard lock(_settingsMutex);
    const auto unit = _extras.find(unitId);
    if (unit == _extras.end()) return {};
    const auto it = unit->second.find(key);
    return it == unit->second.end() ? std::string() : it->second;
}

engine::Color MediationBannerFormat::BackgroundColor(const std::string& unitId) const {
    std::lock_guard lock(_settingsMutex);
    const auto it = _backgrounds.find(unitId);
    return it == _backgrounds.end() ? engine::Color::Black() : it->second;
}

} // namespace sdk
