#pragma once
// What the mediation SDK's three full-screen adapters share over their base `AdapterBase`: the platform, the
// ready state and show of the unit, and the format-wide notices turned into the contract's events
// (every notice of the format, whatever the unit, as the SDK sends them). The SDK notifies on the main
// thread, so the events are raised as the notices come.

#include "foundation/ads/AdPlatform.h"
#include "foundation/ads/adapters/max/MaxManager.h"
#include "sdk/mediation/MediationFullscreenFormat.h"

#include <functional>
#include <string>
#include <vector>

namespace RerozevavFoundation::Ads {

template <typename AdapterBase> class MaxFullscreenAdapter : public AdapterBase {
public:
    ~MaxFullscreenAdapter() override {
        for (auto& unsubscribe : _unsubscribe)
            unsubscribe();
    }

    Ads::AdPlatform AdPlatform() const override { return AdPlatform::Max; }
    bool IsLoaded() const override { return Format().IsReady(UnitId()); }
    // The SDK keeps its ads itself.
    void Destroy() override {}
    void Show(const std::string& placement) override { Format().Show(UnitId(), placement); }

protected:
    virtual sdk::MediationFullscreenFormat& Format() const = 0;
    virtual std::string UnitId() const = 0;
    virtual void InternalLoadAd() { Format().Load(UnitId()); }

    // Subscribes the adapter to the format's notices.
    void AssignCallbacks() {
        sdk::MediationFullscreenFormat& format = Format();
        Keep(format.OnLoadFailed, format.OnLoadFailed.Add([this](std::string, sdk::MediationErrorInfo) {
            this->InvokeOnAdLoadFailed();
        }));
        Keep(format.OnLoaded, format.OnLoaded.Add([this](std::string, sdk::MediationAdInfo info) {
            this->_loadedAdValue = info.revenue;
            this->_loadedNetworkName = info.networkName;
            this->InvokeOnAdLoaded();
        }));
        Keep(format.OnDisplayFailed,
             format.OnDisplayFailed.Add([this](std::string, sdk::MediationErrorInfo, sdk::MediationAdInfo) {
                 this->InvokeOnAdShowFailed();
             }));
        Keep(format.OnDisplayed, format.OnDisplayed.Add([this](std::string, sdk::MediationAdInfo info) {
            this->InvokeOnAdShowed(info.placement);
        }));
        Keep(format.OnHidden,
             format.OnHidden.Add([this](std::string, sdk::MediationAdInfo) { this->InvokeOnAdClosed(); }));
        Keep(format.OnClicked,
             format.OnClicked.Add([this](std::string, sdk::MediationAdInfo) { this->InvokeOnAdClicked(); }));
        Keep(format.OnRevenuePaid, format.OnRevenuePaid.Add([](std::string, sdk::MediationAdInfo info) {
            MaxManager::Instance().LogAdImpressionEvent(info);
        }));
    }

    // Loads once the SDK reports ready (and again whenever it reports so).
    void LoadWhenInitialized() {
        engine::SafeEvent<>& initialized = MaxManager::Instance().OnSDKInitialized;
        Keep(initialized, initialized.Add([this] { InternalLoadAd(); }));
    }

    // Remembers how to remove a subscription when the adapter goes.
    template <typename E> void Keep(E& event, std::uint64_t token) {
        _unsubscribe.push_back([&event, token] { event.Remove(token); });
    }

    bool _isCallbacksAssigned = false;

private:
    std::vector<std::function<void()>> _unsubscribe;
};

} // namespace RerozevavFoundation::Ads
