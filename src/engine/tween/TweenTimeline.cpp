/*
 * Fills a timeline through its handle. A call that adds a tween asks Building whether the timeline
 * can still change, then Addable whether the tween may join, and only then moves it from the pool
 * to the TimelineCore; intervals and callbacks need just the first check. A refused call leaves
 * both sides as they were and still returns the handle, so a chain carries on with its next call.
 */
#include "engine/tween/TweenTimeline.h"

#include "engine/core/Log.h"
#include "engine/tween/TimelineCore.h"
#include "engine/tween/TweenPool.h"

namespace engine {

TimelineCore* TweenTimeline::Building(const char* action) const {
    TweenCore* core = Core();
    // A handle with no core, or one to a plain tween, gives null without a log; only a late call
    // warns.
    if (!core || !core->IsTimeline()) return nullptr;
    if (core->started || core->position > 0.0) {
        Log::Warning("TweenTimeline: ", action, " after the timeline started does nothing");
        return nullptr;
    }
    return static_cast<TimelineCore*>(core);
}

TweenCore* TweenTimeline::Addable(const Tween& tween, const char* action) const {
    TweenCore* child = tween.Core();
    if (!child) {
        Log::Warning("TweenTimeline: ", action, " of a tween that has ended does nothing");
        return nullptr;
    }
    if (tween._pool.lock() != _pool.lock()) {
        Log::Warning("TweenTimeline: ", action, " of a tween from another world does nothing");
        return nullptr;
    }
    if (child->parent || child->started || child->position > 0.0) {
        Log::Warning(
            "TweenTimeline: ", action,
            " of a tween that already plays (started or in a timeline) does nothing; add new tweens");
        return nullptr;
    }
    // A timeline inside itself would never end.
    for (const TweenCore* p = Core(); p; p = p->parent) {
        // Climbing from this timeline through its parents also catches a loop further up: with B
        // inside A, B.Append(A) meets A on the second step.
        if (p == child) {
            Log::Warning("TweenTimeline: ", action, " of a timeline into itself does nothing");
            return nullptr;
        }
    }
    return child;
}

TweenTimeline& TweenTimeline::Append(const Tween& tween) {
    TimelineCore* timeline = Building("Append");
    // Skipping Addable when Building fails keeps a refused call to one warning at most.
    TweenCore* child = timeline ? Addable(tween, "Append") : nullptr;
    if (child) {
        // Runs only after both checks, so a refused tween is not detached from the pool.
        Pool()->Detach(*child);
        timeline->Append(*child);
    }
    return *this;
}

TweenTimeline& TweenTimeline::Join(const Tween& tween) {
    TimelineCore* timeline = Building("Join");
    TweenCore* child = timeline ? Addable(tween, "Join") : nullptr;
    if (child) {
        Pool()->Detach(*child);
        timeline->Join(*child);
    }
    return *this;
}

TweenTimeline& TweenTimeline::Insert(float seconds, const Tween& tween) {
    TimelineCore* timeline = Building("Insert");
    TweenCore* child = timeline ? Addable(tween, "Insert") : nullptr;
    if (child) {
        Pool()->Detach(*child);
        timeline->Insert(seconds, *child);
    }
    return *this;
}

TweenTimeline& TweenTimeline::AppendInterval(float seconds) {
    if (TimelineCore* timeline = Building("AppendInterval")) timeline->AppendInterval(seconds);
    return *this;
}

TweenTimeline& TweenTimeline::AppendCallback(std::function<void()> callback) {
    if (TimelineCore* timeline = Building("AppendCallback")) timeline->AppendCallback(std::move(callback));
    return *this;
}

TweenTimeline& TweenTimeline::InsertCallback(float seconds, std::function<void()> callback) {
    if (TimelineCore* timeline = Building("InsertCallback"))
        timeline->InsertCallback(seconds, std::move(callback));
    return *this;
}

} // namespace engine
