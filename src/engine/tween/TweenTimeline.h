#pragma once
// A handle to a tween timeline: tweens and callbacks on one timeline, played, looped, paused and
// killed as one tween. Build it before it starts (in the frame it was made):
//
//   TweenTimeline s = tweens.NewTimeline();
//   s.Append(tweens.Scale(t, 1.2f, 0.1f)).Append(tweens.Scale(t, 1.0f, 0.1f)).AppendInterval(0.5f);
//   s.SetLoops(-1);
//
// A tween added to a timeline is driven by it: its own time mode and endless loops do not apply,
// and it is controlled through the timeline.

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class TimelineCore;

class TweenTimeline : public Tween {
public:
    TweenTimeline() = default;

    // At the end of everything added so far.
    TweenTimeline& Append(const Tween& tween);
    // At the start time of the last thing added.
    TweenTimeline& Join(const Tween& tween);
    // At `seconds` from the start of the timeline.
    TweenTimeline& Insert(float seconds, const Tween& tween);
    TweenTimeline& AppendInterval(float seconds);
    TweenTimeline& AppendCallback(std::function<void()> callback);
    TweenTimeline& InsertCallback(float seconds, std::function<void()> callback);

private:
    friend class TweenSystem;
    using Tween::Tween;
    // The timeline while it may still be built; logs why not otherwise.
    TimelineCore* Building(const char* action) const;
    // The tween to add, or null (with a warning) when it cannot join this timeline.
    TweenCore* Addable(const Tween& tween, const char* action) const;
};

} // namespace engine
