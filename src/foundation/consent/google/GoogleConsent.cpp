/*
 * Two service callbacks carry the step: StartConsentProgress requests the update, its answer
 * either ends the step or asks for the form, and the form's dismissal ends it. Both of those ends
 * raise OnConsentProgressFinished, after an error too, so a waiting caller can go on either way.
 * Both events leave through RaiseOnMainThread.
 */
#include "foundation/consent/google/GoogleConsent.h"

#include "engine/core/Log.h"
#include "foundation/common/TRXMainThreadDispatcher.h"
#include "sdk/consent/ConsentService.h"

namespace RerozevavFoundation::Consent::Google {

namespace {
sdk::ConsentService& Service() {
    return sdk::ConsentService::Get();
}

void LogError(const char* step, const sdk::ConsentFormError& error) {
    engine::Log::Error("GoogleConsent: ", step, " failed: error ", static_cast<int>(error.code), ": ",
                       error.message);
}
} // namespace

std::uint64_t GoogleConsent::AddOnConsentFormShowed(Listener listener) {
    return OnConsentFormShowed.Add(std::move(listener));
}
void GoogleConsent::RemoveOnConsentFormShowed(std::uint64_t token) {
    OnConsentFormShowed.Remove(token);
}
std::uint64_t GoogleConsent::AddOnConsentProgressFinished(Listener listener) {
    return OnConsentProgressFinished.Add(std::move(listener));
}
void GoogleConsent::RemoveOnConsentProgressFinished(std::uint64_t token) {
    OnConsentProgressFinished.Remove(token);
}

void GoogleConsent::StartConsentProgress() {
    sdk::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    // The callback holds a bare this, so the service has to be reset before the adapter is
    // destroyed, as TRXConsentManager::BeforeReset does.
    Service().RequestConsentInfoUpdate(
        request, [this](std::optional<sdk::ConsentFormError> error) { OnConsentInfoUpdated(error); });
}

void GoogleConsent::OnConsentInfoUpdated(const std::optional<sdk::ConsentFormError>& error) {
    // A failed update ends the step without OnConsentFormShowed, so TRXConsentManager does not
    // mark the popup as shown and a later start can ask again.
    if (error) {
        LogError("consent information update", *error);
        RaiseOnMainThread(OnConsentProgressFinished, "OnConsentProgressFinished");
        return;
    }
    Service().LoadAndShowConsentFormIfRequired(
        [this](std::optional<sdk::ConsentFormError> formError) { OnConsentFormDismissed(formError); });
}

void GoogleConsent::OnConsentFormDismissed(const std::optional<sdk::ConsentFormError>& error) {
    if (error)
        LogError("consent form", *error);
    else
        RaiseOnMainThread(OnConsentFormShowed, "OnConsentFormShowed");
    RaiseOnMainThread(OnConsentProgressFinished, "OnConsentProgressFinished");
}

void GoogleConsent::RaiseOnMainThread(engine::SafeEvent<>& event, const char* name) {
    // With no listener at this moment nothing is queued, so one added later misses this notice.
    if (event.Count() == 0) return;
    Common::TRXMainThreadDispatcher* dispatcher = Common::TRXMainThreadDispatcher::Instance();
    if (!dispatcher) {
        engine::Log::Error("GoogleConsent: no main-thread dispatcher; ", name, " is lost");
        return;
    }
    // The event is captured by reference and lives inside the adapter, so the weak pointer has to
    // be tested before the event is touched.
    dispatcher->Enqueue([alive = std::weak_ptr<char>(_alive), &event] {
        if (alive.lock()) event.Raise();
    });
}

} // namespace RerozevavFoundation::Consent::Google
