#pragma once
// Stand-in for the second ad network's consent service: the user's consent information and the
// consent and privacy-options forms. One instance per process, like the real SDK; what the user chose
// is kept for the process (a fresh install after Reset). Every call is thread-safe. Like the real
// service, its callbacks arrive on a thread of its own, never on the main thread, after the
// scenario's latency; a callback gets no error on success.

#include "sdk/analytics/TaskThread.h"
#include "sdk/common/StandInService.h"
#include "sdk/consent/ConsentRequestParameters.h"
#include "sdk/consent/ConsentScenario.h"
#include "sdk/consent/ConsentStatus.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

namespace sdk {

class ConsentService : public StandInService<ConsentScenario> {
public:
    using Callback = std::function<void(std::optional<ConsentFormError>)>;

    static ConsentService& Get();

    // Uses ConsentScenario::FileName in `dataDir` when it is there; false when absent or bad.
    bool LoadScenario(const std::filesystem::path& dataDir);

    // Asks for the user's consent information; a failure keeps what an earlier update found.
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Callback onServiceThread);
    ConsentStatus GetConsentStatus() const;
    // True once consent was obtained or is not required.
    bool CanRequestAds() const;
    bool IsConsentFormAvailable() const;
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const;
    // Loads and shows the form when the status is Required; the callback comes when the user
    // dismissed it, at once when no form is needed, or with an error (no update yet, no form, load
    // failure, a form already showing).
    void LoadAndShowConsentFormIfRequired(Callback onServiceThread);
    // Shows the privacy-options form; an error unless the status asks for it.
    void ShowPrivacyOptionsForm(Callback onServiceThread);
    // Forgets the user's answer, as the service's own reset does.
    void ResetConsentInformation();

    // What happened so far; for tests.
    int UpdateCount() const;
    int FormsShown() const;
    std::optional<ConsentRequestParameters> LastParameters() const;
    // Whether the user agreed to personalised ads on the last form.
    bool PersonalizedAdsConsented() const;

    // Back to a fresh install with the default scenario; pending callbacks are dropped. Waits for a
    // running one first. Not from the service's thread; for tests.
    void Reset();
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    ConsentService() = default;
    // Runs `job` on the service's thread after the latency, unless Reset comes first.
    void Later(std::function<void()> job);
    void ShowForm(Callback callback);

    bool _updated = false;
    ConsentStatus _status = ConsentStatus::Unknown;
    bool _formAvailable = false;
    PrivacyOptionsRequirementStatus _privacyOptions = PrivacyOptionsRequirementStatus::Unknown;
    bool _formShowing = false;
    bool _personalized = false;
    int _updates = 0;
    int _formsShown = 0;
    std::optional<ConsentRequestParameters> _lastParameters;
    std::atomic<std::uint64_t> _generation{1};
    TaskThread _thread{"Consent service thread"};
};

} // namespace sdk
