#pragma once
// A timeline of tweens and callbacks played as one tween (engine-internal). The timeline moves
// its play head and places every nested tween at the matching time of its own timeline, so
// nested tweens never step by themselves.

#include "engine/tween/TweenCore.h"

#include <functional>
#include <vector>

namespace engine {

class TimelineCore final : public TweenCore {
public:
    TimelineCore() { ease = Ease::Linear; }

    bool IsTimeline() const override { return true; }
    // The timeline's own target and links, and those of every nested tween.
    bool GuardsAlive() const override;
    bool Animates(const Object* object) const override;
    // Up to the end of the last tween, callback or interval.
    double CycleDuration() const override;
    std::vector<TweenCore*> Children() const;

    // Building, before the timeline starts; the nested tween's options should already be set,
    // since its length fixes where later entries go.
    void Append(TweenCore& child) { Insert(CycleDuration(), child); }
    void Join(TweenCore& child) { Insert(_lastStart, child); }
    void Insert(double at, TweenCore& child);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback) {
        InsertCallback(CycleDuration(), std::move(callback));
    }
    void InsertCallback(double at, std::function<void()> callback);

protected:
    void Begin() override;
    void Apply(int cycle, double progress) override;

private:
    struct Entry {
        double at = 0.0;
        TweenCore* tween = nullptr;
        std::function<void()> callback;
    };
    // Moves the play head within one cycle; callbacks fire when the head passes their time.
    void Move(double from, double to, bool callbacks);
    bool MoveChild(TweenCore& child, double at, double to, bool forward);

    std::vector<Entry> _entries;
    double _intervalEnd = 0.0;
    double _lastStart = 0.0;
    int _lastCycle = -1;
    double _head = 0.0;
};

} // namespace engine
