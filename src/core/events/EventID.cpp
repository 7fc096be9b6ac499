#include "core/events/EventID.h"

#include "engine/core/Registry.h"

void RegisterEventID(engine::Registry& r) {
    r.Enum<EventID>({{"None", 0},
                     {"PlayGame", 1},
                     {"EndGame", 2},
                     {"PlayerDied", 3},
                     {"PopupClose", 4},
                     {"EnemyDead", 5},
                     {"WinGame", 6},
                     {"ChangeCharacter", 7},
                     {"LevelLoadDone", 8},
                     {"PlayerRevive", 9},
                     {"UseBoosterSpeed", 10},
                     {"PlayerShoot", 11},
                     {"PlayerChangePoint", 13}});
}
