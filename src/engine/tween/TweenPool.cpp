/*
 * Owns the tweens in reusable slots and keeps a separate list of plain pointers to those at the
 * top level. Killing only marks a tween; ReleaseKilled later frees it and raises the slot's
 * generation, so older handles stop matching.
 */
#include "engine/tween/TweenPool.h"

#include "engine/tween/TimelineCore.h"

#include <algorithm>

namespace engine {

TweenCore& TweenPool::Add(std::unique_ptr<TweenCore> tween) {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& s = _slots[slot];
    s.tween = std::move(tween);
    s.tween->slot = slot;
    s.tween->generation = s.generation;
    _active.push_back(s.tween.get());
    return *s.tween;
}

TweenCore* TweenPool::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= _slots.size()) return nullptr;
    const Slot& s = _slots[slot];
    if (s.generation != generation || !s.tween) return nullptr;
    // A tween nested in a killed timeline has ended too.
    for (const TweenCore* t = s.tween.get(); t; t = t->parent)
        if (t->killed) return nullptr;
    return s.tween.get();
}

void TweenPool::Detach(TweenCore& tween) {
    // Only the top-level list changes; the slot still owns the tween and its handles keep working.
    std::erase(_active, &tween);
}

void TweenPool::ReleaseKilled() {
    std::vector<TweenCore*> killed;
    for (TweenCore* t : _active)
        if (t->killed) killed.push_back(t);
    if (killed.empty()) return;
    // The pointers leave the list before Release frees the tweens, since this test reads through
    // them.
    std::erase_if(_active, [](TweenCore* t) { return t->killed; });
    for (TweenCore* t : killed)
        Release(*t);
}

void TweenPool::Release(TweenCore& tween) {
    if (tween.IsTimeline()) {
        // Nested tweens are off the top-level list, so they are freed through their timeline while
        // it still exists to name them.
        for (TweenCore* child : static_cast<TimelineCore&>(tween).Children())
            Release(*child);
    }
    Slot& s = _slots[tween.slot];
    // A tween in slot 4 with generation 1 leaves generation 2 behind, so its old handle finds
    // nothing after reuse.
    ++s.generation;
    _free.push_back(tween.slot);
    // Moved out first: a destructor that reached back into the pool would find the slot empty.
    std::unique_ptr<TweenCore> gone = std::move(s.tween);
}

void TweenPool::Reserve(int count) {
    if (count <= 0) return;
    _slots.reserve(static_cast<size_t>(count));
    _active.reserve(static_cast<size_t>(count));
}

} // namespace engine
