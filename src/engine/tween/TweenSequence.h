#pragma once
// A handle to a tween sequence: tweens and callbacks on one timeline, played, looped, paused and
// killed as one tween. Build it before it starts (in the frame it was made):
//
//   TweenSequence s = tweens.NewSequence();
//   s.Append(tweens.Scale(t, 1.2f, 0.1f)).Append(tweens.Scale(t, 1.0f, 0.1f)).AppendInterval(0.5f);
//   s.SetLoops(-1);
//
// A tween added to a sequence is driven by it: its own time mode and endless loops do not apply,
// and it is controlled through the sequence.

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class SequenceCore;

class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    // At the end of everything added so far.
    TweenSequence& Append(const Tween& tween);
    // At the start time of the last thing added.
    TweenSequence& Join(const Tween& tween);
    // At `seconds` from the start of the sequence.
    TweenSequence& Insert(float seconds, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    friend class TweenSystem;
    using Tween::Tween;
    // The sequence while it may still be built; logs why not otherwise.
    SequenceCore* Building(const char* action) const;
    // The tween to add, or null (with a warning) when it cannot join this sequence.
    TweenCore* Addable(const Tween& tween, const char* action) const;
};

} // namespace engine
