#pragma once
// The swipe hint of the tutorial levels: after play starts and `delay` seconds pass, a hand slides
// from posStart to posEnd while fading out, over and over, until the character's first rope shot
// deactivates the hint.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/SpriteRenderer.h"

#include <any>

namespace engine {
class Registry;
}

class HandTutorial : public engine::Component {
public:
    float delay = 0.0f; // seconds before the first hint
    engine::Vec3 posStart;
    engine::Vec3 posEnd;
    engine::Ref<engine::SpriteRenderer> handSprite;

    void OnGameStart(const std::any& payload);
    void OnPlayerShoot(const std::any& payload);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence ShowHint();
    engine::SequenceHandle _hint;
};
