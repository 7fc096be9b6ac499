#pragma once
// The death popup: one revive for a rewarded ad, or the way out; a row of enemy icons shows how
// many enemies are left.

#include "engine/core/Ref.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Text;
struct Sprite;
} // namespace engine

class PopupFail : public BaseBox {
public:
    static inline engine::Ref<PopupFail> instance;

    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::SceneObject> btnRevive;
    engine::Ref<engine::SceneObject> progress;
    engine::Ref<engine::Image> elementProgress;
    std::shared_ptr<const engine::Sprite> enemyLive;
    std::shared_ptr<const engine::Sprite> enemyDied;
    std::vector<engine::Ref<engine::Image>> listElement;

    static PopupFail* Setup() { return FindOrCreate(instance, ScreenTemplates::PopupFail); }

    void Show() override;
    void OnRewardFinish(bool success);
    void ClickNoThanks();

    static void Register(engine::Registry& r);
};
