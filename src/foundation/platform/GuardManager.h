#pragma once
// Decides whether ads may be shown in this run: not while the device uses a VPN. The platform is
// asked at most once every 10 seconds, and a VPN once seen keeps ads off for the rest of the run.
// Created on first use; main thread.

#include "foundation/common/LazyInstance.h"

#include <cstdint>

namespace RerozevavFoundation::Guardian {

class GuardManager : public LazyInstance<GuardManager> {
public:
    static constexpr std::int64_t CheckIntervalSeconds = 10;

    // Drops the instance, so the next use starts afresh. Tests only.
    using LazyInstance::ResetForTests;

    GuardManager(const GuardManager&) = delete;
    GuardManager& operator=(const GuardManager&) = delete;

    bool IsEligibleForAds();

private:
    GuardManager() = default;
    friend class LazyInstance<GuardManager>;
    static constexpr const char* StaticStateName = "RerozevavFoundation.GuardManager";

    bool _currentVPNActive = false;
    std::int64_t _lastCheckTimestamp = -1; // Unix seconds of the last check; -1 before the first
};

} // namespace RerozevavFoundation::Guardian
