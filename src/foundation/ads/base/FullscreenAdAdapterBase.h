#pragma once
// What the three full-screen adapter bases share, over their contract `I`: the loaded network's name
// ("none" until a network reports one), the loaded value, the priority settings, the retry count and
// the six events with their raising methods. A raising method passes the adapter itself and does
// nothing while nobody listens.

#include "engine/core/Event.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/config/PriorityConfig.h"

#include <string>

namespace RerozevavFoundation::Ads {

template <typename I> class FullscreenAdAdapterBase : public I {
public:
    int LoadingRetryAttempts() const override { return _loadingRetryAttempts; }
    void SetLoadingRetryAttempts(int attempts) override { _loadingRetryAttempts = attempts; }

    engine::SafeEvent<I*>& OnAdLoaded() override { return _onAdLoaded; }
    engine::SafeEvent<I*>& OnAdLoadFailed() override { return _onAdLoadFailed; }
    engine::SafeEvent<I*, std::string>& OnAdShowed() override { return _onAdShowed; }
    engine::SafeEvent<I*>& OnAdShowFailed() override { return _onAdShowFailed; }
    engine::SafeEvent<I*>& OnAdClosed() override { return _onAdClosed; }
    engine::SafeEvent<I*>& OnAdClicked() override { return _onAdClicked; }

    Config::PriorityConfig PriorityConfig() const override { return _priorityConfig; }
    void SetPriorityConfig(const Config::PriorityConfig& config) override { _priorityConfig = config; }
    double AdValue() const override { return _loadedAdValue; }
    std::string LoadedNetworkName() const override { return _loadedNetworkName; }

protected:
    void InvokeOnAdLoaded() { Raise(_onAdLoaded); }
    void InvokeOnAdLoadFailed() { Raise(_onAdLoadFailed); }
    void InvokeOnAdShowed(const std::string& placement) {
        if (_onAdShowed.Count() > 0) _onAdShowed.Raise(this, placement);
    }
    void InvokeOnAdShowFailed() { Raise(_onAdShowFailed); }
    void InvokeOnAdClosed() { Raise(_onAdClosed); }
    void InvokeOnAdClicked() { Raise(_onAdClicked); }
    void Raise(engine::SafeEvent<I*>& event) {
        if (event.Count() > 0) event.Raise(this);
    }

    std::string _loadedNetworkName = RerozevavConstants::AD_NETWORK_NAME_NONE;
    double _loadedAdValue = 0.0;
    Config::PriorityConfig _priorityConfig;
    int _loadingRetryAttempts = 0;

private:
    engine::SafeEvent<I*> _onAdLoaded;
    engine::SafeEvent<I*> _onAdLoadFailed;
    engine::SafeEvent<I*, std::string> _onAdShowed;
    engine::SafeEvent<I*> _onAdShowFailed;
    engine::SafeEvent<I*> _onAdClosed;
    engine::SafeEvent<I*> _onAdClicked;
};

} // namespace RerozevavFoundation::Ads
