#pragma once
// One tile of the skin shop: the character's icon (or a question mark while its level is not won),
// what is missing to unlock it (the level, or the rewarded ads watched so far), its special mark,
// and a yellow frame while it is the current skin. A tap selects an unlocked character or plays the
// tile's rewarded ad towards a locked one.

#include "core/data/CharacterKey.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <memory>

namespace engine {
class Image;
class Registry;
class Template;
class Text;
struct Sprite;
} // namespace engine
class CharacterData;
class ShowRewardedController;

class ElementSkin : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> banner;
    engine::Ref<engine::Image> special;
    std::shared_ptr<const engine::Sprite> questionMark;
    std::shared_ptr<const engine::Sprite> frameBlue;
    std::shared_ptr<const engine::Sprite> frameYellow;
    engine::Ref<engine::Text> coutAdsToUnlock;
    engine::Ref<engine::Text> mimimuLevelTOUnlock;
    engine::Ref<engine::SceneObject> groupAds;
    engine::Ref<engine::SceneObject> groupLevelUnlock;
    // The tile's own rewarded placement; its completion calls OnRewardedClose.
    engine::Ref<ShowRewardedController> rewardAd;
    std::shared_ptr<CharacterData> _data;
    // The level is won and only ads are missing.
    bool LockWithAds = false;

    // The asset's key; the basic skin's for a tile without a character.
    CharacterKey GetCharacterKey() const;
    // The asset's shop model; null for a tile without a character.
    const engine::Template* GetTemplate() const;

    void Init(std::shared_ptr<CharacterData> data);
    void UpdateUI();
    void OnClick();
    void OnRewardedClose(bool success);
    // One more watched ad; the last one needed unlocks and selects the character.
    void AddAd();
    void SelectCharacter();
    void SetFrame(bool isSelected);

    static void Register(engine::Registry& r);

private:
    engine::Sequence Flicker();
};
