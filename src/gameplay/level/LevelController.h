#pragma once
// The gameplay scene's level loader.

#include "gameplay/level/BaseLevelController.h"

class LevelController : public GameResources::Scripts::Controllers::BaseLevelController {
public:
    // Forwards to the live level's Revive.
    void Revive();

    static void Register(engine::Registry& r);
};
