/*
 * Holds one medium-rectangle view of the SDK and rebuilds it when it is wanted somewhere else.
 * Both loads create a view and pass it to Start, which retires the old one, subscribes through
 * Listen and asks for the ad. Both shows load first when nothing is loaded or the place differs.
 * The loaded flag, the current place and the placement carry the state between these calls.
 */
#include "foundation/ads/adapters/admob/AdmobMrecAd.h"

#include "engine/system/Screen.h"
#include "foundation/ads/adapters/admob/AdmobManager.h"
#include "foundation/ads/adapters/admob/AdmobUtil.h"
#include "foundation/common/RerozevavConstants.h"

namespace RerozevavFoundation::Ads {

AdmobMrecAd::~AdmobMrecAd() {
    _notices.Clear();
    if (_mrecBannerView) _mrecBannerView->Destroy();
}

std::string AdmobMrecAd::UnitId() {
    return AdmobUtil::AdUnitId(&Base::DynamicIdsConfig::admobMrec, &Config::AdmobPlatformConfig::mrec);
}

void AdmobMrecAd::Listen(std::shared_ptr<sdk::SecondNetworkBannerView> view) {
    // Handlers hold the adapter weakly: a queued one may run after the adapter is gone, and then
    // raises no event. This needs the adapter to be owned by a shared_ptr.
    std::weak_ptr<AdmobMrecAd> weak = weak_from_this();
    _notices.Listen(view->OnLoadFailed, AdmobManager::Dispatch, [weak](sdk::SecondNetworkAdError) {
        if (auto self = weak.lock()) self->InvokeOnAdLoadFailed();
    });
    _notices.Listen(view->OnLoaded, AdmobManager::Dispatch, [weak] {
        if (auto self = weak.lock()) self->InvokeOnAdLoaded();
    });
    _notices.Listen(view->OnImpressionRecorded, AdmobManager::Dispatch, [weak] {
        if (auto self = weak.lock()) self->InvokeOnAdShowed();
    });
    // The paid value is logged even when the adapter is gone, so the unit id is copied into the
    // handler. The placement is read when the handler runs, and is empty if the adapter no longer
    // exists.
    _notices.Listen(
        view->OnPaid, AdmobManager::Dispatch,
        [weak, unitId = view->UnitId()](sdk::SecondNetworkAdValue value) {
            const auto self = weak.lock();
            AdmobManager::Instance().LogAdImpression(value, RerozevavConstants::AD_FORMAT_MREC, unitId,
                                                     self ? self->_currentPlacement : std::string());
        },
        engine::Subscriptions::AfterClear::Run);
    _notices.Listen(view->OnClicked, AdmobManager::Dispatch, [weak] {
        if (auto self = weak.lock()) self->InvokeOnAdClick();
    });
}

void AdmobMrecAd::Start(std::shared_ptr<sdk::SecondNetworkBannerView> view) {
    if (_mrecBannerView) {
        // A load replaces the view; its notices still on their way no longer count.
        _notices.Clear();
        _mrecBannerView->Destroy();
    }
    _mrecBannerView = std::move(view);
    // Subscribed before LoadAd, so that a quick answer is not missed.
    Listen(_mrecBannerView);
    _mrecBannerView->LoadAd(sdk::SecondNetworkAdRequest{});
    // Set at the request, not at OnLoaded: a Show at the same place while the ad is on its way
    // keeps this view instead of making another.
    _isLoaded = true;
}

void AdmobMrecAd::Load(AdPosition position) {
    const sdk::SecondNetworkAdSize size = sdk::SecondNetworkAdSize::MediumRectangle();
    std::shared_ptr<sdk::SecondNetworkBannerView> view;
    if (position == AdPosition::CenterLeft || position == AdPosition::CenterRight) {
        const int width = engine::Screen::Width();
        // On a screen 1080 wide and 1920 high, CenterLeft gives x = -1080 / 4 = -270, CenterRight
        // gives 270, and y is 960.
        const int x = (position == AdPosition::CenterLeft ? -width : width) / 4;
        const int y = engine::Screen::Height() / 2;
        view = sdk::SecondNetworkBannerView::Create(UnitId(), size, x, y);
        _heightInPixels = view->GetHeightInPixels();
        _widthInPixels = view->GetWidthInPixels();
    } else {
        view = sdk::SecondNetworkBannerView::Create(UnitId(), size, AdmobUtil::ConvertPosition(position));
    }
    Start(std::move(view));
    _currentPosition = position;
}

void AdmobMrecAd::Load(AdPoint customPosition) {
    Start(sdk::SecondNetworkBannerView::Create(UnitId(), sdk::SecondNetworkAdSize::MediumRectangle(),
                                               customPosition.x, customPosition.y));
    _currentPosition = AdPosition::Custom;
    _currentMrecCustomPosition = customPosition;
}

void AdmobMrecAd::Show(AdPosition position, const std::string& placement) {
    _currentPlacement = placement;
    if (!_isLoaded) {
        Load(position);
    } else if (position != _currentPosition) {
        Destroy();
        Load(position);
    }
    if (_mrecBannerView) _mrecBannerView->Show();
}

void AdmobMrecAd::Show(AdPoint customPosition, const std::string& placement) {
    _currentPlacement = placement;
    // The loaded view is kept only if it was also placed by a point and the two points are equal.
    if (!_isLoaded) {
        Load(customPosition);
    } else if (_currentPosition != AdPosition::Custom || !(customPosition == _currentMrecCustomPosition)) {
        Destroy();
        Load(customPosition);
    }
    if (_mrecBannerView) _mrecBannerView->Show();
}

void AdmobMrecAd::Hide() {
    // The view and the loaded flag stay, so a later Show at the same place needs no new load.
    if (_mrecBannerView) _mrecBannerView->Hide();
}

void AdmobMrecAd::Destroy() {
    if (_mrecBannerView) {
        _notices.Clear();
        _mrecBannerView->Destroy();
        _mrecBannerView.reset();
    }
    _isLoaded = false;
}

} // namespace RerozevavFoundation::Ads
