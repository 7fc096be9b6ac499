/*
 * Keeps one ad view per unit id and runs its cycle of load, notice and refresh through the SDK's
 * delayed delivery. CreateView starts the cycle, FinishLoad schedules Refresh, and Refresh starts
 * the next load or waits another interval while the view is hidden. Each delayed step carries the
 * view's id and stops when the unit's current view has another one, so destroying a view ends its
 * cycle. An impression is taken either when a load fills a visible view or when Show reveals a
 * loaded one. The maps are shared between threads under _mutex, and notices are raised outside it.
 */
#include "sdk/mediation/MediationAdViewFormat.h"

#include "engine/core/Log.h"
#include "engine/system/Screen.h"
#include "sdk/mediation/MediationSdk.h"

namespace sdk {

MediationAdViewFormat::MediationAdViewFormat(MediationSdk& sdk, std::string format, float width, float height)
    : _sdk(sdk), _format(std::move(format)), _width(width), _height(height) {}

void MediationAdViewFormat::ClearNotices() {
    OnLoaded.Clear();
    OnLoadFailed.Clear();
    OnRevenuePaid.Clear();
    OnClicked.Clear();
}

// _nextViewId is left running, so a delayed step from before the reset cannot match a view made
// after it. ClearNotices is virtual and runs with _mutex held: an override must not call anything
// that locks it again.
void MediationAdViewFormat::Reset() {
    std::lock_guard lock(_mutex);
    _views.clear();
    _loads.clear();
    _creates.clear();
    ClearNotices();
}

// Hands the notice to the scenario's callback thread with no delay. FinishLoad raises its events
// directly because it is already delivered there.
void MediationAdViewFormat::Notify(std::function<void()> notice) {
    _sdk.Delivery().After(0.0, _sdk.Scenario().callbackThread, std::move(notice));
}

void MediationAdViewFormat::CreateView(const std::string& unitId, View view) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(_mutex);
        if (_views.count(unitId)) {
            engine::Log::Warning("Mediation SDK: a ", _format, " view for \"", unitId, "\" exists already");
            return;
        }
        // Ids start at 1 and are not reused. If a unit is destroyed and created again during a
        // load, the old load carries the old id and is ignored.
        view.id = id = ++_nextViewId;
        ++_creates[unitId];
        _views[unitId] = view;
    }
    StartLoad(unitId, id);
}

void MediationAdViewFormat::StartLoad(const std::string& unitId, std::uint64_t viewId) {
    const MediationScenario scenario = _sdk.Scenario();
    // The view stays in the map, but its cycle ends here: no load is counted and no refresh
    // follows.
    if (unitId.empty()) {
        Notify([this, unitId] {
            OnLoadFailed.Raise(unitId, MediationErrorInfo{-6, "Invalid ad unit identifier"});
        });
        return;
    }
    // Asks again every 0.25 seconds until the SDK is initialized. These tries do not count as
    // loads, since the counter below is not reached.
    if (!_sdk.IsInitialized()) {
        // A view made before the SDK is ready loads once it is.
        _sdk.Delivery().After(0.25, CallbackThread::Main, [this, unitId, viewId] {
            if (IsCurrent(unitId, viewId)) StartLoad(unitId, viewId);
        });
        return;
    }
    int index = 0;
    {
        std::lock_guard lock(_mutex);
        // The index is zero-based: the first load gets 0 while LoadCount already reads 1. It
        // outlives Destroy, so a recreated view goes on with the next index.
        index = _loads[unitId]++;
    }
    _sdk.Delivery().After(scenario.Unit(unitId).loadSeconds, scenario.callbackThread,
                          [this, unitId, viewId, index] { FinishLoad(unitId, viewId, index); });
}

void MediationAdViewFormat::FinishLoad(const std::string& unitId, std::uint64_t viewId, int loadIndex) {
    // The copy is held for the whole function because unit is a reference obtained from it.
    const MediationScenario scenario = _sdk.Scenario();
    const MediationUnitScenario& unit = scenario.Unit(unitId);
    bool filled = false;
    bool impression = false;
    MediationAdInfo info;
    {
        std::lock_guard lock(_mutex);
        const auto it = _views.find(unitId);
        if (it == _views.end() || it->second.id != viewId) return; // destroyed meanwhile
        View& view = it->second;
        // The load index selects the scripted result. Without a fill the view is not touched, so
        // an ad from an earlier load stays loaded and clickable.
        filled = unit.LoadFills(loadIndex);
        if (filled) {
            view.loaded = true;
            // A new ad earns its own impression: a view that stays visible through three filled
            // loads raises OnRevenuePaid three times.
            view.impressionCounted = false;
            view.ad = MediationAdInfo{unitId, _format, unit.networkName, view.placement, unit.revenue};
            info = view.ad;
            impression = TakeImpression(view);
        }
    }
    if (filled) {
        // The lock is released by now, so a handler may call back into this object, even to
        // destroy the view.
        OnLoaded.Raise(unitId, info);
        if (impression) OnRevenuePaid.Raise(unitId, info);
    } else {
        OnLoadFailed.Raise(unitId, MediationErrorInfo{unit.errorCode, unit.errorMessage});
    }
    // Scheduled after a failure too, and timed from the end of the load. With loadSeconds 1 and
    // viewRefreshSeconds 10, a visible view starts loads at 0, 11 and 22 seconds.
    _sdk.Delivery().After(scenario.viewRefreshSeconds, CallbackThread::Main,
                          [this, unitId, viewId] { Refresh(unitId, viewId); });
}

void MediationAdViewFormat::Refresh(const std::string& unitId, std::uint64_t viewId) {
    bool visible = false;
    {
        std::lock_guard lock(_mutex);
        const auto it = _views.find(unitId);
        if (it == _views.end() || it->second.id != viewId) return;
        visible = it->second.visible;
    }
    // A hidden view waits for the next interval instead of loading.
    if (visible)
        StartLoad(unitId, viewId);
    else
        _sdk.Delivery().After(_sdk.Scenario().viewRefreshSeconds, CallbackThread::Main,
                              [this, unitId, viewId] { Refresh(unitId, viewId); });
}

bool MediationAdViewFormat::IsCurrent(const std::string& unitId, std::uint64_t viewId) const {
    std::lock_guard lock(_mutex);
    const auto it = _views.find(unitId);
    return it != _views.end() && it->second.id == viewId;
}

// Hiding and showing the same ad again yields no second impression, because only a filled load
// clears the flag.
bool MediationAdViewFormat::TakeImpression(View& view) {
    if (!view.visible || !view.loaded || view.impressionCounted) return false;
    view.impressionCounted = true;
    return true;
}

void MediationAdViewFormat::Show(const std::string& unitId) {
    bool impression = false;
    MediationAdInfo info;
    WithView(unitId, [&](View& view) {
        view.visible = true;
        // The placement may have changed since the ad loaded; copying it here makes the revenue
        // notice carry the current one.
        view.ad.placement = view.placement;
        impression = TakeImpression(view);
        info = view.ad;
    });
    if (impression) Notify([this, unitId, info] { OnRevenuePaid.Raise(unitId, info); });
}

void MediationAdViewFormat::Hide(const std::string& unitId) {
    WithView(unitId, [](View& view) { view.visible = false; });
}

void MediationAdViewFormat::Destroy(const std::string& unitId) {
    std::lock_guard lock(_mutex);
    _views.erase(unitId);
}

void MediationAdViewFormat::Click(const std::string& unitId) {
    bool clicked = false;
    MediationAdInfo info;
    WithView(unitId, [&](View& view) {
        clicked = view.visible && view.loaded;
        info = view.ad;
    });
    if (clicked) Notify([this, unitId, info] { OnClicked.Raise(unitId, info); });
}

// Takes no lock itself; GetLayout calls it with _mutex held. Dividing by the density gives the
// units of the view sizes: a 1080 by 1920 screen at density 3 is 360 by 640, so a 320 by 50 view
// at BottomCenter lies at x 20, y 590.
engine::Rect MediationAdViewFormat::Layout(const View& view) const {
    const float density = _sdk.ScreenDensity();
    const float screenWidth = static_cast<float>(engine::Screen::Width()) / density;
    const float screenHeight = static_cast<float>(engine::Screen::Height()) / density;
    const float w = view.width, h = view.height;
    // A custom position is used as asked, apart from the scenario's inset added to y; it is not
    // clamped to the screen.
    if (view.custom) return {view.x, view.y + _sdk.Scenario().mrecTopInset, w, h};
    const float left = 0.0f, centreX = (screenWidth - w) * 0.5f, right = screenWidth - w;
    const float top = 0.0f, centreY = (screenHeight - h) * 0.5f, bottom = screenHeight - h;
    switch (view.position) {
    case MediationAdViewPosition::TopLeft:
        return {left, top, w, h};
    case MediationAdViewPosition::TopCenter:
        return {centreX, top, w, h};
    case MediationAdViewPosition::TopRight:
        return {right, top, w, h};
    case MediationAdViewPosition::Centered:
        return {centreX, centreY, w, h};
    case MediationAdViewPosition::CenterLeft:
        return {left, centreY, w, h};
    case MediationAdViewPosition::CenterRight:
        return {right, centreY, w, h};
    case MediationAdViewPosition::BottomLeft:
        return {left, bottom, w, h};
    case MediationAdViewPosition::BottomCenter:
        return {centreX, bottom, w, h};
    case MediationAdViewPosition::BottomRight:
        return {right, bottom, w, h};
    }
    // Reached only by a value outside the enumeration, which is laid out like BottomCenter.
    return {centreX, bottom, w, h};
}

engine::Rect MediationAdViewFormat::GetLayout(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _views.find(unitId);
    return it == _views.end() ? engine::Rect{} : Layout(it->second);
}

bool MediationAdViewFormat::Exists(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    return _views.count(unitId) > 0;
}

bool MediationAdViewFormat::IsVisible(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _views.find(unitId);
    return it != _views.end() && it->second.visible;
}

bool MediationAdViewFormat::IsLoaded(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _views.find(unitId);
    return it != _views.end() && it->second.loaded;
}

// Destroy leaves this counter and the load counter alone; only Reset clears them.
int MediationAdViewFormat::CreateCount(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _creates.find(unitId);
    return it == _creates.end() ? 0 : it->second;
}

int MediationAdViewFormat::LoadCount(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _loads.find(unitId);
    return it == _loads.end() ? 0 : it->second;
}

std::vector<std::string> MediationAdViewFormat::UnitIds() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> ids;
    for (const auto& [id, view] : _views)
        ids.push_back(id);
    return ids;
}

} // namespace sdk
