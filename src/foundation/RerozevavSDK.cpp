/*
 * Starts the foundation from the first root that is created. OnCreate loads the service scenarios,
 * has Init add the components, applies the cached ids and then either sets the loaded flag itself
 * or leaves that to the RefreshDynamicIds sequence. The flag and the root reference are static,
 * shared by all roots, and are cleared through a StaticState reset.
 */
#include "foundation/RerozevavSDK.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/system/DateTime.h"
#include "engine/web/Web.h"
#include "foundation/SdkScenarios.h"
#include "foundation/ads/facades/TRXAppOpenAd.h"
#include "foundation/ads/facades/TRXBannerAd.h"
#include "foundation/ads/facades/TRXIconAudioAd.h"
#include "foundation/ads/facades/TRXInterstitialAd.h"
#include "foundation/ads/facades/TRXMrecAd.h"
#include "foundation/ads/facades/TRXNativeOverlayAd.h"
#include "foundation/ads/facades/TRXRewardedAd.h"
#include "foundation/common/TRXMainThreadDispatcher.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/config/RerozevavAppSettingUtils.h"
#include "foundation/config/RestClientAppSettings.h"
#include "foundation/data/TRXData.h"
#include "foundation/update/InAppUpdateController.h"
#include "foundation/web/RestClient.h"

#include <memory>

namespace RerozevavFoundation {

using Config::DoduzuvarEruRiveruraDivevu;
using Config::RerozevavAppSettings;
using Data::TRXData;

bool RerozevavSDK::_isRuntimeApiLoaded = false;
engine::Ref<RerozevavSDK> RerozevavSDK::s_root;

void RerozevavSDK::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, RerozevavSDK);
}

void RerozevavSDK::OnCreate() {
    // The comma operator makes AddReset run while a function-local static is initialised, so the
    // reset is added once however many roots are created.
    static const bool registered = (engine::StaticState::AddReset("RerozevavFoundation.RerozevavSDK",
                                                                  [] {
                                                                      _isRuntimeApiLoaded = false;
                                                                      s_root.Reset();
                                                                  }),
                                    true);
    (void)registered;
    if (s_root.Get()) {
        // Its components would take over the services' published instances and then vanish with it.
        engine::Log::Warning("RerozevavSDK: \"", Owner().Name(),
                             "\" is a second foundation root and is removed; \"", s_root->Owner().Name(),
                             "\" keeps serving");
        GetWorld().Destroy(&Owner());
        return;
    }
    // Stored before the components are added, so a root created from here on finds this one and
    // removes itself.
    s_root = this;

    // Before anything below asks a stand-in service for its first answer.
    SdkScenarios::LoadFromAppDataFolder();
    Init();

    const engine::DateTime lastSuccess = TRXData::LastSuccessLoadDynamicID();
    const engine::DateTime now = engine::DateTime::Now();

    auto cached = RerozevavAppSettings::CachedCopy::None;
    // The lambda returns true just for an applied copy; the fuller outcome leaves through the
    // captured variable, because a discarded copy must be told apart from a missing one below.
    DoduzuvarEruRiveruraDivevu::ApplyChange([&cached](RerozevavAppSettings& settings) {
        cached = settings.LoadCachedDynamicID();
        return cached == RerozevavAppSettings::CachedCopy::Applied;
    });

    // An erased copy counts as none at all: its download time no longer vouches for anything.
    if (cached == RerozevavAppSettings::CachedCopy::Discarded ||
        (now - lastSuccess).TotalHours() > RefreshAfterHours)
        StartSequence(RefreshDynamicIds());
    else
        _isRuntimeApiLoaded = true;
}

void RerozevavSDK::Init() {
    // Handed over before the RestClient component is added below, so the settings are in place
    // when it is created.
    Network::RestClient::SetSettings(std::make_shared<Config::RestClientAppSettings>());

    engine::SceneObject& root = Owner();
    root.AddComponent<Common::TRXMainThreadDispatcher>();
    root.AddComponent<Network::RestClient>();
    root.AddComponent<InAppUpdate::InAppUpdateController>();
    root.AddComponent<Ads::TRXBannerAd>();
    root.AddComponent<Ads::TRXMrecAd>();
    root.AddComponent<Ads::TRXAppOpenAd>();
    root.AddComponent<Ads::TRXInterstitialAd>();
    root.AddComponent<Ads::TRXRewardedAd>();
    root.AddComponent<Ads::TRXIconAudioAd>();
    root.AddComponent<Ads::TRXNativeOverlayAd>();

    // MinValue counts as no date stored yet; once the date is stored, later starts pass over this
    // block.
    if (TRXData::FirstOpenDate() == engine::DateTime::MinValue()) {
        TRXData::SetFirstOpenDate(engine::DateTime::Now());
        TRXData::SetIsFirstOpen(true);
    }

    GetWorld().KeepAcrossScenes(&root);
}

// The flag turns true at the end also when the device is offline, the settings are absent or the
// download brought nothing. It tells waiting code that the wait is over, not that new ids arrived.
engine::Sequence RerozevavSDK::RefreshDynamicIds() {
    _isRuntimeApiLoaded = false;
    if (engine::Web::Reachability() != engine::NetworkReachability::NotReachable) {
        const auto settings = DoduzuvarEruRiveruraDivevu::AppSettings();
        if (settings)
            co_await Config::RerozevavAppSettingUtils::LoadAndXorEncodeRuntimeDataSequence(
                settings->runtimeUrlAndroid, settings->runtimeCodeAndroid, RuntimeDataTimeoutSeconds);
        else
            engine::Log::Error("RerozevavSDK: no settings asset; the dynamic ids are not downloaded");
    }
    _isRuntimeApiLoaded = true;
}

} // namespace RerozevavFoundation
