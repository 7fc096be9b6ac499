/*
 * Joins each skin's saved record with its loaded asset and keeps track of the selected skin. The
 * constructor fixes the table of keys and paths, OnCreate restores the saved selection, and
 * GetCharacterData builds the joined records on demand and caches them. Unlocking and the search
 * by level both go through that cache, so they work on the same records that the store saves.
 */
#include "gameplay/skins/SkinController.h"

#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/data/GameData.h"
#include "core/events/EventDispatcherExtension.h"
#include "core/skins/CharacterAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "gameplay/level/GameController.h"

SkinController::SkinController() {
    // This order is the search order of GetCharacterOpenAtLevel.
    const int order[] = {0, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int value : order) {
        auto key = static_cast<CharacterKey>(value);
        loadPath.emplace_back(key, "Skins/" + CharacterKeyName(key));
    }
}

void SkinController::OnCreate() {
    Instance = this;
    // A saved name that does not parse selects the basic skin.
    currentCharacter = GetCharacterNamByString(GameData::CurrentCharacter());
}

CharacterKey SkinController::GetCharacterNamByString(const std::string& characterName) const {
    return ParseCharacterKey(characterName).value_or(CharacterKey::Basic);
}

void SkinController::SetCurrentCharacter(CharacterKey key) {
    currentCharacter = key;
    GameData::SetCurrentCharacter(CharacterKeyName(key));
}

// The key is stored before the event goes out, so a listener that asks for the current character
// already gets the new one.
void SkinController::ChangeCurrentCharacter(CharacterKey key) {
    SetCurrentCharacter(key);
    EventDispatcherExtension::PostEvent(this, EventID::ChangeCharacter);
}

std::shared_ptr<const CharacterAsset> SkinController::OwnAsset(CharacterKey key) const {
    const std::string* path = nullptr;
    for (const auto& [entry, resourcePath] : loadPath)
        if (entry == key) path = &resourcePath;
    // path is null only for a key outside the table; the message below then builds the path from
    // the key's name.
    if (path)
        if (auto asset = engine::Resources::Load<CharacterAsset>(*path)) return asset;
    const std::string shown = path ? *path : "Skins/" + CharacterKeyName(key);
    engine::Log::Error(
        "SkinController: skin asset '", shown, "' (assets/", shown, ".json) is missing or unreadable; ",
        key == CharacterKey::Basic ? "the basic skin has no asset" : "the basic skin stands in for it");
    return nullptr;
}

std::shared_ptr<const CharacterAsset> SkinController::GetCharacterAsset(CharacterKey key) const {
    if (auto asset = OwnAsset(key)) return asset;
    // The fallback goes one step deep at most, because a failed basic lookup ends in null.
    return key == CharacterKey::Basic ? nullptr : GetCharacterAsset(CharacterKey::Basic);
}

// Does not return null: even a basic skin without an asset gets a record, whose asset is then
// null. Callers therefore test data->asset, not the record.
std::shared_ptr<CharacterData> SkinController::GetCharacterData(CharacterKey key) {
    if (auto cached = characterDatas.find(key); cached != characterDatas.end()) return cached->second;
    std::shared_ptr<const CharacterAsset> asset = OwnAsset(key);
    if (!asset && key != CharacterKey::Basic) {
        // Giving the missing skin's own record the basic asset would make it read as unlocked.
        std::shared_ptr<CharacterData> standIn = GetCharacterData(CharacterKey::Basic);
        characterDatas[key] = standIn;
        return standIn;
    }
    // The saved map's record itself, so changes to it reach the store with the next save.
    std::shared_ptr<CharacterData>& saved = GameData::CharacterDatas()[key];
    // saved refers to the map's own slot, which the lookup creates when the key is new, so the
    // record made here becomes part of the saved map.
    if (!saved) saved = std::make_shared<CharacterData>();
    saved->asset = asset;
    characterDatas[key] = saved;
    return saved;
}

std::shared_ptr<CharacterData> SkinController::GetCurrentCharacter() {
    return GetCharacterData(currentCharacter);
}

bool SkinController::UnlockCharacter(CharacterKey key) {
    std::shared_ptr<CharacterData> data = GetCharacterData(key);
    SetCurrentCharacter(data->asset ? data->asset->characterKey : key);
    if (data->IsUnlocked()) return true;
    data->unlocked = true;
    GameData::SaveCharacterDatas();
    // Only in the gameplay scene, whose controller exists exactly while that scene runs.
    if (GameController::Instance) AudioController::PlaySound(GameSound::UnlockSkin);
    return false;
}

std::shared_ptr<CharacterData> SkinController::GetCharacterOpenAtLevel(int level) {
    for (const auto& [key, path] : loadPath) {
        engine::Log::Info("suit: ", CharacterKeyName(key), " - level: ", level);
        // Looking a skin up also creates its saved record if there was none, so the search can add
        // entries to the saved map.
        std::shared_ptr<CharacterData> data = GetCharacterData(key);
        if (!data->asset) continue;
        // Both ends count: a range of 3 to 7 matches levels 3 and 7 alike. Where ranges overlap,
        // the earlier entry in loadPath wins, so key 3 comes before key 1.
        if (data->asset->levelToShow <= level && level <= data->asset->levelToUnlock) return data;
    }
    return nullptr;
}

void SkinController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, SkinController);
}
