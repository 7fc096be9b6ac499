/*
 * Makes tweens, steps them and ends them by target or all together. The factory methods store a
 * core in the shared pool and hand back a handle to it. OnTween moves the top-level tweens by the
 * frame time, kills those that completed and only then frees the killed ones, so pointers copied
 * for a loop stay valid while its callbacks run.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/TimelineCore.h"
#include "engine/tween/TweenPool.h"

#include <algorithm>

namespace engine {

TweenSystem::TweenSystem(World& world) : _world(world), _pool(std::make_shared<TweenPool>()) {}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(World& world) {
    TweenSystem* system = world.FindSystem<TweenSystem>();
    ENGINE_ASSERT(system, "the tween system is installed with the engine systems (InstallTweenSystem)");
    return *system;
}

TweenSystem& TweenSystem::Current() {
    return Of(World::Current());
}

Tween TweenSystem::Add(std::unique_ptr<TweenCore> tween, const Ref<Object>& target, float duration) {
    // A negative length becomes 0, and a tween of length 0 completes in the step that starts it.
    tween->duration = std::max(0.0f, duration);
    tween->target = target;
    tween->hasTarget = target.RawPtr() != nullptr;
    TweenCore& core = _pool->Add(std::move(tween));
    return Tween(_pool, core.slot, core.generation);
}

Tween TweenSystem::Float(Ref<Object> target, float from, float to, float duration,
                         std::function<void(float)> onValue) {
    // No object property holds the number, so getter and setter share this one: it reads as the
    // from value until a value is set, then as the latest one.
    auto value = std::make_shared<float>(from);
    return To<float>(
        target, [value] { return *value; },
        [value, onValue = std::move(onValue)](float v) {
            *value = v;
            if (onValue) onValue(v);
        },
        to, duration);
}

Tween TweenSystem::Move(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    // The lambdas hold a bare pointer, so the owner is given as the target: once it is destroyed,
    // Goto ends the tween instead of applying another value.
    return To<Vec3>(
        &t->Owner(), [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration);
}

Tween TweenSystem::LocalMove(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    return To<Vec3>(
        &t->Owner(), [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
        duration);
}

Tween TweenSystem::Rotate(Transform& transform, const Vec3& eulerEnd, float duration, RotateMode mode) {
    Transform* t = &transform;
    // As a quaternion, 360 degrees about an axis is the same orientation as 0. Other modes tween
    // the angles as three numbers, so an end of 360 stays distinct.
    if (mode == RotateMode::Shortest) return Rotate(transform, Quat::Euler(eulerEnd), duration);
    return To<Vec3>(
        &t->Owner(), [t] { return t->EulerAngles(); }, [t](Vec3 e) { t->SetEulerAngles(e); }, eulerEnd,
        duration);
}

Tween TweenSystem::Rotate(Transform& transform, const Quat& end, float duration) {
    Transform* t = &transform;
    return To<Quat>(
        &t->Owner(), [t] { return t->Rotation(); }, [t](Quat q) { t->SetRotation(q); }, end, duration);
}

Tween TweenSystem::LocalRotate(Transform& transform, const Vec3& eulerEnd, float duration, RotateMode mode) {
    Transform* t = &transform;
    if (mode == RotateMode::Shortest) return LocalRotate(transform, Quat::Euler(eulerEnd), duration);
    return To<Vec3>(
        &t->Owner(), [t] { return t->LocalEulerAngles(); }, [t](Vec3 e) { t->SetLocalEulerAngles(e); },
        eulerEnd, duration);
}

Tween TweenSystem::LocalRotate(Transform& transform, const Quat& end, float duration) {
    Transform* t = &transform;
    return To<Quat>(
        &t->Owner(), [t] { return t->LocalRotation(); }, [t](Quat q) { t->SetLocalRotation(q); }, end,
        duration);
}

Tween TweenSystem::Scale(Transform& transform, const Vec3& end, float duration) {
    Transform* t = &transform;
    return To<Vec3>(
        &t->Owner(), [t] { return t->LocalScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, end, duration);
}

Tween TweenSystem::Jump(Transform& transform, const Vec3& end, float power, int count, float duration) {
    Transform* t = &transform;
    return Add(std::make_unique<JumpTween>([t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); },
                                           end, power, count),
               &t->Owner(), duration);
}

TweenTimeline TweenSystem::NewTimeline() {
    // No target is set, and the cycle length comes from the contents rather than from a duration
    // given here.
    TweenCore& core = _pool->Add(std::make_unique<TimelineCore>());
    return TweenTimeline(_pool, core.slot, core.generation);
}

int TweenSystem::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    // A snapshot: callbacks may make or kill tweens; nothing is freed before the next step.
    std::vector<TweenCore*> tweens = _pool->Active();
    int count = 0;
    for (TweenCore* t : tweens) {
        // A callback earlier in this loop may have killed a tween or moved it into a timeline. A
        // timeline that animates the target through a nested tween is killed whole.
        if (t->killed || t->parent || !t->Animates(target)) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    // Tweens made by callbacks during the loop are not in this copy, so the loop neither kills nor
    // counts them.
    std::vector<TweenCore*> tweens = _pool->Active();
    int count = 0;
    for (TweenCore* t : tweens) {
        if (t->killed || t->parent) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    // Paused tweens and those waiting out their delay count too. No callback runs here, so the
    // list needs no copy.
    for (TweenCore* t : _pool->Active())
        if (!t->killed && t->Animates(target)) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    // Killed tweens stay listed until a step frees them, so they are left out; a timeline counts
    // as one, whatever it holds.
    int count = 0;
    for (TweenCore* t : _pool->Active())
        if (!t->killed) ++count;
    return count;
}

void TweenSystem::Reserve(int tweens, int timelines) {
    // Timelines and plain tweens live in the same slots, so one total covers both.
    _pool->Reserve(tweens + timelines);
}

void TweenSystem::OnTween() {
    const TimeState& time = _world.Times();
    // Tweens made during this step (in callbacks) start stepping next frame.
    std::vector<TweenCore*> tweens = _pool->Active();
    for (TweenCore* t : tweens) {
        if (t->killed || t->parent) continue;
        if (!t->GuardsAlive()) {
            t->EndQuietly();
            continue;
        }
        if (t->paused) continue;
        double step = t->unscaled ? time.unscaledDeltaTime : time.deltaTime;
        // A stopped clock (time scale 0) still starts new tweens, so their start values show.
        if (step <= 0.0 && t->started) continue;
        // Under a stopped clock a new tween gets its unchanged position: without a delay it
        // starts, with one it keeps waiting.
        t->Goto(t->position + step);
        // Goto has already fired onComplete; this Kill then runs onKill and marks the tween for
        // release.
        if (!t->killed && t->completed) t->Kill(false);
    }
    _pool->ReleaseKilled();
}

} // namespace engine
