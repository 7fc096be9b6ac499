/*
 * Puts one pumping system into the current world and hands the real time to AdDelivery in each
 * input phase.
 */
#include "sdk/ads/AdDeliverySystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "sdk/ads/AdDelivery.h"

#include <memory>

namespace sdk {

std::atomic<bool> AdDeliverySystem::s_installed{false};

void AdDeliverySystem::OnInput() {
    AdDelivery::PumpAll(engine::Time::RealtimeSinceStartup());
}

void AdDeliverySystem::InstallIntoCurrentWorld() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    if (!world->FindSystem<AdDeliverySystem>()) {
        world->AddSystem(std::make_unique<AdDeliverySystem>());
        AdDelivery::PumpAll(engine::Time::RealtimeSinceStartup());
    }
    // Also set when the world already had the system, so the flag returns after ForgetInstalled.
    s_installed = true;
}

} // namespace sdk
