/*
 * Moves one tween's play head: Goto turns a position into a cycle and a progress, starts the tween
 * once its delay is over, applies the value and then fires callbacks. A callback may kill the
 * tween or destroy what it depends on, so Fire checks before the call and reports afterwards
 * whether to go on. Ending only sets a flag here; the memory stays until the pool releases it.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
bool Alive(const Ref<Object>& ref) {
    Object* o = ref.Get();
    return o && !o->IsDestroying();
}
} // namespace

bool TweenCore::GuardsAlive() const {
    if (hasTarget && !Alive(target)) return false;
    for (const Ref<Object>& link : links)
        if (!Alive(link)) return false;
    return true;
}

bool TweenCore::Animates(const Object* object) const {
    return hasTarget && object && target.Get() == object;
}

int TweenCore::EffectiveLoops() const {
    // A cycle without length plays once even when set to loop forever, and a nested endless tween
    // plays once so that its length stays finite.
    if (CycleDuration() <= 0.0) return 1;
    if (loops < 0) return parent ? 1 : -1;
    return loops == 0 ? 1 : loops;
}

double TweenCore::FullDuration() const {
    int n = EffectiveLoops();
    if (n < 0) return std::numeric_limits<double>::infinity();
    return delay + CycleDuration() * n;
}

bool TweenCore::Fire(const std::function<void()>& callback) {
    if (killed) return false;
    if (!GuardsAlive()) {
        EndQuietly();
        return false;
    }
    if (callback) callback();
    return !killed;
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete) Finish();
    if (killed) return; // a callback killed it, or its target is gone
    // Set before onKill runs, so a Kill made from that callback returns at once and onKill cannot
    // run twice.
    killed = true;
    if (onKill && GuardsAlive()) onKill();
}

void TweenCore::EndQuietly() {
    killed = true;
}

bool TweenCore::EnsureStarted() {
    if (started) return true;
    if (!GuardsAlive()) {
        EndQuietly();
        return false;
    }
    started = true;
    Begin();
    return Fire(onStart);
}

void TweenCore::ApplyCycle(int cycle, double t) {
    bool backwards = loopType == LoopType::Yoyo && cycle % 2 == 1;
    // Mirrored before easing, so a backwards cycle retraces the same curve: t 0.25 in cycle 1 is
    // eased as 0.75.
    double raw = backwards ? 1.0 - t : t;
    // Linear progress stays in double, so a timeline's nested tweens land on exact times.
    Apply(cycle, ease == Ease::Linear ? raw : static_cast<double>(Evaluate(ease, static_cast<float>(raw))));
}

void TweenCore::Goto(double newPosition) {
    if (killed) return;
    if (!GuardsAlive()) {
        EndQuietly();
        return;
    }
    position = newPosition;
    if (newPosition < delay) {
        // Back inside the delay: only a timeline playing backwards gets here after the start.
        if (started) {
            completed = false;
            ApplyCycle(0, 0.0);
            Fire(onUpdate);
        }
        return;
    }
    if (!EnsureStarted()) return;

    double active = newPosition - delay;
    double cycleLength = CycleDuration();
    int count = EffectiveLoops();
    bool done = false;
    int cycle = 0;
    double t = 1.0;
    if (cycleLength <= 0.0) {
        done = true;
    } else if (count > 0 && active >= cycleLength * count) {
        done = true;
        cycle = count - 1;
    } else {
        // With a delay of 0.5, cycles of 2 and three loops, position 5 gives active 4.5, cycle 2
        // and t 0.25; from position 6.5 on, the branch above holds cycle 2 at t 1.
        double whole = std::floor(active / cycleLength);
        cycle = static_cast<int>(whole);
        t = (active - whole * cycleLength) / cycleLength;
    }
    if (killed) return;
    ApplyCycle(cycle, t);
    if (!Fire(onUpdate)) return;
    // The flag keeps onComplete from firing again while the head stays at the end; moving back
    // before the end clears it, so the next arrival fires once more.
    if (done && !completed) {
        completed = true;
        Fire(onComplete);
    } else if (!done) {
        completed = false;
    }
}

void TweenCore::Finish() {
    if (killed) return;
    if (EffectiveLoops() > 0) {
        Goto(FullDuration());
        return;
    }
    // Endless loops end with the cycle they are in.
    if (!EnsureStarted()) return;
    double cycleLength = CycleDuration();
    double active = std::max(0.0, position - delay);
    int cycle = static_cast<int>(std::floor(active / cycleLength));
    // With a delay of 0.3, cycles of 2 and position 5.3, the tween is in cycle 2 and jumps to 6.3.
    position = delay + cycleLength * (cycle + 1);
    ApplyCycle(cycle, 1.0);
    if (!Fire(onUpdate)) return;
    completed = true;
    Fire(onComplete);
}

} // namespace engine
