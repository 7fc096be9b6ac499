#pragma once
// The game's interstitial placement: the foundation's gate plus the start-up rules (a minimum level on
// the first app open, a delay after the loading screen on later opens), and the no-internet popup when
// an interstitial cannot be shown while offline. With both remote values at their default 0 the rules
// add nothing. Main thread.

#include "foundation/ads/controllers/BaseShowInterstitialController.h"

#include <cstdint>

class ShowInterstitialController : public RerozevavFoundation::Ads::Impl::BaseShowInterstitialController {
public:
    static constexpr const char* MINIMUM_LEVEL_SHOW_INTER_FIRST_OPEN = "minimum_level_show_inter_first_open";
    static constexpr const char* DELAY_SHOW_INTER_FROM_SECOND_TIME_OPEN_GAME =
        "delay_show_inter_from_second_time_open_game";

    static void Register(engine::Registry& registry);

    bool ShouldShowInterstitial() override;

protected:
    void OnPreAdsShowing() override {}
    void OnPostAdsShowing() override {}
    void OnCannotShowAd() override;

private:
    // The game's remote values, read by key until the game's remote-config table offers getters.
    static std::int64_t MinimumLevelShowInterFirstOpen();
    static std::int64_t DelayShowInterSecondTimeOpenGame();
};
