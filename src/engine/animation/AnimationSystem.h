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
    int Count() const { return _count; }

    void OnAnimate(float deltaTime) override;

private:
    World& _world;
    // In the order they were enabled; one disabled leaves a hole until the next pass.
    std::vector<Ref<Animator>> _animators;
    int _count = 0;
    std::vector<Ref<Animator>> _snapshot; // kept between frames so a frame allocates nothing
};

} // namespace engine
