#pragma once
// The skin table: knows every skin key and where its asset lies, joins each skin's saved state
// with its asset, selects the current skin and unlocks skins.

#include "core/data/CharacterData.h"
#include "core/data/CharacterKey.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Registry;
}
class CharacterAsset;

class SkinController : public engine::Component {
public:
    // Set when created; the last one wins.
    static inline engine::Ref<SkinController> Instance;

    // Key to "Skins/<key name>", in the order 0, 3, 2, 1, 4..16: the search order of
    // GetCharacterOpenAtLevel.
    std::vector<std::pair<CharacterKey, std::string>> loadPath;
    // Saved state joined with its asset, per key; the same records as the saved skin map.
    std::map<CharacterKey, std::shared_ptr<CharacterData>> characterDatas;
    CharacterKey currentCharacter = CharacterKey::Basic;

    // Builds loadPath.
    SkinController();

    // The key whose exact name (or number) the text holds; key 0 otherwise.
    CharacterKey GetCharacterNamByString(const std::string& characterName) const;
    // Selects and saves the key.
    void SetCurrentCharacter(CharacterKey key);
    // SetCurrentCharacter, then posts ChangeCharacter.
    void ChangeCurrentCharacter(CharacterKey key);
    // The key's asset; a missing asset is logged and the basic skin's asset is used instead.
    std::shared_ptr<const CharacterAsset> GetCharacterAsset(CharacterKey key) const;
    // The key's saved record with its asset attached. A skin whose asset is missing is logged and
    // answered with the basic skin's record; its own saved record is left as it was.
    std::shared_ptr<CharacterData> GetCharacterData(CharacterKey key);
    std::shared_ptr<CharacterData> GetCurrentCharacter();
    // Selects the skin in every case; true when it already counted as unlocked.
    bool UnlockCharacter(CharacterKey key);
    // The first skin, in loadPath order, whose show-to-unlock range holds the level; null for none.
    std::shared_ptr<CharacterData> GetCharacterOpenAtLevel(int level);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;

private:
    // The asset at the key's own path; null (logged) when it is missing or unreadable.
    std::shared_ptr<const CharacterAsset> OwnAsset(CharacterKey key) const;
};
