/*
 * Adds the facing enum with its two values, then the health and ragdoll components, to the
 * engine's registry.
 */
#include "gameplay/common/CommonTypes.h"

#include "engine/core/Registry.h"
#include "gameplay/common/Direction.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/common/RagdollController.h"

void RegisterCommonTypes() {
    engine::Registry& r = engine::Registry::Instance();
    ENGINE_ENUM(r, Direction, Right, Left);
    HealthController::Register(r);
    RagdollController::Register(r);
}
