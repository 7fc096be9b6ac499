#pragma once
// Pumps the ad network stand-ins' deliveries once a frame, in the input phase.

#include "engine/core/WorldSystem.h"

#include <atomic>

namespace engine {
class World;
}

namespace sdk {

class AdDeliverySystem final : public engine::WorldSystem {
public:
    void OnInput() override;

    // Adds the system to the current world unless it has one, and then runs what is due at once, since
    // the frame's input phase has passed. Main thread, outside the frame's system calls (the deliveries
    // call it from the main-thread queue).
    static void InstallIntoCurrentWorld();
    // True once a world got the system since the last reset; readable from any thread.
    static bool Installed() { return s_installed.load(); }
    static void ForgetInstalled() { s_installed = false; }

private:
    static std::atomic<bool> s_installed;
};

} // namespace sdk
