#pragma once
// The mediation SDK's medium rectangles: 300 by 250 units, at a standard position or at an x, y pair
// (which the SDK pushes down by the scenario's top inset), movable, with a placement. Expanded is
// raised when the user's tap opens the ad full size.

#include "sdk/mediation/MediationAdViewFormat.h"

#include <map>
#include <mutex>
#include <string>

namespace sdk {

class MediationMrecFormat final : public MediationAdViewFormat {
public:
    explicit MediationMrecFormat(MediationSdk& sdk);

    void Create(const std::string& unitId, MediationAdViewPosition position);
    void Create(const std::string& unitId, float x, float y);
    void UpdatePosition(const std::string& unitId, MediationAdViewPosition position);
    void UpdatePosition(const std::string& unitId, float x, float y);
    void SetPlacement(const std::string& unitId, const std::string& placement);
    std::string Placement(const std::string& unitId) const;

    engine::SafeEvent<std::string, MediationAdInfo> OnExpanded;

private:
    friend class MediationSdk;
    void ClearNotices() override;
    void Reset();
    View MakeView() const;

    mutable std::mutex _placementMutex;
    // Set before or after the view exists.
    std::map<std::string, std::string> _placements;
};

} // namespace sdk
