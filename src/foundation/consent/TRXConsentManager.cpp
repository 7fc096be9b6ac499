#include "foundation/consent/TRXConsentManager.h"

#include "engine/core/StaticState.h"
#include "foundation/consent/google/GoogleConsent.h"
#include "foundation/data/TRXData.h"
#include "sdk/consent/ConsentService.h"

namespace RerozevavFoundation::Consent {

using Data::TRXData;

std::atomic<TRXConsentManager*> TRXConsentManager::s_instance{nullptr};
std::mutex TRXConsentManager::s_lock;

TRXConsentManager& TRXConsentManager::Instance() {
    TRXConsentManager* instance = s_instance.load(std::memory_order_acquire);
    if (instance) return *instance;
    std::lock_guard lock(s_lock);
    instance = s_instance.load(std::memory_order_relaxed);
    if (!instance) {
        static const bool registered = (engine::StaticState::AddReset("RerozevavFoundation.TRXConsentManager",
                                                                      &TRXConsentManager::ResetForTests),
                                        true);
        (void)registered;
        instance = new TRXConsentManager();
        s_instance.store(instance, std::memory_order_release);
    }
    return *instance;
}

void TRXConsentManager::ResetForTests() {
    // The service first: a callback still running on its thread may be using the adapter.
    sdk::ConsentService::Get().Reset();
    std::lock_guard lock(s_lock);
    delete s_instance.exchange(nullptr);
}

TRXConsentManager::TRXConsentManager() : _consentAdapter(std::make_unique<Google::GoogleConsent>()) {
    _consentAdapter->AddOnConsentFormShowed([] { TRXData::SetPopupConsentShowed(true); });
    _consentAdapter->AddOnConsentProgressFinished([this] {
        // A copy: the callback may start the step again and so replace the stored one.
        const std::function<void()> callback = _onConsentFinished;
        if (callback) callback();
    });
}

void TRXConsentManager::StartConsentProgress(std::function<void()> onConsentFinished) {
    _onConsentFinished = std::move(onConsentFinished);
    if (!TRXData::PopupConsentShowed() && TRXData::EligibleToShowAds()) {
        _consentAdapter->StartConsentProgress();
        return;
    }
    const std::function<void()> callback = _onConsentFinished;
    if (callback) callback();
}

} // namespace RerozevavFoundation::Consent
