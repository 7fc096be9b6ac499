#pragma once
// Decides whether ads may be shown in this run: not while the device uses a VPN. The platform is
// asked at most once every 10 seconds, and a VPN once seen keeps ads off for the rest of the run.
// Created on first use; main thread.

#include <atomic>
#include <cstdint>
#include <mutex>

namespace RerozevavFoundation::Guardian {

class GuardManager {
public:
    static constexpr std::int64_t CheckIntervalSeconds = 10;

    static GuardManager& Instance();
    // Drops the instance, so the next use starts afresh. Tests only.
    static void ResetForTests();

    GuardManager(const GuardManager&) = delete;
    GuardManager& operator=(const GuardManager&) = delete;

    bool IsEligibleForAds();

private:
    GuardManager() = default;

    static std::atomic<GuardManager*> s_instance;
    static std::mutex s_lock;

    bool _currentVPNActive = false;
    std::int64_t _lastCheckTimestamp = -1; // Unix seconds of the last check; -1 before the first
};

} // namespace RerozevavFoundation::Guardian
