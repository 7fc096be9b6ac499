#include "core/ads/ShowInterstitialController.h"

#include "core/ads/AdPlacementPopups.h"
#include "core/data/GameData.h"
#include "core/data/SystemData.h"
#include "engine/core/Registry.h"
#include "engine/system/DateTime.h"
#include "engine/web/Web.h"
#include "foundation/analytics/FirebaseManager.h"

#include <cmath>

using RerozevavFoundation::Firebase::FirebaseManager;

void ShowInterstitialController::Register(engine::Registry& registry) {
    registry.Component<ShowInterstitialController>("ShowInterstitialController")
        .Base<RerozevavFoundation::Ads::Impl::BaseShowInterstitialController>();
}

std::int64_t ShowInterstitialController::MinimumLevelShowInterFirstOpen() {
    return FirebaseManager::Instance().GetRCLongValue(MINIMUM_LEVEL_SHOW_INTER_FIRST_OPEN);
}

std::int64_t ShowInterstitialController::DelayShowInterSecondTimeOpenGame() {
    return FirebaseManager::Instance().GetRCLongValue(DELAY_SHOW_INTER_FROM_SECOND_TIME_OPEN_GAME);
}

bool ShowInterstitialController::ShouldShowInterstitial() {
    if (!BaseShowInterstitialController::ShouldShowInterstitial()) return false;
    const int countAppOpen = SystemData::CountAppOpen();
    if (countAppOpen == 1 && SystemData::Level() < MinimumLevelShowInterFirstOpen()) return false;
    if (countAppOpen < 2) return true;
    const double sinceStart = std::fabs((engine::DateTime::Now() - GameData::TimeStartGame()).TotalSeconds());
    return sinceStart > static_cast<double>(DelayShowInterSecondTimeOpenGame());
}

void ShowInterstitialController::OnCannotShowAd() {
    BaseShowInterstitialController::OnCannotShowAd();
    if (engine::Web::Reachability() == engine::NetworkReachability::NotReachable)
        AdPlacementPopups::ShowNoInternet();
}
