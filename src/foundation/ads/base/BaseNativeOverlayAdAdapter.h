/*
 * Holds the state and events that native-overlay adapters have in common. A derived adapter fills
 * the protected fields and calls the Invoke methods, which pass the adapter itself to whoever
 * subscribed through the public accessors. Nothing here changes the value, network name or height,
 * so they read 0, empty and 0 until a derived class sets them.
 */
#pragma once
// The base of every native-overlay adapter. A network supplies AdPlatform, Destroy, Hide and Show.

#include "engine/core/Event.h"
#include "foundation/ads/contracts/INativeOverlayAdAdapter.h"

#include <string>

namespace RerozevavFoundation::Ads {

class BaseNativeOverlayAdAdapter : public INativeOverlayAdAdapter {
public:
    engine::SafeEvent<INativeOverlayAdAdapter*>& OnAdLoadFailed() override { return _onAdLoadFailed; }
    engine::SafeEvent<INativeOverlayAdAdapter*>& OnAdLoaded() override { return _onAdLoaded; }
    engine::SafeEvent<INativeOverlayAdAdapter*, std::string>& OnAdShowed() override { return _onAdShowed; }
    engine::SafeEvent<INativeOverlayAdAdapter*>& OnAdClicked() override { return _onAdClicked; }
    engine::SafeEvent<INativeOverlayAdAdapter*>& OnAdRendered() override { return _onAdRendered; }

    float HeightInPixels() const override { return _heightInPixels; }
    Config::PriorityConfig PriorityConfig() const override { return _priorityConfig; }
    void SetPriorityConfig(const Config::PriorityConfig& config) override { _priorityConfig = config; }
    double AdValue() const override { return _adValue; }
    std::string LoadedNetworkName() const override { return _loadedNetworkName; }

protected:
    void InvokeOnAdLoadFailed() { Raise(_onAdLoadFailed); }
    void InvokeOnAdLoaded() { Raise(_onAdLoaded); }
    // Bypasses Raise because this event also carries the placement; a derived class must set
    // _currentPlacement before calling it, or subscribers get the previous one, or empty text at
    // first.
    void InvokeOnAdShowed() {
        if (_onAdShowed.Count() > 0) _onAdShowed.Raise(this, _currentPlacement);
    }
    void InvokeOnAdClicked() { Raise(_onAdClicked); }
    void InvokeOnAdRendered() { Raise(_onAdRendered); }
    void Raise(engine::SafeEvent<INativeOverlayAdAdapter*>& event) {
        // Does nothing without subscribers. They receive a plain pointer to this adapter, which
        // gives them no ownership.
        if (event.Count() > 0) event.Raise(this);
    }

    double _adValue = 0.0;
    std::string _loadedNetworkName;
    float _heightInPixels = 0.0f;
    std::string _currentPlacement;
    Config::PriorityConfig _priorityConfig;

private:
    engine::SafeEvent<INativeOverlayAdAdapter*> _onAdLoadFailed;
    engine::SafeEvent<INativeOverlayAdAdapter*> _onAdLoaded;
    engine::SafeEvent<INativeOverlayAdAdapter*, std::string> _onAdShowed;
    engine::SafeEvent<INativeOverlayAdAdapter*> _onAdClicked;
    engine::SafeEvent<INativeOverlayAdAdapter*> _onAdRendered;
};

} // namespace RerozevavFoundation::Ads
