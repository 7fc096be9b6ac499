#pragma once
// Spikes that hurt the character and the enemies they touch while a level is played, at most once
// every half second of real time.

#include "engine/core/Component.h"

#include <any>
#include <limits>

namespace engine {
class Registry;
struct Collision;
} // namespace engine

class Spike : public engine::Component {
public:
    int damage = 10;
    // Real time of the last hit; the first contact always hurts.
    float lastTimeHit = std::numeric_limits<float>::lowest();
    bool isGamePlay = false;

    // Bus handlers for PlayGame and EndGame.
    void OnPlayGame(const std::any& payload);
    void OnEndGame(const std::any& payload);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnContactEnter(const engine::Collision& collision) override;
};
