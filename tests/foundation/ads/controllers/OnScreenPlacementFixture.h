#pragma once
// The placement journal over the on-screen ad facades: banner, MREC and native-overlay facades on the
// foundation's root, the device clock moving with the frames, and screens made inactive so a test sets
// their placements' authored fields before enabling them.

#include "PlacementFixture.h"
#include "engine/core/SceneObject.h"
#include "foundation/ads/OnScreenAdsFixture.h"
#include "foundation/ads/facades/TRXBannerAd.h"
#include "foundation/ads/facades/TRXMrecAd.h"
#include "foundation/ads/facades/TRXNativeOverlayAd.h"

#include <string>

class OnScreenPlacementFixture : public OnScreenAds<PlacementFixture> {
protected:
    RerozevavFoundation::Ads::TRXBannerAd& Banner() {
        if (!_banner) _banner = root->AddComponent<RerozevavFoundation::Ads::TRXBannerAd>();
        return *_banner;
    }
    RerozevavFoundation::Ads::TRXMrecAd& Mrec() {
        if (!_mrec) _mrec = root->AddComponent<RerozevavFoundation::Ads::TRXMrecAd>();
        return *_mrec;
    }
    RerozevavFoundation::Ads::TRXNativeOverlayAd& NativeOverlay() {
        if (!_nativeOverlay)
            _nativeOverlay = root->AddComponent<RerozevavFoundation::Ads::TRXNativeOverlayAd>();
        return *_nativeOverlay;
    }
    // An inactive screen object: its placements are created and enabled by SetActive(true).
    engine::SceneObject* Screen(const std::string& name) {
        engine::SceneObject* screen = world().CreateObject(name);
        screen->SetActive(false);
        return screen;
    }

private:
    RerozevavFoundation::Ads::TRXBannerAd* _banner = nullptr;
    RerozevavFoundation::Ads::TRXMrecAd* _mrec = nullptr;
    RerozevavFoundation::Ads::TRXNativeOverlayAd* _nativeOverlay = nullptr;
};
