#pragma once
// Initialises the ad-mediation SDK once per process and turns its revenue reports into the
// foundation's ad-impression event. Created on first use; main thread (the SDK notifies there).

#include "engine/core/Event.h"
#include "sdk/mediation/MediationNoticeTypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace RerozevavFoundation::Ads {

class MaxManager {
public:
    static MaxManager& Instance();

    MaxManager(const MaxManager&) = delete;
    MaxManager& operator=(const MaxManager&) = delete;

    bool IsInitialized() const { return _isInitialized; }
    // Sets the SDK key from the settings and starts the SDK's initialisation; nothing when it is
    // initialised or initialising.
    void Init();
    // Raised once the SDK has initialised; subscribers stay subscribed.
    engine::SafeEvent<> OnSDKInitialized;

    // The impression event of platform Max, in USD.
    void LogAdImpressionEvent(const sdk::MediationAdInfo& adInfo);

private:
    MaxManager() = default;
    ~MaxManager();
    static void ResetForTests();
    void HandleSdkInitialized();

    static std::atomic<MaxManager*> s_instance;
    static std::mutex s_lock;

    bool _isInitialized = false;
    bool _isInitializing = false;
    std::uint64_t _sdkNoticeToken = 0;
};

} // namespace RerozevavFoundation::Ads
