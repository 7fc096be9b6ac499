/*
 * Drives the SDK's single MREC view for one ad unit. Both Shows record the placement first, create
 * the view if there is none, otherwise move or recreate it, and then make it visible. The SDK's
 * notices come back through the handlers set up in PrepareLoad and are raised as the base class's
 * events. Position, custom point and _offsetY are shared between these calls and HandleLoaded,
 * which measures the view.
 */
#include "foundation/ads/adapters/max/MaxMrecAd.h"

#include "engine/core/Log.h"
#include "foundation/ads/adapters/max/MaxManager.h"
#include "foundation/platform/PlatformUtil.h"
#include "sdk/mediation/MediationSdk.h"

#include <algorithm>

namespace RerozevavFoundation::Ads {

namespace {
sdk::MediationMrecFormat& Mrecs() {
    return sdk::MediationSdk::Get().Mrecs();
}
} // namespace

std::string MaxMrecAd::UnitId() {
    return MaxManager::AdUnitId(&Config::MaxPlatformConfig::mrec);
}

sdk::MediationAdViewPosition MaxMrecAd::ConvertFromBannerPosition(AdPosition position) {
    using P = sdk::MediationAdViewPosition;
    switch (position) {
    case AdPosition::Top:
        return P::TopCenter;
    case AdPosition::Bottom:
        return P::BottomCenter;
    case AdPosition::Center:
        return P::Centered;
    case AdPosition::TopLeft:
        return P::TopLeft;
    case AdPosition::TopRight:
        return P::TopRight;
    case AdPosition::BottomLeft:
        return P::BottomLeft;
    case AdPosition::BottomRight:
        return P::BottomRight;
    case AdPosition::CenterLeft:
        return P::CenterLeft;
    default:
        return P::CenterRight;
    }
}

void MaxMrecAd::PrepareLoad() {
    // Like the banner, the first MREC of the run may be the one that needs the SDK.
    if (!MaxManager::Instance().IsInitialized()) MaxManager::Instance().Init();
    if (UnitId().empty())
        engine::Log::Error("MaxMrecAd: RerozevavAppSettings has no Max.android.mrec ad-unit id");
    if (_isCallbacksAssigned) return;
    // The subscriptions last as long as the adapter, not the view; without this flag each Load
    // after a Destroy would add them again and every event would be raised twice.
    _isCallbacksAssigned = true;
    sdk::MediationMrecFormat& mrecs = Mrecs();
    _notices.Listen(mrecs.OnLoadFailed, [this](std::string, sdk::MediationErrorInfo) {
        // With the offset back at 0, the next loaded notice may measure again.
        _offsetY = 0;
        InvokeOnAdLoadFailed();
    });
    _notices.Listen(mrecs.OnLoaded, [this](std::string, sdk::MediationAdInfo) { HandleLoaded(); });
    _notices.Listen(mrecs.OnRevenuePaid, [this](std::string, sdk::MediationAdInfo info) {
        // The shown event follows the revenue notice, not the call to Show, and carries the
        // placement stored at that moment.
        InvokeOnAdShowed();
        MaxManager::Instance().LogAdImpressionEvent(info);
    });
    _notices.Listen(mrecs.OnExpanded, [](std::string, sdk::MediationAdInfo) {});
    _notices.Listen(mrecs.OnClicked, [this](std::string, sdk::MediationAdInfo) { InvokeOnAdClick(); });
}

void MaxMrecAd::HandleLoaded() {
    // Only a custom point is measured; at a preset position the width and height keep their
    // earlier values.
    if (_currentPosition == AdPosition::Custom) {
        const std::string unitId = UnitId();
        const engine::Rect layout = Mrecs().GetLayout(unitId);
        const float scale = PlatformUtil::GetDeviceScale();
        _widthInPixels = layout.width * scale;
        // The height only grows, while the width is replaced: a layout 250 high at scale 2 gives
        // 500 pixels, and a later, lower layout leaves it at 500.
        _heightInPixels = std::max(_heightInPixels, layout.height * scale);
        const int requestedY = _currentMrecCustomPosition.y;
        const int layoutTop = static_cast<int>(layout.y);
        // The zero check keeps a repeated loaded notice from correcting twice. Asked for y 10 and
        // placed at 50, the view gets offset 40 and is sent to -30; a later custom y of 100 is
        // sent as 60.
        if (requestedY < layoutTop && _offsetY == 0) {
            _offsetY = layoutTop - requestedY;
            Mrecs().UpdatePosition(unitId, static_cast<float>(_currentMrecCustomPosition.x),
                                   static_cast<float>(requestedY - _offsetY));
        }
    }
    InvokeOnAdLoaded();
}

void MaxMrecAd::Load(AdPosition position) {
    PrepareLoad();
    _currentPosition = position;
    Mrecs().Create(UnitId(), ConvertFromBannerPosition(position));
    // True from the moment the view is created, before the SDK has loaded an ad into it; the Shows
    // use it to decide whether a view exists.
    _isLoaded = true;
}

void MaxMrecAd::Load(AdPoint customPosition) {
    PrepareLoad();
    _currentPosition = AdPosition::Custom;
    _currentMrecCustomPosition = customPosition;
    Mrecs().Create(UnitId(), static_cast<float>(customPosition.x),
                   static_cast<float>(customPosition.y - _offsetY));
    _isLoaded = true;
}

void MaxMrecAd::SetPlacement(const std::string& placement) {
    _currentPlacement = placement;
    Mrecs().SetPlacement(UnitId(), placement);
}

void MaxMrecAd::Show(AdPosition position, const std::string& placement) {
    SetPlacement(placement);
    if (!_isLoaded) {
        Load(position);
    } else if (position != _currentPosition) {
        // A preset position moves the existing view, even one that stood at a custom point.
        Mrecs().UpdatePosition(UnitId(), ConvertFromBannerPosition(position));
        _currentPosition = position;
    }
    Mrecs().Show(UnitId());
}

void MaxMrecAd::Show(AdPoint customPosition, const std::string& placement) {
    SetPlacement(placement);
    if (!_isLoaded) {
        Load(customPosition);
    } else if (_currentPosition != AdPosition::Custom) {
        // A view created at a preset position is replaced, not moved; Destroy also clears the
        // offset, so the new view is measured at its custom point.
        Destroy();
        Load(customPosition);
    } else if (!(customPosition == _currentMrecCustomPosition)) {
        Mrecs().UpdatePosition(UnitId(), static_cast<float>(customPosition.x),
                               static_cast<float>(customPosition.y - _offsetY));
        // Stored without the offset, so the comparison above is always between points as callers
        // gave them.
        _currentMrecCustomPosition = customPosition;
    }
    Mrecs().Show(UnitId());
}

void MaxMrecAd::Hide() {
    Mrecs().Hide(UnitId());
}

void MaxMrecAd::Destroy() {
    Mrecs().Destroy(UnitId());
    _offsetY = 0;
    _isLoaded = false;
}

} // namespace RerozevavFoundation::Ads
