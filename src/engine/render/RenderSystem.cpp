/*
 * Keeps lists of cameras, trails and playing effects, which components join and leave themselves.
 * The lists hold Refs, so entries whose object is gone are skipped or erased. OnLayout samples the
 * trails first and then advances the effects by the frame's delta time.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>

namespace engine {

namespace {
// Adding twice keeps the first place in the list, which matters for cameras because MainCamera
// takes the first match.
template <typename T> void AddOnce(std::vector<Ref<T>>& list, T& item) {
    Ref<T> ref(&item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}
template <typename T> void Remove(std::vector<Ref<T>>& list, T& item) {
    std::erase(list, Ref<T>(&item));
}
} // namespace

void RenderSystem::AddCamera(Camera& camera) {
    AddOnce(_cameras, camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    Remove(_cameras, camera);
}

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> out;
    for (auto& ref : _cameras)
        if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

Camera* RenderSystem::MainCamera() const {
    // A camera being destroyed can still be listed, so it is passed over and the next tagged one
    // is used.
    for (Camera* c : Cameras())
        if (c->Owner().CompareTag(Camera::MainCameraTag) && !c->IsDestroying()) return c;
    return nullptr;
}

void RenderSystem::AddTrail(TrailRenderer& trail) {
    AddOnce(_trails, trail);
}

void RenderSystem::RemoveTrail(TrailRenderer& trail) {
    Remove(_trails, trail);
}

void RenderSystem::AddParticles(ParticleSystem& particles) {
    AddOnce(_particles, particles);
}

void RenderSystem::RemoveParticles(ParticleSystem& particles) {
    Remove(_particles, particles);
}

void RenderSystem::OnLayout() {
    double now = _world.Times().time;
    std::erase_if(_trails, [](const Ref<TrailRenderer>& t) { return !t; });
    // This walks the live list, so Sample must not add or remove trails.
    for (auto& ref : _trails)
        if (TrailRenderer* t = ref.Get(); t && t->IsActiveAndEnabled()) t->Sample(now);

    float dt = _world.Times().deltaTime;
    std::erase_if(_particles, [](const Ref<ParticleSystem>& p) { return !p; });
    // A snapshot: an effect that finishes takes itself off the list.
    std::vector<Ref<ParticleSystem>> playing = _particles;
    // An effect stopped or disabled earlier in this pass is still in the snapshot, but Advance
    // returns at once when it is not playing. One started during the pass first moves on in the
    // next frame.
    for (auto& ref : playing)
        if (ParticleSystem* p = ref.Get()) p->Advance(dt);
}

} // namespace engine
