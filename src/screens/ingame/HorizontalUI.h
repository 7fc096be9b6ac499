#pragma once
// The in-game row of enemy icons: one per enemy of the level, darkened from the first one on as
// enemies die. Icons are made from the template as needed and kept for later levels.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Registry;
struct Sprite;
} // namespace engine

class HorizontalUI : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> lightSprite;
    std::shared_ptr<const engine::Sprite> darkSprite;
    std::vector<engine::Ref<engine::Image>> listElement;
    engine::Ref<engine::Image> elementTemplate;
    int maxElement = 0;
    int totalEnemyDie = 0;

    // Rebuilds the row from the running level's record.
    void SetUp();
    // Darkens the next icon.
    void ReduceElement();

    static void Register(engine::Registry& r);
};
