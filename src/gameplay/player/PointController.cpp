#include "gameplay/player/PointController.h"

#include "engine/core/Registry.h"

void PointController::Register(engine::Registry& r) {
    r.Component<PointController>("PointController");
}
