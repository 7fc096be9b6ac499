#pragma once
// The base of every MREC adapter. Width and height stay 0 until a network measures its view; no MREC
// adapter reports a value or a network name. A network supplies AdPlatform, Destroy, both Shows, Hide
// and both Loads.

#include "engine/core/Event.h"
#include "foundation/ads/contracts/IMrecAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class BaseMrecAdAdapter : public IMrecAdAdapter {
public:
    float WidthInPixels() const override { return _widthInPixels; }
    float HeightInPixels() const override { return _heightInPixels; }

    engine::SafeEvent<IMrecAdAdapter*>& OnAdLoaded() override { return _onAdLoaded; }
    engine::SafeEvent<IMrecAdAdapter*>& OnAdLoadFailed() override { return _onAdLoadFailed; }
    engine::SafeEvent<IMrecAdAdapter*, std::string>& OnAdShowed() override { return _onAdShowed; }
    engine::SafeEvent<IMrecAdAdapter*>& OnAdClick() override { return _onAdClick; }

    Config::PriorityConfig PriorityConfig() const override { return _priorityConfig; }
    void SetPriorityConfig(const Config::PriorityConfig& config) override { _priorityConfig = config; }
    double AdValue() const override { return _adValue; }
    std::string LoadedNetworkName() const override { return _loadedNetworkName; }

    virtual void Load(AdPosition position) = 0;
    virtual void Load(AdPoint customPosition) = 0;

protected:
    void InvokeOnAdLoaded() { Raise(_onAdLoaded); }
    void InvokeOnAdLoadFailed() { Raise(_onAdLoadFailed); }
    // With the placement the MREC is shown for now.
    void InvokeOnAdShowed() {
        if (_onAdShowed.Count() > 0) _onAdShowed.Raise(this, _currentPlacement);
    }
    void InvokeOnAdClick() { Raise(_onAdClick); }
    void Raise(engine::SafeEvent<IMrecAdAdapter*>& event) {
        if (event.Count() > 0) event.Raise(this);
    }

    double _adValue = 0.0;
    std::string _loadedNetworkName;
    float _heightInPixels = 0.0f;
    float _widthInPixels = 0.0f;
    bool _isLoaded = false;
    AdPosition _currentPosition = AdPosition::Bottom;
    AdPoint _currentMrecCustomPosition;
    std::string _currentPlacement;
    Config::PriorityConfig _priorityConfig;

private:
    engine::SafeEvent<IMrecAdAdapter*> _onAdLoaded;
    engine::SafeEvent<IMrecAdAdapter*> _onAdLoadFailed;
    engine::SafeEvent<IMrecAdAdapter*, std::string> _onAdShowed;
    engine::SafeEvent<IMrecAdAdapter*> _onAdClick;
};

} // namespace RerozevavFoundation::Ads
