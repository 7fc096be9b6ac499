#pragma once
// Storage of a tween system's tweens (engine-internal). Handles name a tween by slot and
// generation, so a handle to a released tween reads empty even after its slot is reused.

#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace engine {

class TweenPool {
public:
    // Takes ownership; the tween is playing at the top level until a timeline takes it.
    TweenCore& Add(std::unique_ptr<TweenCore> tween);
    // The tween in that slot while it has not been killed.
    TweenCore* Find(uint32_t slot, uint32_t generation) const;
    // Top-level tweens in the order they were made.
    const std::vector<TweenCore*>& Active() const { return _active; }
    // Takes a tween off the top level (a timeline now drives it).
    void Detach(TweenCore& tween);
    // Frees every killed top-level tween along with the tweens nested in it.
    void ReleaseKilled();
    void Reserve(int count);
    int Count() const { return static_cast<int>(_active.size()); }

private:
    void Release(TweenCore& tween);

    struct Slot {
        std::unique_ptr<TweenCore> tween;
        uint32_t generation = 1;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    std::vector<TweenCore*> _active;
};

} // namespace engine
