#pragma once
// One tile of the special list: the level's number and stars, and either the way to play it (the
// first play for free, every later one after a rewarded video) or the normal level that opens it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/special/LevelSpecial.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Image;
class Text;
struct Sprite;
} // namespace engine
struct RewardLevelSpecial;

class ElementLevelSpecial : public engine::Component {
public:
    engine::Ref<engine::Text> level;
    engine::Ref<engine::SceneObject> btnReachLevel;
    engine::Ref<engine::SceneObject> btnReplay;
    engine::Ref<engine::SceneObject> btnPlay;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Image> bg;
    std::shared_ptr<const engine::Sprite> starLight;
    std::shared_ptr<const engine::Sprite> starDark;
    std::shared_ptr<const engine::Sprite> bgLock;
    std::shared_ptr<const engine::Sprite> bgUnlocked;
    engine::Ref<engine::Text> textReachLevel;
    // None until SetData.
    std::optional<LevelSpecial> data;
    // The tier current when the list was opened, handed to the level this tile loads; may be null.
    std::shared_ptr<const RewardLevelSpecial> rewardLevelSpecial;

    // Keeps a copy of the level, its lock and its saved stars.
    void SetData(const LevelSpecial& levelSpecial, std::shared_ptr<const RewardLevelSpecial> tier);
    void UpdateUI();
    void SetStar(int count);
    void OnClickPlay();
    // The replay button's rewarded video has closed.
    void OnCloseRewardReplay(bool success);
    void LoadLevel();

    static void Register(engine::Registry& r);
};
