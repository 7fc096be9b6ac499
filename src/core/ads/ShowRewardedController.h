#pragma once
// The game's rewarded placement: the foundation's flow, plus the toast when no video can be shown and
// the no-internet popup when the device is offline (so offline the player sees both). Main thread.

#include "foundation/ads/controllers/BaseShowRewardedController.h"

class ShowRewardedController : public RerozevavFoundation::Ads::Impl::BaseShowRewardedController {
public:
    static constexpr const char* VideoAdsNotAvailableText = "Video ads not avaliable\nPlease try again";

    static void Register(engine::Registry& registry);

protected:
    void InvokeOnRewardedAdsNotAvailable() override;
    void OnPreAdsShowing() override {}
    void OnPostAdsShowing() override {}
    void OnNoInternetConnection() override;
};
