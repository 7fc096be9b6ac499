#pragma once
// Runs the privacy-consent step once per install, before ads are first requested: through the
// consent adapter when the step never completed and the user may see ads, otherwise it reports the
// end at once. Created on first use; main thread.

#include "foundation/common/LazyInstance.h"
#include "foundation/consent/IConsentAdapter.h"

#include <functional>
#include <memory>

namespace RerozevavFoundation::Consent {

class TRXConsentManager : public LazyInstance<TRXConsentManager> {
public:
    // Resets the consent service and drops the manager, so no answer meant for the old one arrives.
    // Tests only.
    using LazyInstance::ResetForTests;

    TRXConsentManager(const TRXConsentManager&) = delete;
    TRXConsentManager& operator=(const TRXConsentManager&) = delete;

    // `onConsentFinished` runs on the main thread when the step ends: at once, inside this call, when
    // there is nothing to ask; a later start replaces the callback.
    void StartConsentProgress(std::function<void()> onConsentFinished);

private:
    TRXConsentManager();
    friend class LazyInstance<TRXConsentManager>;
    static constexpr const char* StaticStateName = "RerozevavFoundation.TRXConsentManager";
    static void BeforeReset();

    std::unique_ptr<IConsentAdapter> _consentAdapter;
    std::function<void()> _onConsentFinished;
};

} // namespace RerozevavFoundation::Consent
