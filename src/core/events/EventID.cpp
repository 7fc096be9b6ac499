/*
 * Registers the event names with the registry; a new id must be added to this list too.
 */
#include "core/events/EventID.h"

#include "engine/core/Registry.h"

void RegisterEventID(engine::Registry& r) {
    ENGINE_ENUM(r, EventID, None, PlayGame, EndGame, PlayerDied, PopupClose, EnemyDead, WinGame,
                ChangeCharacter, LevelLoadDone, PlayerRevive, UseBoosterSpeed, PlayerShoot,
                PlayerChangePoint);
}
