/*
 * Registers the marker by its type alone, with no fields or methods.
 */
#include "gameplay/player/PointController.h"

#include "engine/core/Registry.h"

void PointController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PointController);
}
