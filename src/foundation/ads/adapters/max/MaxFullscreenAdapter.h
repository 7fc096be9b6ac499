#pragma once
// What the mediation SDK's three full-screen adapters share over their base `AdapterBase`: the platform, the
// ready state and show of the unit, the load that waits for the SDK, and the format-wide notices turned
// into the contract's events (every notice of the format, whatever the unit, as the SDK sends them). The
// SDK notifies on the main thread, so the events are raised as the notices come.

#include "engine/core/Subscriptions.h"
#include "foundation/ads/AdPlatform.h"
#include "foundation/ads/adapters/max/MaxManager.h"
#include "sdk/mediation/MediationFullscreenFormat.h"

#include <string>

namespace RerozevavFoundation::Ads {

template <typename AdapterBase> class MaxFullscreenAdapter : public AdapterBase {
public:
    Ads::AdPlatform AdPlatform() const override { return AdPlatform::Max; }
    bool IsLoaded() const override { return Format().IsReady(UnitId()); }
    // The SDK keeps its ads itself.
    void Destroy() override {}
    void Show(const std::string& placement) override { Format().Show(UnitId(), placement); }

    // Loads at once when the SDK is ready. Before that only the first call starts the SDK, and the
    // loads asked for meanwhile become one load when it reports ready.
    void LoadAd() override {
        AssignCallbacksOnce();
        if (MaxManager::Instance().IsInitialized()) {
            InternalLoadAd();
            return;
        }
        if (_isInitializationCalled) return;
        _isInitializationCalled = true;
        MaxManager::Instance().Init();
        LoadWhenInitialized();
    }

protected:
    virtual sdk::MediationFullscreenFormat& Format() const = 0;
    virtual std::string UnitId() const = 0;
    virtual void InternalLoadAd() { Format().Load(UnitId()); }

    // Subscribes the adapter to the format's notices, on the first load.
    void AssignCallbacksOnce() {
        if (_isCallbacksAssigned) return;
        _isCallbacksAssigned = true;
        AssignCallbacks();
    }
    virtual void AssignCallbacks() {
        sdk::MediationFullscreenFormat& format = Format();
        _notices.Listen(format.OnLoadFailed,
                        [this](std::string, sdk::MediationErrorInfo) { this->InvokeOnAdLoadFailed(); });
        _notices.Listen(format.OnLoaded, [this](std::string, sdk::MediationAdInfo info) {
            this->_loadedAdValue = info.revenue;
            this->_loadedNetworkName = info.networkName;
            this->InvokeOnAdLoaded();
        });
        _notices.Listen(format.OnDisplayFailed,
                        [this](std::string, sdk::MediationErrorInfo, sdk::MediationAdInfo) {
                            this->InvokeOnAdShowFailed();
                        });
        _notices.Listen(format.OnDisplayed, [this](std::string, sdk::MediationAdInfo info) {
            this->InvokeOnAdShowed(info.placement);
        });
        _notices.Listen(format.OnHidden,
                        [this](std::string, sdk::MediationAdInfo) { this->InvokeOnAdClosed(); });
        _notices.Listen(format.OnClicked,
                        [this](std::string, sdk::MediationAdInfo) { this->InvokeOnAdClicked(); });
        _notices.Listen(format.OnRevenuePaid, [](std::string, sdk::MediationAdInfo info) {
            MaxManager::Instance().LogAdImpressionEvent(info);
        });
    }

    // Loads once the SDK reports ready (and again whenever it reports so).
    void LoadWhenInitialized() {
        _notices.Listen(MaxManager::Instance().OnSDKInitialized, [this] { InternalLoadAd(); });
    }

    engine::Subscriptions _notices;

private:
    bool _isCallbacksAssigned = false;
    bool _isInitializationCalled = false;
};

} // namespace RerozevavFoundation::Ads
