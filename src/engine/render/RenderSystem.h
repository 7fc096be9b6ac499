#pragma once
// Keeps the world's enabled cameras (for Camera::Main and the app), and after the frame's late
// updates records trail points and moves playing particle effects on.

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class Camera;
class ParticleSystem;
class TrailRenderer;
class World;

class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(World& world) : _world(world) {}

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // Enabled cameras, first enabled first.
    std::vector<Camera*> Cameras() const;
    Camera* MainCamera() const;

    void AddTrail(TrailRenderer& trail);
    void RemoveTrail(TrailRenderer& trail);
    void AddParticles(ParticleSystem& particles);
    void RemoveParticles(ParticleSystem& particles);
    int PlayingParticleCount() const { return static_cast<int>(_particles.size()); }

    void OnLayout() override;

private:
    World& _world;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<TrailRenderer>> _trails;
    std::vector<Ref<ParticleSystem>> _particles;
};

} // namespace engine
