#pragma once
// Initialises the ad-mediation SDK once per process and turns its revenue reports into the
// foundation's ad-impression event. Created on first use; main thread (the SDK notifies there).

#include "engine/core/Event.h"
#include "foundation/common/LazyInstance.h"
#include "foundation/config/MaxConfig.h"
#include "sdk/mediation/MediationNoticeTypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace RerozevavFoundation::Ads {

class MaxManager : public LazyInstance<MaxManager> {
public:
    MaxManager(const MaxManager&) = delete;
    MaxManager& operator=(const MaxManager&) = delete;

    bool IsInitialized() const { return _isInitialized; }
    // Sets the SDK key from the settings and starts the SDK's initialisation; nothing when it is
    // initialised or initialising.
    void Init();
    // Raised once the SDK has initialised; subscribers stay subscribed.
    engine::SafeEvent<> OnSDKInitialized;

    // The settings asset's `Max.android` ad-unit id; empty without the asset.
    static std::string AdUnitId(std::string Config::MaxPlatformConfig::*unit);

    // The impression event of platform Max, in USD.
    void LogAdImpressionEvent(const sdk::MediationAdInfo& adInfo);

private:
    MaxManager() = default;
    ~MaxManager();
    friend class LazyInstance<MaxManager>;
    static constexpr const char* StaticStateName = "RerozevavFoundation.MaxManager";
    void HandleSdkInitialized();

    bool _isInitialized = false;
    bool _isInitializing = false;
    std::uint64_t _sdkNoticeToken = 0;
};

} // namespace RerozevavFoundation::Ads
