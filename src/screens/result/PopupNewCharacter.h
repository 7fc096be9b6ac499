#pragma once
// Opened by the win popup when a character has been reached: free characters are unlocked at once,
// costly ones are offered for a rewarded ad (or let go).

#include "engine/core/Ref.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

#include <memory>

namespace engine {
class Image;
}
class CharacterData;

class PopupNewCharacter : public BaseBox {
public:
    static inline engine::Ref<PopupNewCharacter> instance;

    engine::Ref<engine::SceneObject> btnAds;
    engine::Ref<engine::SceneObject> btnFree;
    engine::Ref<engine::SceneObject> btnLoseIt;
    engine::Ref<engine::Image> previewCharacter;
    std::shared_ptr<CharacterData> _characterData;

    static PopupNewCharacter* Setup() { return FindOrCreate(instance, ScreenTemplates::PopupNewCharacter); }

    PopupNewCharacter* SetCharacter(std::shared_ptr<CharacterData> data);
    void Show() override;
    void OnRewardFinish(bool success);
    void ClaimFree();

    static void Register(engine::Registry& r);
};
