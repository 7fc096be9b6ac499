#pragma once
// The consent step over the second ad network's consent service: update the consent information,
// then load and show the form if it is required. The service answers on a thread of its own, so
// both notices are handed to the main-thread dispatcher and reach their listeners on the main
// thread, the form notice before the finish.

#include "engine/core/Event.h"
#include "foundation/consent/IConsentAdapter.h"

#include <memory>
#include <optional>

namespace sdk {
struct ConsentFormError;
}

namespace RerozevavFoundation::Consent::Google {

class GoogleConsent : public IConsentAdapter {
public:
    std::uint64_t AddOnConsentFormShowed(Listener listener) override;
    void RemoveOnConsentFormShowed(std::uint64_t token) override;
    std::uint64_t AddOnConsentProgressFinished(Listener listener) override;
    void RemoveOnConsentProgressFinished(std::uint64_t token) override;
    void StartConsentProgress() override;

    // Listener lists changed from any thread.
    engine::SafeEvent<> OnConsentFormShowed;
    engine::SafeEvent<> OnConsentProgressFinished;

private:
    // On the service's thread.
    void OnConsentInfoUpdated(const std::optional<sdk::ConsentFormError>& error);
    void OnConsentFormDismissed(const std::optional<sdk::ConsentFormError>& error);
    // Queues the raise on the main-thread dispatcher when the event has listeners.
    void RaiseOnMainThread(engine::SafeEvent<>& event, const char* name);

    // Queued raises check it on the main thread, so none reaches an adapter that is gone.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

} // namespace RerozevavFoundation::Consent::Google
