/*
 * Gathers the sound names as shared strings, so callers need not repeat literals. Each value is
 * its constant's name in lower case with underscores between the words. Only the value reaches the
 * audio system: a constant can be renamed together with its uses, while a changed value asks for
 * another sound.
 */
#pragma once
// Names of the game's sound effects, played through AudioController::PlaySound.

#include <string>

// Inline static members give the whole program one string each, although many files may include
// this header, and need no source file of their own.
class GameSound {
public:
    static inline const std::string AttackInShield = "attack_in_shield";
    static inline const std::string BombExplode = "bomb_explode";
    static inline const std::string BulletHit = "bullet_hit";
    static inline const std::string ChainBreak = "chain_break";
    static inline const std::string ClickButton = "click_button";
    static inline const std::string ClickOpen = "click_open";
    // Collecting, getting and showing money are three separate sounds: collect_money, get_money
    // and show_money.
    static inline const std::string CollectMoney = "collect_money";
    static inline const std::string DoubleKill = "double_kill";
    static inline const std::string EnemyGetHit = "enemy_get_hit";
    static inline const std::string FirstBlood = "first_blood";
    static inline const std::string Gate = "gate";
    static inline const std::string Godlike = "godlike";
    static inline const std::string MonsterKill = "monster_kill";
    static inline const std::string PlayerGetHit = "player_get_hit";
    static inline const std::string Rampage = "rampage";
    static inline const std::string GetMoney = "get_money";
    static inline const std::string RockBreak = "rock_break";
    static inline const std::string ShowMoney = "show_money";
    static inline const std::string SpiderShoot = "spider_shoot";
    static inline const std::string SwordEnemyHit = "sword_enemy_hit";
    static inline const std::string SwordEnemyHit2 = "sword_enemy_hit_2";
    static inline const std::string TripleKill = "triple_kill";
    static inline const std::string UltraKill = "ultra_kill";
    // Not the same sound as SkinUnlock at the end of the list: the values are unlock_skin and
    // skin_unlock.
    static inline const std::string UnlockSkin = "unlock_skin";
    static inline const std::string Unstoppable = "unstoppable";
    static inline const std::string WickedSick = "wicked_sick";
    // Separate from YouWin, whose value is you_win.
    static inline const std::string Win = "win";
    static inline const std::string WoodBoxBreak = "wood_box_break";
    static inline const std::string WoodCylinderBreak = "wood_cylinder_break";
    static inline const std::string YouLose = "you_lose";
    static inline const std::string YouWin = "you_win";
    static inline const std::string SkinUnlock = "skin_unlock";
};
