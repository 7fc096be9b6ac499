#pragma once
// A web particle effect made on first use from the "SpiderWeb" template and shared.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class ParticleSystem;
} // namespace engine

class SpiderWeb : public engine::Component {
public:
    // The created copy.
    static inline engine::Ref<SpiderWeb> instance;
    engine::Ref<engine::ParticleSystem> particle;

    // The shared effect, made when no live one exists; null (logged) without the template.
    static SpiderWeb* GetInstance();
    void Play();

    static void Register(engine::Registry& r);
};
