#pragma once
// The ids of the game's global events. There is no value 12; None and WinGame are never posted.

#include <cstdint>

namespace engine {
class Registry;
}

enum class EventID : std::int32_t {
    None = 0,
    PlayGame = 1,
    EndGame = 2,
    // Payload: the cause of death, a text of the Method table.
    PlayerDied = 3,
    PopupClose = 4,
    EnemyDead = 5,
    WinGame = 6,
    ChangeCharacter = 7,
    LevelLoadDone = 8,
    PlayerRevive = 9,
    // Payload: a bool, true when the speed boost starts.
    UseBoosterSpeed = 10,
    PlayerShoot = 11,
    // Payload: an int, the character's new current health.
    PlayerChangePoint = 13,
};

// Registers the names, so authored data may name events.
void RegisterEventID(engine::Registry& r);
