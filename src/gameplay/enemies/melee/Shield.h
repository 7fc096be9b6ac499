#pragma once
// A shield enemy's shield: knocks back the character that touches it (at most once per 0.5 s of
// real time), pushing it away from the shield's face. Once released it is only debris.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
struct Collision;
} // namespace engine
class ShieldNormalEnemy;

class Shield : public engine::Component {
public:
    engine::Ref<ShieldNormalEnemy> shieldNormalEnemy;
    // Cleared when the shield is released.
    bool isActivate = true;
    // Real time of the last knock-back, seconds since start.
    float lastTimeHit = -1000.0f;

    // Falls off into the level and is gone 3.25 s later.
    void Release();

    static void Register(engine::Registry& r);

protected:
    void OnContactEnter(const engine::Collision& collision) override;
};
