#pragma once
// The state and play head shared by every tween and tween timeline (engine-internal; game code
// holds a Tween handle). A tween's timeline is its delay, then `loops` cycles of `duration`.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- settings (set through the handle before the tween starts)
    double delay = 0.0;
    double duration = 0.0;
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    // The object the tween animates; empty for tweens without one.
    Ref<Object> target;
    bool hasTarget = false;
    // More objects the tween depends on (a callback's owner); it ends quietly when any is gone.
    std::vector<Ref<Object>> links;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // ---- state
    uint32_t slot = 0;
    uint32_t generation = 0;
    TweenCore* parent = nullptr; // the timeline this tween is nested in
    double position = 0.0;       // seconds since the tween began, delay included
    bool paused = false;
    bool started = false;
    bool completed = false;
    bool killed = false;

    // False once the target or a link has been destroyed (or is being destroyed).
    virtual bool GuardsAlive() const;
    // True when this tween (or a tween nested in it) animates `object`.
    virtual bool Animates(const Object* object) const;
    virtual bool IsTimeline() const { return false; }
    // Value tweens: the end value is an offset from the start value.
    virtual void SetRelative(bool relative) { (void)relative; }
    // Value tweens: play from the end value to the current one, showing the from value now.
    virtual void StartFrom(bool relative) { (void)relative; }

    // Length of one cycle; timelines compute theirs from their contents.
    virtual double CycleDuration() const { return duration; }
    // Loop count in effect: forever only at the top level and with a cycle that takes time.
    int EffectiveLoops() const;
    // Delay plus every cycle; infinite for endless loops.
    double FullDuration() const;

    // Moves the play head to `newPosition`, applying values and firing callbacks on the way.
    void Goto(double newPosition);
    // Jumps to the end (of the current cycle for endless loops) and fires OnComplete.
    void Finish();
    // Ends without callbacks.
    void EndQuietly();
    // Ends the tween, first jumping to the end with `complete`; OnKill runs unless it ended
    // quietly.
    void Kill(bool complete);

protected:
    // Reads the start values; called once when the delay is over.
    virtual void Begin() = 0;
    // Shows the tween at eased progress `progress` (0 to 1, beyond for overshooting eases) of
    // cycle `cycle` (0 for the first).
    virtual void Apply(int cycle, double progress) = 0;

    // Runs a callback unless the tween has ended; false when the tween ended (in it or before).
    bool Fire(const std::function<void()>& callback);

private:
    void ApplyCycle(int cycle, double t);
    bool EnsureStarted();
};

} // namespace engine
