#include "gameplay/player/PlayerConfigure.h"

#include "engine/core/Registry.h"

void PlayerConfigure::Register(engine::Registry& r) {
    r.Record<PlayerConfigure>("PlayerConfigure").Field("cornerOffSet", &PlayerConfigure::cornerOffSet);
}
