/*
 * Hands out one shared web effect, built from its template the first time it is asked for.
 * GetInstance returns the live copy or builds a new one, and Play runs the particle system that
 * the copy refers to.
 */
#include "gameplay/player/SpiderWeb.h"

#include "core/common/ResourcePath.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using GameResources::Scripts::Common::ResourcePath;

SpiderWeb* SpiderWeb::GetInstance() {
    if (instance) return instance.Get();
    auto tpl = engine::Resources::Load<engine::Template>(ResourcePath::SpiderWeb);
    if (!tpl) {
        engine::Log::Error("SpiderWeb: template '", ResourcePath::SpiderWeb, "' (assets/",
                           ResourcePath::SpiderWeb, ".json) is missing; no web effect");
        return nullptr;
    }
    engine::SceneObject* copy = engine::World::Current().Instantiate(*tpl);
    // A null copy is treated like a missing component: instance stays null, the caller gets null,
    // and the next call tries again.
    instance = copy ? copy->GetComponent<SpiderWeb>() : nullptr;
    if (!instance)
        engine::Log::Error("SpiderWeb: template '", tpl->Source(), "' has no SpiderWeb at its root");
    return instance.Get();
}

void SpiderWeb::Play() {
    if (engine::ParticleSystem* effect = particle.Get()) effect->Play();
}

void SpiderWeb::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, SpiderWeb).Field("particle", &SpiderWeb::particle).Method("Play", &SpiderWeb::Play);
    // instance is a static member, so no single component clears it; this reset does.
    engine::StaticState::AddReset("SpiderWeb", [] { instance.Reset(); });
}
