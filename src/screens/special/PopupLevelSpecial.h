#pragma once
// The special-levels list: one tile per special level and the progress towards the next star-reward
// tier. Rebuilt at every Show; opening it also grants the character of any reached tier that is
// still locked.

#include "engine/core/Ref.h"
#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

#include <memory>

namespace engine {
class Image;
class Text;
} // namespace engine
struct DataLevelSpecial;
struct RewardLevelSpecial;

class PopupLevelSpecial : public BaseBox {
public:
    static inline engine::Ref<PopupLevelSpecial> instance;

    // Holds the tiles.
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::Text> textStar;
    engine::Ref<engine::Image> progressStar;
    std::shared_ptr<const DataLevelSpecial> dataLevelSpecial;
    engine::Ref<engine::SceneObject> groupProgress;
    // The next tier, or null when every tier is reached.
    std::shared_ptr<const RewardLevelSpecial> rewardLevelSpecial;

    static PopupLevelSpecial* GetInstance() {
        return FindOrCreate(instance, ScreenTemplates::PopupLevelSpecial);
    }

    void Show() override;
    // Back to the saved normal level behind the home screen.
    void BackHome();

    static void Register(engine::Registry& r);
};
