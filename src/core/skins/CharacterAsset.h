#pragma once
// The authored record of one character: rarity, the levels at which it is shown and unlocked, the
// ads and coins needed, its gameplay and shop templates and its pictures. Loaded from
// "Skins/<key name>".

#include "core/data/CharacterKey.h"
#include "core/skins/Rarity.h"

#include <memory>
#include <string>

namespace engine {
class Registry;
class Template;
struct Sprite;
} // namespace engine

class CharacterAsset {
public:
    // The tile shows its special mark.
    bool isSpecial = false;
    // Display name.
    std::string name;
    Rarity rarity = Rarity::Common;
    CharacterKey characterKey = CharacterKey::Basic;
    // The level that must be won before the character can be unlocked.
    int levelToUnlock = 0;
    // The first level at which the win popup shows progress towards this character.
    int levelToShow = 0;
    int totalAdsToUnlock = 0;
    // Coins needed; only tested for being non-zero.
    int totalMoneyToUnlock = 0;
    // Tile and progress icon.
    std::shared_ptr<const engine::Sprite> icon;
    // Picture on the new-character popup.
    std::shared_ptr<const engine::Sprite> preview;
    // The character's gameplay template (root carries PlayerController); authored as "template".
    std::shared_ptr<const engine::Template> template_;
    // The model shown in the shop.
    std::shared_ptr<const engine::Template> templateInShop;

    static void Register(engine::Registry& r);
};
