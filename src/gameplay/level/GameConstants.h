#pragma once
// Constants shared by the whole game.

struct GameConstants {
    // The last level with a level file of its own; later levels reuse files 10 to 59.
    static constexpr int MaxLevel = 60;
    static constexpr const char* SCENE_NAME_GAME_PLAY = "GamePlay";
    // Scale at which gameplay shows character models.
    static constexpr float ScaleModel = 1.2f;
};
