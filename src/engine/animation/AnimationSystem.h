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
    // In the order they were enabled; one disabled stays until the next pass drops it.
    std::vector<Ref<Animator>> _animators;
    int _count = 0;
};

} // namespace engine
