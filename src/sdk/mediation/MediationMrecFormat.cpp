/*
 * Builds the view record for a 300 by 250 rectangle and hands it to the base class, which creates
 * views and reaches existing ones through WithView. Placements are kept here in a map by unit id
 * under their own mutex, so one can be set before its view exists and is copied into the view at
 * creation. Position updates go straight to the view and are not remembered here.
 */
#include "sdk/mediation/MediationMrecFormat.h"

namespace sdk {

MediationMrecFormat::MediationMrecFormat(MediationSdk& sdk) : MediationAdViewFormat(sdk, "mrec", 300, 250) {}

void MediationMrecFormat::ClearNotices() {
    MediationAdViewFormat::ClearNotices();
    OnExpanded.Clear();
}

void MediationMrecFormat::Reset() {
    // The base state goes first, outside _placementMutex, so the two locks are not nested.
    MediationAdViewFormat::Reset();
    std::lock_guard lock(_placementMutex);
    _placements.clear();
}

MediationAdViewFormat::View MediationMrecFormat::MakeView() const {
    View view;
    view.width = _width;
    view.height = _height;
    return view;
}

void MediationMrecFormat::Create(const std::string& unitId, MediationAdViewPosition position) {
    View view = MakeView();
    view.position = position;
    view.placement = Placement(unitId);
    CreateView(unitId, view);
}

void MediationMrecFormat::Create(const std::string& unitId, float x, float y) {
    View view = MakeView();
    view.placement = Placement(unitId);
    view.custom = true;
    view.x = x;
    view.y = y;
    CreateView(unitId, view);
}

void MediationMrecFormat::UpdatePosition(const std::string& unitId, MediationAdViewPosition position) {
    WithView(unitId, [position](View& view) {
        // Both overloads write the custom flag, so a view can switch between a standard position
        // and x, y at any time.
        view.custom = false;
        view.position = position;
    });
}

void MediationMrecFormat::UpdatePosition(const std::string& unitId, float x, float y) {
    WithView(unitId, [x, y](View& view) {
        view.custom = true;
        view.x = x;
        view.y = y;
    });
}

void MediationMrecFormat::SetPlacement(const std::string& unitId, const std::string& placement) {
    {
        // The lock ends before WithView, and the stored value serves a later Create whether or not
        // a view exists now.
        std::lock_guard lock(_placementMutex);
        _placements[unitId] = placement;
    }
    WithView(unitId, [&placement](View& view) { view.placement = placement; });
}

std::string MediationMrecFormat::Placement(const std::string& unitId) const {
    std::lock_guard lock(_placementMutex);
    const auto it = _placements.find(unitId);
    return it == _placements.end() ? std::string() : it->second;
}

} // namespace sdk
