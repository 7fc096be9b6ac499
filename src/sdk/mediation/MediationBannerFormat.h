#pragma once
// The mediation SDK's banners: one view per unit, 50 units high (90 on a tablet), 320 wide (728 on a
// tablet) unless a width is set, with extra parameters and a background colour.

#include "engine/math/Math.h"
#include "sdk/mediation/MediationAdViewFormat.h"

#include <map>
#include <string>

namespace sdk {

class MediationBannerFormat final : public MediationAdViewFormat {
public:
    explicit MediationBannerFormat(MediationSdk& sdk);

    void Create(const std::string& unitId, MediationAdViewPosition position);
    void SetWidth(const std::string& unitId, float width);
    void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value);
    void SetBackgroundColor(const std::string& unitId, engine::Color color);

    // Empty when not set.
    std::string ExtraParameter(const std::string& unitId, const std::string& key) const;
    engine::Color BackgroundColor(const std::string& unitId) const;

private:
    friend class MediationSdk;
    void Reset();

    mutable std::mutex _settingsMutex;
    // Settings made before or after the view exists, as the real SDK keeps them per unit.
    std::map<std::string, std::map<std::string, std::string>> _extras;
    std::map<std::string, float> _widths;
    std::map<std::string, engine::Color> _backgrounds;
};

} // namespace sdk
