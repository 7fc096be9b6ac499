#pragma once
// The game's interstitial placement: the foundation's gate plus the start-up rules (a minimum level on
// the first app open, a delay after the loading screen on later opens), and the no-internet popup when
// an interstitial cannot be shown while offline. With both remote values at their default 0 the rules
// add nothing. Main thread.

#include "foundation/ads/controllers/BaseShowInterstitialController.h"

class ShowInterstitialController : public RerozevavFoundation::Ads::Impl::BaseShowInterstitialController {
public:
    static void Register(engine::Registry& registry);

    bool ShouldShowInterstitial() override;

protected:
    void OnPreAdsShowing() override {}
    void OnPostAdsShowing() override {}
    void OnCannotShowAd() override;
};
