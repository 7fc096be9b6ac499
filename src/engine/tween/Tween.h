#pragma once
// A handle to a running tween or tween timeline. Handles are cheap to copy; once the tween has
// completed or been killed (or its system is gone) every call on the handle does nothing and the
// queries read false.
//
//   tweens.Move(GetTransform(), {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class TweenCore;
class TweenPool;

enum class LoopType {
    Restart,     // every cycle runs from the start to the end
    Yoyo,        // cycles alternate forwards and backwards
    Incremental, // every cycle continues from where the last one ended
};

class Tween {
public:
    Tween() = default;

    // Not completed and not killed.
    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Delay plus every cycle in seconds; -1 for endless loops, 0 for an ended tween.
    float Duration() const;
    // Seconds since the tween began, delay included.
    float Elapsed() const;

    // ---- settings; each takes effect when set before the tween starts
    Tween& SetDelay(float seconds);
    // Default OutQuad for tweens and Linear for timelines.
    Tween& SetEase(Ease ease);
    // `count` cycles in all (1: play once); -1 loops until killed.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Real time: the time scale (slow motion, pause at 0) does not slow the tween.
    Tween& SetUnscaledTime(bool unscaled = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from `end` (the value given when the tween was made) to the current value, and shows
    // the from value at once. With `relative` the from value is the current value plus `end`.
    Tween& From(bool relative = false);
    // The object whose KillAll stops this tween and whose destruction ends it quietly (timelines
    // have none unless given one).
    Tween& SetTarget(Object* target);
    // One more object the tween depends on, such as the owner of a callback: the tween ends
    // quietly when it is destroyed.
    Tween& EndWith(Object* object);

    // Callbacks, in the order they run: OnStart once when the delay is over, OnUpdate after every
    // step, OnComplete at the end, OnKill when the tween goes away (after OnComplete, or on Kill).
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // ---- control; a tween inside a timeline is controlled through its timeline
    // Stops where it is; with `complete` it first jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end, fires OnComplete and goes away.
    void Complete();
    void Pause();
    void Play();

    bool operator==(const Tween& o) const { return _slot == o._slot && _generation == o._generation; }

protected:
    friend class TweenSystem;
    friend class TweenTimeline;
    Tween(std::weak_ptr<TweenPool> pool, uint32_t slot, uint32_t generation)
        : _pool(std::move(pool)), _slot(slot), _generation(generation) {}
    // The tween while it is active; null otherwise.
    TweenCore* Core() const;
    // Core() for control calls, refusing (with a warning) tweens nested in a timeline.
    TweenCore* TopLevelCore(const char* action) const;
    std::shared_ptr<TweenPool> Pool() const { return _pool.lock(); }

    std::weak_ptr<TweenPool> _pool;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

} // namespace engine
