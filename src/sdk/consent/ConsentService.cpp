/*
 * Plays the consent service from a scenario: requests and forms become jobs that Later delays by
 * the scenario's latency, and their outcome is decided under _mutex when they run. A normal run is
 * an update, which sets the status and form availability, then the form call, which moves Required
 * to Obtained on dismissal. Callbacks are called after the lock is released, so they can query the
 * service or start the next step. Getters show the old state until the job has run.
 */
#include "sdk/consent/ConsentService.h"

#include "engine/core/StaticState.h"

#include <filesystem>

namespace sdk {

namespace {
ConsentFormError Error(ConsentErrorCode code, std::string message) {
    return ConsentFormError{code, std::move(message)};
}
} // namespace

ConsentService& ConsentService::Get() {
    static ConsentService service;
    // The static flag makes the registration run once, at the first Get; the comma expression
    // drops AddReset's result and yields true. The lambda needs no capture because service is
    // static.
    static const bool registered =
        (engine::StaticState::AddReset("sdk.ConsentService", [] { service.Reset(); }), true);
    (void)registered;
    return service;
}

bool ConsentService::LoadScenario(const std::filesystem::path& dataDir) {
    return ReadScenarioFile(dataDir / ConsentScenario::FileName) == ScenarioFile::Read;
}

void ConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                              Callback onServiceThread) {
    {
        std::lock_guard lock(_mutex);
        // Recorded at the call and not in the job, so UpdateCount and LastParameters also cover
        // updates that are pending or fail.
        ++_updates;
        _lastParameters = parameters;
    }
    Later([this, parameters, callback = std::move(onServiceThread)] {
        std::optional<ConsentFormError> error;
        {
            std::lock_guard lock(_mutex);
            // A failure leaves _updated as well as the answers alone, so a form can still be shown
            // when only a repeated update failed.
            if (_scenario.updateFails) {
                error = Error(ConsentErrorCode::Internet, "Error making request: the network is unreachable");
            } else {
                // The later tests win: with consentRequired false and geography EEA, required
                // becomes true, but the under-age tag still turns it back to false.
                bool required = _scenario.consentRequired;
                if (parameters.debugSettings.geography == DebugGeography::EEA) required = true;
                if (parameters.debugSettings.geography == DebugGeography::NotEEA) required = false;
                // An under-age user is never asked; only limited ads are served.
                if (parameters.tagForUnderAgeOfConsent) required = false;
                // Obtained survives an update that still requires consent, so the user is not
                // asked twice; an update that finds none required replaces it with NotRequired.
                if (!required)
                    _status = ConsentStatus::NotRequired;
                else if (_status != ConsentStatus::Obtained)
                    _status = ConsentStatus::Required;
                _formAvailable = _scenario.formAvailable && !parameters.tagForUnderAgeOfConsent;
                _privacyOptions = required && _scenario.privacyOptionsRequired
                                      ? PrivacyOptionsRequirementStatus::Required
                                      : PrivacyOptionsRequirementStatus::NotRequired;
                _updated = true;
            }
        }
        if (callback) callback(error);
    });
}

ConsentStatus ConsentService::GetConsentStatus() const {
    std::lock_guard lock(_mutex);
    return _status;
}

bool ConsentService::CanRequestAds() const {
    std::lock_guard lock(_mutex);
    return _status == ConsentStatus::Obtained || _status == ConsentStatus::NotRequired;
}

bool ConsentService::IsConsentFormAvailable() const {
    std::lock_guard lock(_mutex);
    return _formAvailable;
}

PrivacyOptionsRequirementStatus ConsentService::GetPrivacyOptionsRequirementStatus() const {
    std::lock_guard lock(_mutex);
    return _privacyOptions;
}

void ConsentService::LoadAndShowConsentFormIfRequired(Callback onServiceThread) {
    Later([this, callback = std::move(onServiceThread)]() mutable {
        std::optional<ConsentFormError> error;
        bool show = false;
        {
            std::lock_guard lock(_mutex);
            // The order of the tests picks the answer. A status of NotRequired or Obtained ends
            // without an error before the form is looked at, so consentRequired false with
            // formLoadFails true still succeeds after an update.
            if (!_updated)
                error = Error(ConsentErrorCode::InvalidOperation,
                              "Consent information is not updated; request an update first");
            else if (_status != ConsentStatus::Required)
                error = std::nullopt;
            else if (_formShowing)
                error = Error(ConsentErrorCode::InvalidOperation, "A consent form is already showing");
            else if (!_formAvailable)
                error = Error(ConsentErrorCode::Internal, "No available form can be built");
            else if (_scenario.formLoadFails)
                error = Error(ConsentErrorCode::Internet, "Failed to load the consent form");
            else
                show = true;
        }
        if (show)
            ShowForm(std::move(callback));
        else if (callback)
            callback(error);
    });
}

void ConsentService::ShowPrivacyOptionsForm(Callback onServiceThread) {
    Later([this, callback = std::move(onServiceThread)]() mutable {
        std::optional<ConsentFormError> error;
        {
            std::lock_guard lock(_mutex);
            // Unknown fails this test too, which covers a call before the first update. Obtained
            // is no obstacle, so the user can change an earlier answer.
            if (_privacyOptions != PrivacyOptionsRequirementStatus::Required)
                error = Error(ConsentErrorCode::InvalidOperation, "Privacy options form is not required");
            else if (_formShowing)
                error = Error(ConsentErrorCode::InvalidOperation, "A consent form is already showing");
            else if (_scenario.formLoadFails)
                error = Error(ConsentErrorCode::Internet, "Failed to load the privacy options form");
        }
        if (error) {
            if (callback) callback(error);
            return;
        }
        ShowForm(std::move(callback));
    });
}

// Opens the form and schedules its dismissal as a second job, so a shown form takes the latency
// twice: at 200 ms, a call made at 0 opens the form at 200 and calls back at 400.
void ConsentService::ShowForm(Callback callback) {
    {
        std::lock_guard lock(_mutex);
        _formShowing = true;
        ++_formsShown;
    }
    // The user takes a moment to answer; the choice is saved when the form is dismissed.
    Later([this, callback = std::move(callback)] {
        {
            std::lock_guard lock(_mutex);
            _formShowing = false;
            // Obtained means the form was answered, whichever way; only _personalized tells the
            // two choices apart.
            _status = ConsentStatus::Obtained;
            _personalized = _scenario.userChoice == ConsentChoice::Consent;
        }
        if (callback) callback(std::nullopt);
    });
}

void ConsentService::ResetConsentInformation() {
    std::lock_guard lock(_mutex);
    _updated = false;
    _status = ConsentStatus::Unknown;
    _formAvailable = false;
    _privacyOptions = PrivacyOptionsRequirementStatus::Unknown;
    _personalized = false;
}

int ConsentService::UpdateCount() const {
    std::lock_guard lock(_mutex);
    return _updates;
}

int ConsentService::FormsShown() const {
    std::lock_guard lock(_mutex);
    return _formsShown;
}

std::optional<ConsentRequestParameters> ConsentService::LastParameters() const {
    std::lock_guard lock(_mutex);
    return _lastParameters;
}

bool ConsentService::PersonalizedAdsConsented() const {
    std::lock_guard lock(_mutex);
    return _personalized;
}

// Each job carries the generation it was scheduled in. Reset raises the number, so a job from
// before it that still starts compares, say, 1 with 2 and does nothing.
void ConsentService::Later(std::function<void()> job) {
    const std::uint64_t generation = _generation.load();
    const auto delay = std::chrono::milliseconds(Scenario().latencyMs);
    _thread.Schedule(delay, [this, generation, job = std::move(job)] {
        if (generation == _generation.load()) job();
    });
}

void ConsentService::Reset() {
    _generation.fetch_add(1);
    _thread.Clear();
    // Takes _mutex itself, so it has to run before the lock below.
    ResetConsentInformation();
    std::lock_guard lock(_mutex);
    _scenario = {};
    _formShowing = false;
    _updates = 0;
    _formsShown = 0;
    _lastParameters.reset();
}

bool ConsentService::WaitIdle(std::chrono::milliseconds timeout) {
    return _thread.WaitIdle(timeout);
}

} // namespace sdk
