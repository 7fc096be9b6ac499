/*
 * Registers the screen names and a reset that returns the shared Name to Loading, its starting
 * value.
 */
#include "core/common/GameScreen.h"

#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"

void GameScreen::Register(engine::Registry& r) {
    ENGINE_ENUM(r, ScreenName, Loading, GamePlay);
    engine::StaticState::AddReset("GameScreen", [] { Name = ScreenName::Loading; });
}
