#pragma once
// The consent service as the consent manager sees it: a flow to start and two notices, both raised
// on the main thread.

#include <cstdint>
#include <functional>

namespace RerozevavFoundation::Consent {

class IConsentAdapter {
public:
    using Listener = std::function<void()>;

    virtual ~IConsentAdapter() = default;
    // Each Add returns a token for the matching Remove.
    virtual std::uint64_t AddOnConsentFormShowed(Listener listener) = 0;
    virtual void RemoveOnConsentFormShowed(std::uint64_t token) = 0;
    virtual std::uint64_t AddOnConsentProgressFinished(Listener listener) = 0;
    virtual void RemoveOnConsentProgressFinished(std::uint64_t token) = 0;
    virtual void StartConsentProgress() = 0;
};

} // namespace RerozevavFoundation::Consent
