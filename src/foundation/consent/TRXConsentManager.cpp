#include "foundation/consent/TRXConsentManager.h"

#include "foundation/consent/google/GoogleConsent.h"
#include "foundation/data/TRXData.h"
#include "sdk/consent/ConsentService.h"

namespace RerozevavFoundation::Consent {

using Data::TRXData;

void TRXConsentManager::BeforeReset() {
    // The service first: a callback still running on its thread may be using the adapter.
    sdk::ConsentService::Get().Reset();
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
