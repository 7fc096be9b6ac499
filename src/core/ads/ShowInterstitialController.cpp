/*
 * Narrows the foundation's interstitial gate with start-up rules and shows a notice when an ad
 * fails offline. The foundation is asked first, so the rules here can refuse an ad but cannot
 * allow one it turned down.
 */
#include "core/ads/ShowInterstitialController.h"

#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "core/remoteconfig/RemoteConfigManager.h"
#include "engine/core/Registry.h"
#include "engine/system/DateTime.h"
#include "engine/web/Web.h"
#include "screens/popups/PopupNoInternet.h"

#include <cmath>

void ShowInterstitialController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, ShowInterstitialController)
        .Base<RerozevavFoundation::Ads::Impl::BaseShowInterstitialController>();
}

bool ShowInterstitialController::ShouldShowInterstitial() {
    if (!BaseShowInterstitialController::ShouldShowInterstitial()) return false;
    const int countAppOpen = SystemData::CountAppOpen();
    // With a minimum of 3, a first open refuses levels 1 and 2 and lets level 3 through to the
    // next check.
    if (countAppOpen == 1 && SystemData::Level() < RemoteConfigManager::GetMinimumLevelShowInterFirstOpen())
        return false;
    // A first open that passed the level rule ends here; the delay counts from the second open on.
    if (countAppOpen < 2) return true;
    // The absolute value keeps the span positive if the clock was set back. With a delay of 30,
    // exactly 30 s still refuses.
    const double sinceStart = std::fabs((engine::DateTime::Now() - GameData::TimeStartGame()).TotalSeconds());
    return sinceStart > static_cast<double>(RemoteConfigManager::GetDelayShowInterSecondTimeOpenGame());
}

void ShowInterstitialController::OnCannotShowAd() {
    BaseShowInterstitialController::OnCannotShowAd();
    if (engine::Web::Reachability() == engine::NetworkReachability::NotReachable)
        if (PopupNoInternet* notice = PopupNoInternet::Setup()) notice->Show();
}
