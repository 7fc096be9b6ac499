/*
 * Registers the skin controller and adds the reset that clears its static Instance reference.
 */
#include "gameplay/skins/SkinTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "gameplay/skins/SkinController.h"

void RegisterSkinTypes() {
    engine::Registry& r = engine::Registry::Instance();
    SkinController::Register(r);
    engine::StaticState::AddReset("SkinController", [] { SkinController::Instance.Reset(); });
}
