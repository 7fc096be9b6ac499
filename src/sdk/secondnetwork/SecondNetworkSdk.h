#pragma once
// Stand-in for the second ad network's SDK: one per process. Initialisation completes on the SDK's own
// thread (or the main thread, as the scenario says); loads asked for while it runs start once it has
// finished, loads without any initialisation fail. Ad objects are SecondNetworkFullscreenAd,
// SecondNetworkBannerView and SecondNetworkNativeOverlayAd. Nothing reaches the network.

#include "sdk/ads/AdDelivery.h"
#include "sdk/common/StandInService.h"
#include "sdk/secondnetwork/SecondNetworkScenario.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

class SecondNetworkBannerView;
class SecondNetworkNativeOverlayAd;

class SecondNetworkSdk : public StandInService<SecondNetworkScenario> {
public:
    static constexpr const char* ScenarioFileName = "ad_second_network_scenario.json";
    static constexpr int ErrorInternal = 0;
    static constexpr int ErrorInvalidRequest = 1;
    static constexpr int ErrorAlreadyUsed = 19;

    static SecondNetworkSdk& Get();

    // Reads ScenarioFileName from the folder when it is there; false (logged) when it is bad.
    bool LoadScenarioFrom(const std::filesystem::path& dataDir);

    // `onComplete` runs on the scenario's callback thread once initialised; at once (next frame) when
    // the SDK is initialised already.
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const;
    int InitializeCallCount() const;

    // The device scale the SDK sizes its views with: dots per inch / 160.
    static float Density();

    // For the ad classes: runs `start` now when initialised, or when the running initialisation ends;
    // false (and nothing runs) when Initialize was never called.
    bool WhenInitialized(std::function<void()> start);
    // Counts a load of the unit and returns its index (0 for the unit's first).
    int CountLoad(const std::string& unitId);
    int LoadCount(const std::string& unitId) const;

    // The banner views and native overlays alive now, for whoever draws them (the desktop app).
    std::vector<std::shared_ptr<SecondNetworkBannerView>> BannerViews() const;
    std::vector<std::shared_ptr<SecondNetworkNativeOverlayAd>> NativeOverlays() const;
    // Called by the view classes when one is made.
    void Track(const std::shared_ptr<SecondNetworkBannerView>& view);
    void Track(const std::shared_ptr<SecondNetworkNativeOverlayAd>& ad);

    AdDelivery& Delivery() { return _delivery; }
    // Back to a fresh install; pending work is dropped. Main thread only; for tests.
    void Reset();

private:
    SecondNetworkSdk() = default;
    void FinishInitialize();

    bool _initializing = false;
    bool _initialized = false;
    int _initializeCalls = 0;
    std::vector<std::function<void()>> _waiting;
    std::map<std::string, int> _loads;
    std::vector<std::weak_ptr<SecondNetworkBannerView>> _views;
    std::vector<std::weak_ptr<SecondNetworkNativeOverlayAd>> _overlays;
    AdDelivery _delivery{"Second network SDK thread"};
};

} // namespace sdk
