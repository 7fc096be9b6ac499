#pragma once
// The number over a special-mode enemy: its points, green while the character's points are at
// least as many, red otherwise. Hidden outside the special mode.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <any>

namespace engine {
class Registry;
class Text;
} // namespace engine

class EnemyPoint : public engine::Component {
public:
    engine::Ref<engine::Text> point;
    // The enemy's points shown.
    int value = 0;

    // Bus handler for PlayerChangePoint, which carries the character's points.
    void OnPlayerChangePoint(const std::any& obj);
    void SetPoint(int _point, int pointPlayer);
    void UpdateText(int pointPlayer);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
