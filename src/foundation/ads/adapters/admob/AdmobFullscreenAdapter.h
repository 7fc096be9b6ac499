#pragma once
// What the second network's three full-screen adapters share over their base `AdapterBase`. The SDK answers
// on its own threads; every answer and notice is handed to the main thread through AdmobManager::Dispatch
// and handled there, so the held ad and the values live on the main thread only. Loads asked for before
// the SDK is ready run once it is; the adapter listens for that before it starts the initialisation, so no
// first load is lost.

#include "engine/core/Subscriptions.h"
#include "foundation/ads/AdPlatform.h"
#include "foundation/ads/adapters/admob/AdmobManager.h"
#include "sdk/secondnetwork/SecondNetworkFullscreenAd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace RerozevavFoundation::Ads {

template <typename AdapterBase>
class AdmobFullscreenAdapter : public AdapterBase,
                               public std::enable_shared_from_this<AdmobFullscreenAdapter<AdapterBase>> {
public:
    ~AdmobFullscreenAdapter() override {
        if (_initializedToken != 0) AdmobManager::Instance().OnSDKInitialized.Remove(_initializedToken);
    }

    Ads::AdPlatform AdPlatform() const override { return AdPlatform::Admob; }
    bool IsLoaded() const override { return _ad != nullptr; }
    double AdValue() const override {
        return this->_loadedAdValue != 0.0 ? this->_loadedAdValue : _estimatedAdValue;
    }

    void LoadAd() override {
        AdmobManager& manager = AdmobManager::Instance();
        if (manager.IsInitialized()) {
            InternalLoadAd();
            return;
        }
        if (_isInitializationCalled) return;
        _isInitializationCalled = true;
        auto weak = this->weak_from_this();
        _initializedToken = manager.OnSDKInitialized.Add([weak] {
            if (auto self = weak.lock()) self->InternalLoadAd();
        });
        manager.Init();
    }

    void Show(const std::string& placement) override {
        _currentPlacement = placement;
        if (_ad) _ad->Show();
    }

    // The ad's notices still on their way are dropped with it, its paid value aside.
    void Destroy() override {
        _notices.Clear();
        if (_ad) _ad->Destroy();
        _ad.reset();
    }

protected:
    virtual sdk::SecondNetworkAdFormat Format() const = 0;
    // The format's name in impression reports.
    virtual const char* FormatName() const = 0;
    virtual std::string UnitId() const = 0;
    // The value each load sets as the loaded value (0: none, the paid value decides).
    virtual double LoadedValueSetting() const { return 0.0; }

    const std::shared_ptr<sdk::SecondNetworkFullscreenAd>& HeldAd() const { return _ad; }

    // Runs `action` on the adapter on the main thread, unless the adapter is gone by then. Any thread.
    template <typename F> static void OnMain(std::weak_ptr<AdmobFullscreenAdapter> weak, F action) {
        AdmobManager::Dispatch([weak, action] {
            if (auto self = weak.lock()) action(*self);
        });
    }

    std::string _currentPlacement;
    bool _isInitializationCalled = false;
    double _estimatedAdValue = 0.0;

private:
    using Self = AdmobFullscreenAdapter<AdapterBase>;

    void InternalLoadAd() {
        const std::string unitId = UnitId();
        if (unitId.empty()) {
            OnMain(this->weak_from_this(), [](Self& self) { self.InvokeOnAdLoadFailed(); });
            return;
        }
        // The remote setting is read when the load starts and applied when the ad arrives.
        const double loadedValue = LoadedValueSetting();
        auto weak = this->weak_from_this();
        sdk::SecondNetworkFullscreenAd::Load(
            Format(), unitId, sdk::SecondNetworkAdRequest{},
            [weak, loadedValue](std::shared_ptr<sdk::SecondNetworkFullscreenAd> ad,
                                std::optional<sdk::SecondNetworkAdError> error) {
                OnMain(weak, [ad, error, loadedValue](Self& self) {
                    self.HandleLoadCompleted(ad, error, loadedValue);
                });
            });
    }

    void HandleLoadCompleted(const std::shared_ptr<sdk::SecondNetworkFullscreenAd>& ad,
                             const std::optional<sdk::SecondNetworkAdError>& error, double loadedValue) {
        if (!ad || error) {
            this->InvokeOnAdLoadFailed();
            return;
        }
        // Every load takes the setting as it is now, 0 included, so a setting turned off hands the
        // value back to the paid notices.
        this->_loadedAdValue = loadedValue;
        _notices.Clear();
        _ad = ad;
        Listen(*ad);
        this->InvokeOnAdLoaded();
    }

    void Listen(sdk::SecondNetworkFullscreenAd& ad) {
        auto weak = this->weak_from_this();
        auto on = [weak](void (Self::*handler)()) {
            return [weak, handler](auto&&...) {
                if (auto self = weak.lock()) ((*self).*handler)();
            };
        };
        _notices.Listen(ad.OnContentClosed, AdmobManager::Dispatch, on(&Self::InvokeOnAdClosed));
        _notices.Listen(ad.OnContentFailed, AdmobManager::Dispatch, on(&Self::InvokeOnAdShowFailed));
        _notices.Listen(ad.OnImpressionRecorded, AdmobManager::Dispatch, on(&Self::InvokeShowed));
        _notices.Listen(ad.OnClicked, AdmobManager::Dispatch, on(&Self::InvokeOnAdClicked));
        _notices.Listen(
            ad.OnPaid, AdmobManager::Dispatch,
            [weak](sdk::SecondNetworkAdValue value) {
                auto self = weak.lock();
                if (!self) return;
                self->_estimatedAdValue = static_cast<double>(value.valueMicros) / 1'000'000.0;
                AdmobManager::Instance().LogAdImpression(value, self->FormatName(), self->UnitId(),
                                                         self->_currentPlacement);
            },
            engine::Subscriptions::AfterClear::Run);
    }
    void InvokeShowed() { this->InvokeOnAdShowed(_currentPlacement); }

    std::shared_ptr<sdk::SecondNetworkFullscreenAd> _ad;
    // Declared after the ad whose notices they are, so they go first.
    engine::Subscriptions _notices;
    std::uint64_t _initializedToken = 0;
};

} // namespace RerozevavFoundation::Ads
