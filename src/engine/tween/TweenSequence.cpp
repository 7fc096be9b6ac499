/*
 * Builds a sequence by handing new tweens, intervals and callbacks to the pooled core behind the
 * handle. Adding a tween first checks that the sequence may still change, then that the tween can
 * join, then takes it off the pool's top-level list and passes it on. A refused call changes
 * nothing and still returns the handle, so a chain of calls goes on.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenPool.h"

namespace engine {

SequenceCore* TweenSequence::Building(const char* action) const {
    TweenCore* core = Core();
    if (!core || !core->IsSequence()) return nullptr;
    // A sequence waiting out its delay has not started, but its position is already above 0, so it
    // can no longer be built.
    if (core->started || core->position > 0.0) {
        Log::Warning("TweenSequence: ", action, " after the sequence started does nothing");
        return nullptr;
    }
    return static_cast<SequenceCore*>(core);
}

TweenCore* TweenSequence::Addable(const Tween& tween, const char* action) const {
    TweenCore* child = tween.Core();
    if (!child) {
        Log::Warning("TweenSequence: ", action, " of a tween that has ended does nothing");
        return nullptr;
    }
    // Detach is called on this sequence's own pool, whose list does not hold a tween from another
    // one.
    if (tween._pool.lock() != _pool.lock()) {
        Log::Warning("TweenSequence: ", action, " of a tween from another world does nothing");
        return nullptr;
    }
    if (child->parent || child->started || child->position > 0.0) {
        Log::Warning(
            "TweenSequence: ", action,
            " of a tween that already plays (started or in a sequence) does nothing; add new tweens");
        return nullptr;
    }
    // A sequence inside itself would never end.
    for (const TweenCore* p = Core(); p; p = p->parent) {
        // Walking up from this sequence also catches longer loops: with B inside A, adding A to B
        // meets A as B's parent.
        if (p == child) {
            Log::Warning("TweenSequence: ", action, " of a sequence into itself does nothing");
            return nullptr;
        }
    }
    return child;
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
    SequenceCore* sequence = Building("Append");
    // Addable is skipped when the sequence cannot be built, so one call logs at most one warning.
    TweenCore* child = sequence ? Addable(tween, "Append") : nullptr;
    if (child) {
        // Once off the top-level list, the tween is no longer stepped by the tween system's own
        // loop; the pool still owns it.
        Pool()->Detach(*child);
        sequence->Append(*child);
    }
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    SequenceCore* sequence = Building("Join");
    TweenCore* child = sequence ? Addable(tween, "Join") : nullptr;
    if (child) {
        Pool()->Detach(*child);
        sequence->Join(*child);
    }
    return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const Tween& tween) {
    SequenceCore* sequence = Building("Insert");
    TweenCore* child = sequence ? Addable(tween, "Insert") : nullptr;
    if (child) {
        Pool()->Detach(*child);
        sequence->Insert(seconds, *child);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // An interval brings no tween along, so only the sequence itself needs checking.
    if (SequenceCore* sequence = Building("AppendInterval")) sequence->AppendInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* sequence = Building("AppendCallback")) sequence->AppendCallback(std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (SequenceCore* sequence = Building("InsertCallback"))
        sequence->InsertCallback(seconds, std::move(callback));
    return *this;
}

} // namespace engine
