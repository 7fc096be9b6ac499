/*
 * Places one medium rectangle ad for whichever owner is on top of the appearance stack, at a
 * standard position or a custom point. Pushes and pops store the facade-wide flag, change the
 * stack and, apart from the silent pop, go through UpdateMrecAppearance to one of the Show
 * overloads or Hide. A first Show builds the adapters. The last position, last point and current
 * placement are remembered so that a failed load can repeat the same show on the next network.
 * Loaded ads feed the size that other layout reads.
 */
#include "foundation/ads/facades/TRXMrecAd.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "foundation/ads/adapters/admob/AdmobMrecAd.h"
#include "foundation/ads/adapters/max/MaxMrecAd.h"
#include "foundation/ads/facades/AdPixelSize.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"

namespace RerozevavFoundation::Ads {

using Analytics::BuiltinAnalytics;

engine::Ref<TRXMrecAd> TRXMrecAd::s_instance;

void TRXMrecAd::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, TRXMrecAd)
        .Method("UpdateMrecAppearance", &TRXMrecAd::UpdateMrecAppearance)
        .Method("ClearMrecAppearance", &TRXMrecAd::ClearMrecAppearance)
        .Method("Hide", &TRXMrecAd::Hide);
}

// The size starts at 300 by 250 units in pixels, so layout has usable numbers before an ad loads;
// the height treats this start as its minimum.
TRXMrecAd::TRXMrecAd()
    : _heightInPixels(AdPixelSize::FromUnits(250.0f)), _widthInPixels(AdPixelSize::FromUnits(300.0f)) {}

void TRXMrecAd::OnCreate() {
    s_instance = this;
}

std::vector<Config::MediationPriority> TRXMrecAd::MediationPriorities() const {
    const auto settings = Config::DoduzuvarEruRiveruraDivevu::AppSettings();
    // InitIfNeed has already marked itself done when it asks for this list, so without the asset
    // no adapter is built later either.
    if (!settings) {
        engine::Log::Error("TRXMrecAd: no RerozevavAppSettings asset; no MREC networks");
        return {};
    }
    return settings->Mrec().PlatformConfig();
}

std::shared_ptr<IMrecAdAdapter> TRXMrecAd::CreateAdapter(AdPlatform platform) {
    switch (platform) {
    case AdPlatform::Max:
        return std::make_shared<MaxMrecAd>();
    case AdPlatform::Admob:
        return std::make_shared<AdmobMrecAd>();
    default:
        return nullptr;
    }
}

void TRXMrecAd::PushMrecAppearance(engine::SceneObject* ownerObject, AdPosition position, bool show,
                                   bool shouldShow, const std::string& placement) {
    // Overwrites the flag for all owners, including those further down the stack.
    _shouldShowMrec = shouldShow;
    AdAppearance appearance(ownerObject, position, show, false);
    appearance.placement = placement;
    _mrecAppearances.Push(std::move(appearance));
    UpdateMrecAppearance();
}

// Differs from the other overload in building the appearance from a point, which
// UpdateMrecAppearance later recognises by AdPosition::Custom.
void TRXMrecAd::PushMrecAppearance(engine::SceneObject* ownerObject, AdPoint customPosition, bool show,
                                   bool shouldShow, const std::string& placement) {
    _shouldShowMrec = shouldShow;
    AdAppearance appearance(ownerObject, customPosition, show, false);
    appearance.placement = placement;
    _mrecAppearances.Push(std::move(appearance));
    UpdateMrecAppearance();
}

void TRXMrecAd::PopMrecAppearance(engine::SceneObject* ownerObject, bool shouldShow) {
    PopMrecAppearanceSilently(ownerObject, shouldShow);
    UpdateMrecAppearance();
}

// Leaves the ad as it is on screen, for a caller that follows with another push or its own update.
void TRXMrecAd::PopMrecAppearanceSilently(engine::SceneObject* ownerObject, bool shouldShow) {
    _shouldShowMrec = shouldShow;
    _mrecAppearances.Pop(ownerObject);
}

void TRXMrecAd::ClearMrecAppearance() {
    // The flag keeps its value; the empty stack alone is enough to make the update hide the ad.
    _mrecAppearances.Clear();
    UpdateMrecAppearance();
}

void TRXMrecAd::UpdateMrecAppearance() {
    const AdAppearance* top = _mrecAppearances.Top();
    // Any one of three reasons hides the ad: no appearance, a top appearance that does not want
    // it, or the flag being off. For example, a top with show=true still hides after a pop
    // elsewhere passed shouldShow=false.
    if (!top || !top->isShown || !_shouldShowMrec) {
        Hide();
        return;
    }
    // Must precede Show, which passes this placement on to the adapter.
    _currentPlacement = top->placement;
    if (top->position == AdPosition::Custom)
        Show(top->CustomPosition());
    else
        Show(top->position);
}

void TRXMrecAd::InitIfNeed() {
    if (_isInitialized) return;
    // Set before the loop, so the adapters are built at most once, even when no network yields
    // one.
    _isInitialized = true;
    for (const Config::MediationPriority& entry : MediationPriorities()) {
        std::shared_ptr<IMrecAdAdapter> adapter = CreateAdapter(entry.adPlatform);
        if (!adapter) continue;
        adapter->SetPriorityConfig(entry.priorityConfig);
        adapter->OnAdLoadFailed().Add(this, &TRXMrecAd::HandleAdLoadFailed);
        adapter->OnAdLoaded().Add(this, &TRXMrecAd::HandleAdLoaded);
        adapter->OnAdShowed().Add(this, &TRXMrecAd::HandleAdShowed);
        adapter->OnAdClick().Add(this, &TRXMrecAd::HandleAdClick);
        // Nothing loads here: an MREC adapter loads when it is first shown.
        _adAdapters.Add(std::move(adapter));
    }
}

void TRXMrecAd::Show(AdPosition position) {
    InitIfNeed();
    IMrecAdAdapter* adapter = CurrentAdapter();
    // Without an adapter nothing is remembered: _isShowing and the last position stay as they
    // were.
    if (!adapter) return;
    adapter->Show(position, _currentPlacement);
    _isShowing = true;
    _lastPosition = position;
}

void TRXMrecAd::Show(AdPoint customPosition) {
    InitIfNeed();
    IMrecAdAdapter* adapter = CurrentAdapter();
    if (!adapter) return;
    adapter->Show(customPosition, _currentPlacement);
    _isShowing = true;
    // Marks the last show as custom, so that ShowAtLastPosition reads the stored point; a later
    // standard show leaves the point in place but unused.
    _lastPosition = AdPosition::Custom;
    _lastCustomPosition = customPosition;
}

void TRXMrecAd::Hide() {
    if (IMrecAdAdapter* adapter = CurrentAdapter()) adapter->Hide();
    _isShowing = false;
}

// Calls the adapter directly rather than this class's Show, because the facade already counts as
// showing and its remembered position does not change.
void TRXMrecAd::ShowAtLastPosition(IMrecAdAdapter& adapter) {
    if (_lastPosition == AdPosition::Custom)
        adapter.Show(_lastCustomPosition, _currentPlacement);
    else
        adapter.Show(_lastPosition, _currentPlacement);
}

void TRXMrecAd::HandleAdLoadFailed(IMrecAdAdapter* adapter) {
    // FailOver yields the adapter that takes over, which is then shown with the same placement and
    // position as the failed one.
    if (_adAdapters.ShouldFailOver(adapter, _isShowing)) ShowAtLastPosition(_adAdapters.FailOver());
}

void TRXMrecAd::HandleAdLoaded(IMrecAdAdapter* adapter) {
    // Only the MREC on screen decides the size that others place themselves by.
    if (adapter != CurrentAdapter()) return;
    const float width = adapter->WidthInPixels();
    // A zero width is ignored. Unlike the height, the width may shrink, and its change raises no
    // event.
    if (width != 0.0f && AdPixelSize::Differs(_widthInPixels, width)) _widthInPixels = width;
    const float height = adapter->HeightInPixels();
    // Keeps the largest height seen, so layout does not jump when a lower ad loads. From 500
    // pixels, a load of 480 changes nothing, while one of 600 is stored and announced.
    if (height > _heightInPixels && AdPixelSize::Differs(_heightInPixels, height)) {
        _heightInPixels = height;
        OnHeightInPixelsChanged.Raise();
    }
}

// The placement comes with the event rather than from _currentPlacement, which a later push may
// have changed by then.
void TRXMrecAd::HandleAdShowed(IMrecAdAdapter* adapter, std::string placement) {
    BuiltinAnalytics::LogMrecShowSuccess(adapter->AdPlatform(), placement);
}

void TRXMrecAd::HandleAdClick(IMrecAdAdapter*) {
    BuiltinAnalytics::LogMrecClick();
}

} // namespace RerozevavFoundation::Ads
