/*
 * Describes the character record and its rarity enum to the engine's registry, tying each authored
 * field name to a member.
 */
#include "core/skins/CharacterAsset.h"

#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

void CharacterAsset::Register(engine::Registry& r) {
    ENGINE_ENUM(r, Rarity, Common, Rare, Epic);
    // The strings are the names used in authored data: a member can be renamed freely, a string
    // only together with the assets. template_ has its underscore because "template" is a C++
    // keyword.
    ENGINE_RECORD(r, CharacterAsset)
        .Field("isSpecial", &CharacterAsset::isSpecial)
        .Field("name", &CharacterAsset::name)
        .Field("rarity", &CharacterAsset::rarity)
        .Field("characterKey", &CharacterAsset::characterKey)
        .Field("levelToUnlock", &CharacterAsset::levelToUnlock)
        .Field("levelToShow", &CharacterAsset::levelToShow)
        .Field("totalAdsToUnlock", &CharacterAsset::totalAdsToUnlock)
        .Field("totalMoneyToUnlock", &CharacterAsset::totalMoneyToUnlock)
        .Field("icon", &CharacterAsset::icon)
        .Field("preview", &CharacterAsset::preview)
        .Field("template", &CharacterAsset::template_)
        .Field("templateInShop", &CharacterAsset::templateInShop);
}
