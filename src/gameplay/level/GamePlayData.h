#pragma once
// The record of the running level: written by the level flow and gameplay, read by screens,
// enemies, the camera and health. Process-wide; each level load resets part of it.

#include "engine/core/Ref.h"

#include <memory>
#include <string>

class LevelData;
struct RewardLevelSpecial;

class GamePlayData {
public:
    // Between the play start and the level's end.
    static inline bool isPlay = false;
    // Number of the loaded level (normal, tutorial or special-mode numbering).
    static inline int level = 0;
    static inline int totalEnemies = 0;
    static inline int countEnemyDied = 0;
    // Kills since the load; nothing else resets it.
    static inline int killStreak = 0;
    static inline bool isTutorial = false;
    // The level is won.
    static inline bool pass = false;
    // The one revive of this level has been used.
    static inline bool isRevived = false;
    // The player declined the revive (or left the level).
    static inline bool isCancel = false;
    // Root of the live level instance; loose objects are put under it.
    static inline engine::Ref<LevelData> levelData;
    // Cause of the character's last death, a Method name; a load keeps it.
    static inline std::string methodDie;
    // The level has ended; a second end is ignored.
    static inline bool isEndGame = false;
    // Whole seconds of real time since app start at the play start and at the end.
    static inline int timeStart = 0;
    static inline int timeEnd = 0;
    static inline bool isSpecialMode = false;
    // Star-reward tier of the running special level, or none; a load keeps it.
    static inline std::shared_ptr<const RewardLevelSpecial> rewardLevelSpecial;
    // The character's last health (points) while alive; a load keeps it.
    static inline int lastLivingPlayerPoint = 0;
    // Stars the running special level still awards; may fall below 0.
    static inline int starsClaimed = 0;

    // Every field back to its start value (a static-state reset between tests).
    static void Reset();
};
