/*
 * Decides whether an app-open ad may go on screen now, shows it through the app-open facade, and
 * reports the end through `_onAdClosed`. ShowIfAvailable first asks MayShowNow, which combines the
 * subclass's wish, the state of the three full-screen facades and the eligibility guard. If the
 * facade also holds an ad, the event waits for the show's callback; otherwise it is raised before
 * ShowIfAvailable returns.
 */
#include "foundation/ads/controllers/BaseShowAoaController.h"

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "foundation/ads/facades/TRXAppOpenAd.h"
#include "foundation/ads/facades/TRXInterstitialAd.h"
#include "foundation/ads/facades/TRXRewardedAd.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/platform/GuardManager.h"

#include <cstdlib>

namespace RerozevavFoundation::Ads::Impl {

using Analytics::BuiltinAnalytics;

namespace {

// A missing facade shows nothing and has never shown anything.
bool IsClear(const BaseFullscreenAdComponent* facade, std::int64_t now) {
    if (!facade) return true;
    // The gap must exceed the minimum: with a last show at 97, second 100 gives 3 and is refused,
    // 101 gives 4 and passes. The absolute value keeps a clock set back from blocking ads until it
    // catches up.
    return !facade->IsShowing() && std::llabs(now - facade->LastShowTimestamp()) >
                                       BaseShowAoaController::MinSecondsSinceLastFullscreenAd;
}

} // namespace

void BaseShowAoaController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, BaseShowAoaController)
        .Field("_placement", &BaseShowAoaController::_placement)
        .Field("_onAdClosed", &BaseShowAoaController::_onAdClosed)
        .Method("ShowIfAvailable", &BaseShowAoaController::ShowIfAvailable);
}

bool BaseShowAoaController::MayShowNow() const {
    const std::int64_t now = BaseFullscreenAdComponent::NowUnixSeconds();
    if (!ShouldShowAoa()) return false;
    const BaseFullscreenAdComponent* facades[] = {TRXInterstitialAd::Instance(), TRXRewardedAd::Instance(),
                                                  TRXAppOpenAd::Instance()};
    for (const BaseFullscreenAdComponent* facade : facades)
        if (!IsClear(facade, now)) return false;
    return Guardian::GuardManager::Instance().IsEligibleForAds();
}

void BaseShowAoaController::ShowIfAvailable() {
    if (MayShowNow()) {
        TRXAppOpenAd* facade = TRXAppOpenAd::Instance();
        if (facade && facade->IsAdLoaded()) {
            BuiltinAnalytics::LogWillShowAoa(true, facade->LoadedAdNetwork(), _placement);
            // The callback can outlive this component, so it holds a Ref and does nothing once Get
            // returns null.
            facade->Show(_placement, [self = engine::Ref<BaseShowAoaController>(this)] {
                if (BaseShowAoaController* controller = self.Get()) controller->InvokeOnAdClosed();
            });
            return;
        }
        const std::string network =
            facade ? facade->LoadedAdNetwork() : RerozevavConstants::AD_NETWORK_NAME_NONE;
        // Logged only when a show was allowed but no ad was ready; a refusal by MayShowNow goes
        // unlogged.
        BuiltinAnalytics::LogWillShowAoa(false, network, _placement);
    }
    _onAdClosed.Invoke();
}

void BaseShowAoaController::InvokeOnAdClosed() {
    _onAdClosed.Invoke();
}

} // namespace RerozevavFoundation::Ads::Impl
