#pragma once
// Advances the enabled animators in the animation phase of the frame, in the order they were
// enabled.

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class Animator;
class World;

class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : _world(world) {}

    void Add(Animator& animator);
    void Remove(Animator& animator);
    int Count() const { return static_cast<int>(_animators.size()); }

    void OnAnimate(float deltaTime) override;

private:
    World& _world;
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<Animator>> _snapshot; // kept between frames so a frame allocates nothing
};

} // namespace engine
