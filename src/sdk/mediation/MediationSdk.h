#pragma once
// Stand-in for the ad-mediation SDK: one per process, like the real one. It needs its key and an
// initialisation, which completes asynchronously with a notice; then its formats load, show and notify
// as the scenario says. Nothing reaches the network. Notices come on the main thread unless the
// scenario asks for the SDK's own thread.

#include "engine/core/Event.h"
#include "sdk/ads/AdDelivery.h"
#include "sdk/common/StandInService.h"
#include "sdk/mediation/MediationBannerFormat.h"
#include "sdk/mediation/MediationFullscreenFormat.h"
#include "sdk/mediation/MediationMrecFormat.h"
#include "sdk/mediation/MediationScenario.h"

#include <filesystem>
#include <mutex>
#include <string>

namespace sdk {

class MediationSdk : public StandInService<MediationScenario> {
public:
    static constexpr const char* ScenarioFileName = "ad_mediation_scenario.json";

    static MediationSdk& Get();

    // Reads ScenarioFileName from the folder when it is there; false (logged) when it is bad.
    bool LoadScenarioFrom(const std::filesystem::path& dataDir);

    void SetSdkKey(const std::string& key);
    std::string SdkKey() const;
    // The initialised notice follows after the scenario's delay; again at once for a later call once
    // initialised. Without a key it logs an error and never initialises.
    void Initialize();
    bool IsInitialized() const;
    int InitializeCallCount() const;
    engine::SafeEvent<> OnSdkInitialized;

    // The scenario's density, else the screen's dots per inch / 160.
    float ScreenDensity() const;
    bool IsTablet() const;

    MediationFullscreenFormat& Interstitial() { return _interstitial; }
    MediationFullscreenFormat& Rewarded() { return _rewarded; }
    MediationFullscreenFormat& AppOpen() { return _appOpen; }
    MediationBannerFormat& Banners() { return _banners; }
    MediationMrecFormat& Mrecs() { return _mrecs; }

    AdDelivery& Delivery() { return _delivery; }
    // Back to a fresh install: nothing initialised, loaded or pending, no listeners, default scenario.
    // Main thread only; for tests.
    void Reset();

private:
    MediationSdk();
    void FinishInitialize();

    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    int _initializeCalls = 0;
    MediationFullscreenFormat _interstitial;
    MediationFullscreenFormat _rewarded;
    MediationFullscreenFormat _appOpen;
    MediationBannerFormat _banners;
    MediationMrecFormat _mrecs;
    // Last, so its worker stops before the formats its jobs use go away.
    AdDelivery _delivery{"Mediation SDK thread"};
};

} // namespace sdk
