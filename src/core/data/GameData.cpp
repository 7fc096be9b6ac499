/*
 * Maps each saved setting or counter to its own preferences entry, with the default chosen at the
 * read, and keeps the skin table as a memory copy of one JSON text. CharacterDatas fills that copy
 * once, and SaveCharacterDatas writes it back together with the members that could not be read.
 * Plays and stars of single levels use keys built from a prefix and the level number, and the star
 * total grows along with each new best.
 */
#include "core/data/GameData.h"

#include "core/analytics/GameAnalytics.h"
#include "core/data/CharacterDataJson.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

engine::DateTime GameData::s_timeStartGame;
bool GameData::s_prepareToDisplaySuggestNewModeAtHome = false;
bool GameData::s_characterDatasLoaded = false;
CharacterDataMap GameData::characterDatas;
// Belongs with characterDatas: both are filled by the same read, and a save needs both or the
// unreadable members are lost.
nlohmann::ordered_json GameData::s_unreadCharacterDatas = nlohmann::ordered_json::object();

namespace {
// These texts are the storage keys, so changing one makes values saved under the old text read as
// their defaults.
const std::string SoundOnKey = "SoundOn";
const std::string VibrationOnKey = "VibrationOn";
const std::string CurrentCharacterKey = "CurrentCharacter";
const std::string TotalPlayTimeKey = "TotalPlayTime";
const std::string ShowAdKey = "ShowAd";
const std::string JsonCharacterDatasKey = "JsonCharacterDatas";
const std::string RateKey = "Rate";
const std::string TotalBoosterSpeedKey = "TotalBoosterSpeed";
const std::string CurrentHealthKey = "CurrentHealth";
const std::string CountUnlockRandomWithMoneyKey = "CountUnlockRandomWithMoney";
// A prefix, not a full key: the plays of level 7 are stored under "NumberPlaysLevelSpecial7".
const std::string NumberPlaysLevelSpecialKey = "NumberPlaysLevelSpecial";
const std::string StarLevelSpecialKey = "StarLevelSpecial";
const std::string TotalStarModeSpecialKey = "TotalStarModeSpecial";
} // namespace

bool GameData::SoundOn() {
    return GetFlag(SoundOnKey, true);
}
void GameData::SetSoundOn(bool value) {
    SetFlag(SoundOnKey, value);
}
bool GameData::VibrationOn() {
    return GetFlag(VibrationOnKey, true);
}
void GameData::SetVibrationOn(bool value) {
    SetFlag(VibrationOnKey, value);
}
std::string GameData::CurrentCharacter() {
    return Prefs::GetString(CurrentCharacterKey, "");
}
void GameData::SetCurrentCharacter(const std::string& value) {
    Prefs::SetString(CurrentCharacterKey, value);
}
int GameData::TotalPlayTime() {
    return Prefs::GetInt(TotalPlayTimeKey, 0);
}
void GameData::SetTotalPlayTime(int value) {
    GameAnalytics::LogFirebaseTotalPlaysProperty(value);
    Prefs::SetInt(TotalPlayTimeKey, value);
}
bool GameData::ShowAd() {
    return GetFlag(ShowAdKey, false);
}
std::string GameData::JsonCharacterDatas() {
    return Prefs::GetString(JsonCharacterDatasKey, "");
}
void GameData::SetJsonCharacterDatas(const std::string& value) {
    Prefs::SetString(JsonCharacterDatasKey, value);
}
bool GameData::Rate() {
    return GetFlag(RateKey, false);
}
void GameData::SetRate(bool value) {
    SetFlag(RateKey, value);
}
int GameData::TotalBoosterSpeed() {
    return Prefs::GetInt(TotalBoosterSpeedKey, 0);
}
void GameData::SetTotalBoosterSpeed(int value) {
    Prefs::SetInt(TotalBoosterSpeedKey, value);
}
int GameData::CurrentHealth() {
    return Prefs::GetInt(CurrentHealthKey, 0);
}
void GameData::SetCurrentHealth(int value) {
    Prefs::SetInt(CurrentHealthKey, value);
}
int GameData::CountUnlockRandomWithMoney() {
    return Prefs::GetInt(CountUnlockRandomWithMoneyKey, 0);
}
void GameData::SetCountUnlockRandomWithMoney(int value) {
    Prefs::SetInt(CountUnlockRandomWithMoneyKey, value);
}

CharacterDataMap& GameData::CharacterDatas() {
    if (s_characterDatasLoaded) return characterDatas;
    // Set before the read, so a failed read is not tried again and later calls cannot replace
    // records that were changed in memory.
    s_characterDatasLoaded = true;
    std::string text = JsonCharacterDatas();
    engine::Result<CharacterDataJson::Table> read =
        CharacterDataJson::Read(text, "saved \"" + JsonCharacterDatasKey + "\"");
    if (!read) {
        engine::Log::Error("GameData: ", read.Error(), "; kept under \"", CharacterDatasBackupKey,
                           "\", the skin table starts empty");
        // The raw text must be set aside now, because the next SaveCharacterDatas overwrites the
        // main entry. A later failed read replaces this backup.
        Prefs::SetString(CharacterDatasBackupKey, text);
        // Puts an empty table in place of the error, so the two moves below have a value to take
        // from.
        read = CharacterDataJson::Table{};
    }
    characterDatas = std::move(read->records);
    s_unreadCharacterDatas = std::move(read->unread);
    return characterDatas;
}

void GameData::SaveCharacterDatas() {
    // Going through CharacterDatas() loads the table if nobody has yet, so a save made before the
    // first access does not overwrite the stored skins with an empty map.
    SetJsonCharacterDatas(CharacterDataJson::Write(CharacterDatas(), s_unreadCharacterDatas));
}

int GameData::GetNumberPlaysLevel(int level) {
    return Prefs::GetInt(NumberPlaysLevelSpecialKey + std::to_string(level), 0);
}
void GameData::PushOneNumberPlaysLevel(int level) {
    // A level without an entry reads as 0, so its first call stores 1.
    Prefs::SetInt(NumberPlaysLevelSpecialKey + std::to_string(level), GetNumberPlaysLevel(level) + 1);
}

int GameData::GetStarLevelSpecial(int dataLevel) {
    return Prefs::GetInt(StarLevelSpecialKey + std::to_string(dataLevel), 0);
}
void GameData::SetStarLevelSpecial(int dataLevel, int star) {
    int best = GetStarLevelSpecial(dataLevel);
    // With a stored best of 2, a result of 3 adds 1 to the total and stores 3; a repeated 3 or a
    // later 1 stops here, so replays are not counted twice.
    if (star <= best) return;
    IncreaseTotalStarModeSpecial(star - best);
    Prefs::SetInt(StarLevelSpecialKey + std::to_string(dataLevel), star);
}
void GameData::IncreaseTotalStarModeSpecial(int totalStar) {
    int total = GetTotalStarModeSpecial() + totalStar;
    GameAnalytics::LogFirebaseTotalStarsProperty(total);
    Prefs::SetInt(TotalStarModeSpecialKey, total);
}
int GameData::GetTotalStarModeSpecial() {
    return Prefs::GetInt(TotalStarModeSpecialKey, 0);
}

void GameData::Register() {
    SystemData::Register();
    // Clearing the loaded flag makes the next CharacterDatas() read the preferences again; the
    // saved entries themselves are not touched by this reset.
    engine::StaticState::AddReset("GameData", [] {
        s_timeStartGame = engine::DateTime();
        s_prepareToDisplaySuggestNewModeAtHome = false;
        s_characterDatasLoaded = false;
        characterDatas.clear();
        s_unreadCharacterDatas = nlohmann::ordered_json::object();
    });
}
