#include "engine/tween/TimelineCore.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// A play head before every entry, so entries at time 0 count as passed on the first move.
constexpr double BeforeStart = -std::numeric_limits<double>::infinity();
} // namespace

bool TimelineCore::GuardsAlive() const {
    if (!TweenCore::GuardsAlive()) return false;
    for (const Entry& e : _entries)
        if (e.tween && !e.tween->GuardsAlive()) return false;
    return true;
}

bool TimelineCore::Animates(const Object* object) const {
    if (TweenCore::Animates(object)) return true;
    for (const Entry& e : _entries)
        if (e.tween && e.tween->Animates(object)) return true;
    return false;
}

double TimelineCore::CycleDuration() const {
    double end = _intervalEnd;
    for (const Entry& e : _entries)
        end = std::max(end, e.at + (e.tween ? e.tween->FullDuration() : 0.0));
    return end;
}

std::vector<TweenCore*> TimelineCore::Children() const {
    std::vector<TweenCore*> out;
    for (const Entry& e : _entries)
        if (e.tween) out.push_back(e.tween);
    return out;
}

void TimelineCore::Insert(double at, TweenCore& child) {
    at = std::max(0.0, at);
    child.parent = this;
    _entries.push_back({at, &child, {}});
    _lastStart = at;
}

void TimelineCore::AppendInterval(double seconds) {
    double end = CycleDuration();
    _lastStart = end;
    _intervalEnd = end + std::max(0.0, seconds);
}

void TimelineCore::InsertCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    _entries.push_back({at, nullptr, std::move(callback)});
    _lastStart = at;
}

void TimelineCore::Begin() {
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const Entry& a, const Entry& b) { return a.at < b.at; });
    _lastCycle = -1;
}

void TimelineCore::Apply(int cycle, double progress) {
    double length = CycleDuration();
    double local = progress * length;
    if (_lastCycle < 0) {
        _lastCycle = cycle;
        Move(BeforeStart, local, true);
        return;
    }
    if (cycle != _lastCycle && loopType != LoopType::Yoyo) {
        // A new cycle from the start: finish the old one, rewind every nested tween (latest
        // first, so the earliest values win), then play forwards from the start again.
        Move(_head, length, true);
        if (killed) return;
        Move(length, 0.0, false);
        if (killed) return;
        _head = BeforeStart;
    }
    _lastCycle = cycle;
    Move(_head, local, true);
}

void TimelineCore::Move(double from, double to, bool callbacks) {
    _head = to;
    bool forward = to >= from;
    auto visit = [&](Entry& e) {
        if (e.tween) return MoveChild(*e.tween, e.at, to, forward);
        bool passed = forward ? (e.at > from && e.at <= to) : (e.at >= to && e.at < from);
        if (!callbacks || !passed) return true;
        return Fire(e.callback);
    };
    // Entries are visited in time order going forwards and in reverse going backwards, so the
    // value that belongs at the new time is the one written last.
    if (forward) {
        for (size_t i = 0; i < _entries.size(); ++i)
            if (!visit(_entries[i])) return;
    } else {
        for (size_t i = _entries.size(); i-- > 0;)
            if (!visit(_entries[i])) return;
    }
}

bool TimelineCore::MoveChild(TweenCore& child, double at, double to, bool forward) {
    if (!child.started && (!forward || to < at)) return true; // not reached yet
    double local = std::clamp(to - at, 0.0, child.FullDuration());
    if (child.started && local == child.position) return true;
    child.Goto(local);
    if (child.killed) {
        // Only a nested tween whose target went away ends by itself; the timeline goes with it.
        EndQuietly();
        return false;
    }
    return !killed;
}

} // namespace engine
