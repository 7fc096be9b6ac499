#pragma once
// A level's solution and its replay: the shots a finger makes, fed through the engine's pointer
// into the live level, one frame at a time, as a player plays it.

#include "engine/core/Result.h"
#include "engine/math/Math.h"

#include <functional>

namespace engine {
class World;
}
#include <string>
#include <vector>

struct Shot {
    // Seconds of play (real time, from the press of play) when the finger goes down.
    float at = 0.0f;
    // Screen pixels where it goes down and where it is released.
    engine::Vec2 down;
    engine::Vec2 up;
    // Real seconds between going down and the release; the finger slides from down to up meanwhile.
    float hold = 0.1f;
};

struct Solution {
    // "Levels/Level_3".
    std::string level;
    // Seconds of play by which the level must be won.
    float timeLimit = 30.0f;
    std::vector<Shot> shots;
};

// Reads a solution file; a clear error naming the file and the field when it is not one.
engine::Result<Solution> ReadSolution(const std::string& file);
// The shot with its times and points rounded as a solution file holds them.
Shot RoundedForFile(const Shot& shot);
// Writes it as a small JSON file a person can read.
bool WriteSolution(const std::string& file, const Solution& solution);

struct EnemyEndState {
    std::string path;
    bool died = false;
    engine::Vec3 position;
    // Its health: its points in a special level.
    int health = 0;
};

struct EndState {
    bool won = false;
    bool characterDied = false;
    // Seconds of play until the win, or until the limit or the character's death.
    float time = 0.0f;
    // Stars the level still awards (special levels lose one per hit taken; 3 elsewhere).
    int stars = 0;
    // The character's health at the end: its points in a special level.
    int points = 0;
    // Seconds of play when the character was first ready for another shot after the last one
    // (standing still on a surface, rope away); negative when it never was.
    float readyAt = -1.0f;
    engine::Vec3 player;
    std::vector<EnemyEndState> enemies;
};

// Presses play on the level just loaded into `world`. The physics steps start over from here, so a
// replay meets the same steps whatever the world played before.
void StartPlay(engine::World& world);

// Plays the solution on the live level, which is loaded and was just played; `frame` advances the
// world by one frame of `dt` seconds. Stops at the win, at the character's death or at the limit.
EndState Replay(const Solution& solution, const std::function<void()>& frame, float dt = 1.0f / 60.0f);
