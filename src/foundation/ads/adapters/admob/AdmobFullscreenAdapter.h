#pragma once
// What the second network's three full-screen adapters share over their base `AdapterBase`. The SDK answers
// on its own threads: the held ad and the values are written there (guarded or atomic), and every
// contract event, the paid impression's report included, reaches the main thread through
// AdmobManager::Dispatch. Loads asked for before the SDK is ready run once it is; the adapter listens
// for that before it starts the initialisation, so no first load is lost.

#include "foundation/ads/AdPlatform.h"
#include "foundation/ads/adapters/admob/AdmobManager.h"
#include "sdk/secondnetwork/SecondNetworkFullscreenAd.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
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
    bool IsLoaded() const override { return HeldAd() != nullptr; }
    double AdValue() const override {
        const double loaded = this->_loadedAdValue.load();
        return loaded != 0.0 ? loaded : _estimatedAdValue.load();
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
        if (auto ad = HeldAd()) ad->Show();
    }

    void Destroy() override {
        std::shared_ptr<sdk::SecondNetworkFullscreenAd> ad;
        {
            std::lock_guard lock(_adMutex);
            ad.swap(_ad);
        }
        if (ad) ad->Destroy();
    }

protected:
    virtual sdk::SecondNetworkAdFormat Format() const = 0;
    // The format's name in impression reports.
    virtual const char* FormatName() const = 0;
    virtual std::string UnitId() const = 0;
    // The value each load sets as the loaded value (0: none, the paid value decides).
    virtual double LoadedValueSetting() const { return 0.0; }

    std::shared_ptr<sdk::SecondNetworkFullscreenAd> HeldAd() const {
        std::lock_guard lock(_adMutex);
        return _ad;
    }

    // Runs `action` on the adapter on the main thread, unless the adapter is gone by then.
    template <typename F> void OnMain(F action) {
        auto weak = this->weak_from_this();
        AdmobManager::Dispatch([weak, action] {
            if (auto self = weak.lock()) action(*self);
        });
    }

    std::string _currentPlacement; // main thread
    bool _isInitializationCalled = false;
    // Written on the SDK's thread by paid notices.
    std::atomic<double> _estimatedAdValue{0.0};

private:
    using Self = AdmobFullscreenAdapter<AdapterBase>;

    void InternalLoadAd() {
        const std::string unitId = UnitId();
        if (unitId.empty()) {
            OnMain([](Self& self) { self.InvokeOnAdLoadFailed(); });
            return;
        }
        // The remote setting is read here, on the main thread, and applied when the ad arrives.
        const double loadedValue = LoadedValueSetting();
        auto weak = this->weak_from_this();
        sdk::SecondNetworkFullscreenAd::Load(
            Format(), unitId, sdk::SecondNetworkAdRequest{},
            [weak, loadedValue](std::shared_ptr<sdk::SecondNetworkFullscreenAd> ad,
                                std::optional<sdk::SecondNetworkAdError> error) {
                if (auto self = weak.lock()) self->HandleLoadCompleted(std::move(ad), error, loadedValue);
            });
    }

    // May run on the SDK's thread.
    void HandleLoadCompleted(std::shared_ptr<sdk::SecondNetworkFullscreenAd> ad,
                             const std::optional<sdk::SecondNetworkAdError>& error, double loadedValue) {
        if (!ad || error) {
            OnMain([](Self& self) { self.InvokeOnAdLoadFailed(); });
            return;
        }
        // Every load takes the setting as it is now, 0 included, so a setting turned off hands the
        // value back to the paid notices.
        this->_loadedAdValue = loadedValue;
        {
            std::lock_guard lock(_adMutex);
            _ad = ad;
        }
        Listen(*ad);
        OnMain([](Self& self) { self.InvokeOnAdLoaded(); });
    }

    void Listen(sdk::SecondNetworkFullscreenAd& ad) {
        auto weak = this->weak_from_this();
        auto onMain = [weak](auto action) {
            return [weak, action](auto&&...) {
                if (auto self = weak.lock()) self->OnMain(action);
            };
        };
        ad.OnContentClosed.Add(onMain([](Self& self) { self.InvokeOnAdClosed(); }));
        ad.OnContentFailed.Add(onMain([](Self& self) { self.InvokeOnAdShowFailed(); }));
        ad.OnImpressionRecorded.Add(
            onMain([](Self& self) { self.InvokeOnAdShowed(self._currentPlacement); }));
        ad.OnClicked.Add(onMain([](Self& self) { self.InvokeOnAdClicked(); }));
        ad.OnPaid.Add([weak](sdk::SecondNetworkAdValue value) {
            auto self = weak.lock();
            if (!self) return;
            self->_estimatedAdValue = static_cast<double>(value.valueMicros) / 1'000'000.0;
            self->OnMain([value](Self& adapter) {
                AdmobManager::Instance().LogAdImpression(value, adapter.FormatName(), adapter.UnitId(),
                                                         adapter._currentPlacement);
            });
        });
    }

    mutable std::mutex _adMutex;
    std::shared_ptr<sdk::SecondNetworkFullscreenAd> _ad;
    std::uint64_t _initializedToken = 0;
};

} // namespace RerozevavFoundation::Ads
