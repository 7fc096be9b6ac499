#pragma once
// The base of every banner adapter. No banner adapter reports a value or a network name. The height
// starts at 50 units times the device scale. A network supplies AdPlatform, Destroy, Show, Hide and Load.

#include "engine/core/Event.h"
#include "foundation/ads/contracts/IBannerAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class BaseBannerAdAdapter : public IBannerAdAdapter {
public:
    BaseBannerAdAdapter();

    engine::SafeEvent<IBannerAdAdapter*>& OnAdLoaded() override { return _onAdLoaded; }
    engine::SafeEvent<IBannerAdAdapter*>& OnAdLoadFailed() override { return _onAdLoadFailed; }
    engine::SafeEvent<IBannerAdAdapter*>& OnAdShowed() override { return _onAdShowed; }
    engine::SafeEvent<IBannerAdAdapter*>& OnAdClick() override { return _onAdClick; }
    // Nothing raises it in this build.
    engine::SafeEvent<IBannerAdAdapter*>& OnHeightChanged() { return _onHeightChanged; }

    float HeightInPixels() const override { return _heightInPixels; }
    Config::PriorityConfig PriorityConfig() const override { return _priorityConfig; }
    void SetPriorityConfig(const Config::PriorityConfig& config) override { _priorityConfig = config; }
    double AdValue() const override { return _adValue; }
    std::string LoadedNetworkName() const override { return _loadedNetworkName; }

    virtual void Load(AdPosition position) = 0;

protected:
    void InvokeOnAdLoaded() { Raise(_onAdLoaded); }
    void InvokeOnAdLoadFailed() { Raise(_onAdLoadFailed); }
    void InvokeOnAdShowed() { Raise(_onAdShowed); }
    void InvokeOnAdClick() { Raise(_onAdClick); }
    void Raise(engine::SafeEvent<IBannerAdAdapter*>& event) {
        if (event.Count() > 0) event.Raise(this);
    }

    double _adValue = 0.0;
    std::string _loadedNetworkName;
    AdPosition _currentPosition = AdPosition::Bottom;
    float _heightInPixels;
    bool _isShowing = false;
    bool _isLoaded = false;
    Config::PriorityConfig _priorityConfig;

private:
    engine::SafeEvent<IBannerAdAdapter*> _onAdLoaded;
    engine::SafeEvent<IBannerAdAdapter*> _onAdLoadFailed;
    engine::SafeEvent<IBannerAdAdapter*> _onAdShowed;
    engine::SafeEvent<IBannerAdAdapter*> _onAdClick;
    engine::SafeEvent<IBannerAdAdapter*> _onHeightChanged;
};

} // namespace RerozevavFoundation::Ads
