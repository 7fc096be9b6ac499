/*
 * Clears the whole static record, including the death cause, reward tier and last health that a
 * level load keeps.
 */
#include "gameplay/level/GamePlayData.h"

void GamePlayData::Reset() {
    isPlay = false;
    level = 0;
    totalEnemies = 0;
    countEnemyDied = 0;
    killStreak = 0;
    isTutorial = false;
    pass = false;
    isRevived = false;
    isCancel = false;
    levelData.Reset();
    methodDie.clear();
    isEndGame = false;
    timeStart = 0;
    timeEnd = 0;
    isSpecialMode = false;
    rewardLevelSpecial.reset();
    lastLivingPlayerPoint = 0;
    // Zero here, whereas LoadLevel starts each level with 3.
    starsClaimed = 0;
}
