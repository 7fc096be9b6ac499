#pragma once
// Initialises the second network's SDK once per process and reports its paid events as ad impressions.
// The SDK answers on threads of its own; this manager and the adapters hand every answer and notice to
// the main thread through Dispatch, and handle it there. Created on first use.

#include "engine/core/Event.h"
#include "foundation/common/LazyInstance.h"
#include "sdk/secondnetwork/SecondNetworkNoticeTypes.h"

#include <functional>
#include <string>

namespace RerozevavFoundation::Ads {

class AdmobManager : public LazyInstance<AdmobManager> {
public:
    AdmobManager(const AdmobManager&) = delete;
    AdmobManager& operator=(const AdmobManager&) = delete;

    bool IsInitialized() const { return _isInitialized; }
    // Starts the SDK's initialisation; nothing when it is initialised or initialising.
    void Init();
    // Raised on the main thread once the SDK has initialised; subscribers stay subscribed.
    engine::SafeEvent<> OnSDKInitialized;

    // The impression event of platform and source Admob: the paid micros as a value in their currency.
    // Main thread.
    void LogAdImpression(const sdk::SecondNetworkAdValue& adValue, const std::string& adFormat,
                         const std::string& adUnitId, const std::string& placement);

    // Runs `action` on the main thread through the foundation's dispatcher. Any thread.
    static void Dispatch(std::function<void()> action);

private:
    AdmobManager() = default;
    friend class LazyInstance<AdmobManager>;
    static constexpr const char* StaticStateName = "RerozevavFoundation.AdmobManager";
    static void BeforeReset();

    bool _isInitialized = false;
    bool _isInitializing = false;
};

} // namespace RerozevavFoundation::Ads
