#pragma once
// Saved settings, rating flag, skins, booster stock, carried-over health and the special mode's
// stars and plays, plus two values of the run that are not saved. Every read and write goes to the
// preferences store at once; only the skin table is held in memory (loaded on first access).
// Main thread only.

#include "core/data/CharacterData.h"
#include "core/data/SystemData.h"
#include "engine/system/DateTime.h"

#include <nlohmann/json.hpp>

#include <string>

class GameData : public SystemData {
public:
    // Both on for a fresh install.
    static bool SoundOn();
    static void SetSoundOn(bool value);
    static bool VibrationOn();
    static void SetVibrationOn(bool value);
    // Key name of the selected skin; empty on a fresh install.
    static std::string CurrentCharacter();
    static void SetCurrentCharacter(const std::string& value);
    // Levels started; the setter also sends the user property "total_playing".
    static int TotalPlayTime();
    static void SetTotalPlayTime(int value);
    static bool ShowAd();
    static std::string JsonCharacterDatas();
    static void SetJsonCharacterDatas(const std::string& value);
    static bool Rate();
    static void SetRate(bool value);
    static int TotalBoosterSpeed();
    static void SetTotalBoosterSpeed(int value);
    static int CurrentHealth();
    static void SetCurrentHealth(int value);
    static int CountUnlockRandomWithMoney();
    static void SetCountUnlockRandomWithMoney(int value);

    // When the loading screen started in this run; not saved.
    static engine::DateTime TimeStartGame() { return s_timeStartGame; }
    static void SetTimeStartGame(const engine::DateTime& value) { s_timeStartGame = value; }
    // The home screen shall suggest the special mode once; not saved.
    static bool PrepareToDisplaySuggestNewModeAtHome() { return s_prepareToDisplaySuggestNewModeAtHome; }
    static void SetPrepareToDisplaySuggestNewModeAtHome(bool value) {
        s_prepareToDisplaySuggestNewModeAtHome = value;
    }

    // The skin table, loaded from "JsonCharacterDatas" on first access and kept for the run, so
    // changes to its records live in memory until the next save. Text that cannot be read is
    // logged and kept under "JsonCharacterDatas_backup", and the table starts empty.
    static CharacterDataMap& CharacterDatas();
    static void SaveCharacterDatas();

    static int GetNumberPlaysLevel(int level);
    static void PushOneNumberPlaysLevel(int level);
    static int GetStarLevelSpecial(int dataLevel);
    // Only a result above the stored best changes anything: the total grows by the difference.
    static void SetStarLevelSpecial(int dataLevel, int star);
    // Also sends the user property "total_stars" with the new total.
    static void IncreaseTotalStarModeSpecial(int totalStar);
    static int GetTotalStarModeSpecial();

    static inline const std::string CharacterDatasBackupKey = "JsonCharacterDatas_backup";

    // Registers the reset of the in-memory state for tests.
    static void Register();

private:
    static engine::DateTime s_timeStartGame;
    static bool s_prepareToDisplaySuggestNewModeAtHome;
    static bool s_characterDatasLoaded;
    static CharacterDataMap characterDatas;
    // Saved members that could not be read, written back by the next save.
    static nlohmann::ordered_json s_unreadCharacterDatas;
};
