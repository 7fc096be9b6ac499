/*
 * Registers the character's corner offset table as a data record.
 */
#include "gameplay/player/PlayerConfigure.h"

#include "engine/core/Registry.h"

void PlayerConfigure::Register(engine::Registry& r) {
    ENGINE_RECORD(r, PlayerConfigure).Field("cornerOffSet", &PlayerConfigure::cornerOffSet);
}
