#pragma once
// One special level of the list: its number (also its level-file number) and the normal level that
// opens it. `unlocked` and `countStar` are filled each time the list is built.

namespace engine {
class Registry;
}

struct LevelSpecial {
    int level = 0;
    int reachLevel = 0; // the normal level that must be reached
    bool unlocked = false;
    int countStar = 0; // stars won

    static void Register(engine::Registry& r);
};
