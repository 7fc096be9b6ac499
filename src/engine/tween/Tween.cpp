/*
 * Turns calls on a copyable handle into reads and writes on the pooled tween it names. Queries,
 * settings and control calls look the tween up anew through the weak pool reference, slot and
 * generation, so an ended tween gives null and the call falls through. Settings reach nested
 * tweens too, while control calls turn them away.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPool.h"

#include <algorithm>

namespace engine {

TweenCore* Tween::Core() const {
    std::shared_ptr<TweenPool> pool = _pool.lock();
    return pool ? pool->Find(_slot, _generation) : nullptr;
}

TweenCore* Tween::TopLevelCore(const char* action) const {
    TweenCore* core = Core();
    if (core && core->parent) {
        Log::Warning("Tween: ", action,
                     " on a tween inside a timeline does nothing; control the timeline instead");
        return nullptr;
    }
    return core;
}

bool Tween::IsActive() const {
    return Core() != nullptr;
}

bool Tween::IsPlaying() const {
    TweenCore* core = Core();
    if (!core) return false;
    // Pause marks only the top-level tween, so a nested tween finds out that it is halted by
    // walking up its parents.
    for (const TweenCore* t = core; t; t = t->parent)
        if (t->paused) return false;
    return true;
}

float Tween::Duration() const {
    TweenCore* core = Core();
    if (!core) return 0.0f;
    // A delay of 0.5 and three cycles of 1 second give 3.5; endless loops have an infinite length
    // and read -1 instead.
    return core->EffectiveLoops() < 0 ? -1.0f : static_cast<float>(core->FullDuration());
}

float Tween::Elapsed() const {
    TweenCore* core = Core();
    return core ? static_cast<float>(core->position) : 0.0f;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* core = Core()) core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = Core()) core->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenCore* core = Core()) {
        // A negative count becomes -1; a stored 0 is later played as one cycle by EffectiveLoops.
        core->loops = count < 0 ? -1 : count;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (TweenCore* core = Core()) core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* core = Core()) core->SetRelative(relative);
    return *this;
}

Tween& Tween::From(bool relative) {
    if (TweenCore* core = Core()) core->StartFrom(relative);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (TweenCore* core = Core()) {
        core->target = Ref<Object>(target);
        // Kept apart from the reference, so a destroyed target ends the tween while a tween that
        // never had one plays on.
        core->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::EndWith(Object* object) {
    // A null link would count as a destroyed object and end the tween, so null is dropped.
    if (TweenCore* core = Core(); core && object) core->links.emplace_back(object);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenCore* core = Core()) core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // Callbacks run by Kill may destroy the tween system; this reference keeps the pool, and the
    // tween in it, alive until the call returns.
    std::shared_ptr<TweenPool> keep = Pool();
    if (TweenCore* core = TopLevelCore("Kill")) core->Kill(complete);
}

void Tween::Complete() {
    std::shared_ptr<TweenPool> keep = Pool();
    if (TweenCore* core = TopLevelCore("Complete")) core->Kill(true);
}

void Tween::Pause() {
    if (TweenCore* core = TopLevelCore("Pause")) core->paused = true;
}

void Tween::Play() {
    if (TweenCore* core = TopLevelCore("Play")) core->paused = false;
}

} // namespace engine
