/*
 * Turns each co_await inside a sequence into a WaitState on its SequenceRun, which the scheduler
 * reads to decide when to resume. The awaiters fill in a kind with its deadline, predicate, handle
 * or operation and hand it to SetWait. Awaiting another sequence takes a different path and starts
 * a child run through the scheduler. Clock and scheduler are looked up through World::Current() at
 * each call, so a current world must exist.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Assert.h"
#include "engine/core/SequenceRun.h"
#include "engine/core/World.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        // The source gives up the coroutine, or both destructors would destroy the same frame.
        o._handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (_handle) _handle.destroy();
}

bool ChildAwaiter::await_ready() {
    // An empty sequence counts as ended, so the parent goes on without suspending.
    return !child.Valid();
}

bool ChildAwaiter::await_suspend(Sequence::Handle h) {
    SequenceRun* parent = h.promise().run;
    ENGINE_ASSERT(parent, "a sequence awaited a child before it was started");
    childRun = World::Current().GetScheduler().StartChildSequence(*parent, std::move(child));
    // A stop asked for while the child started keeps the parent suspended even when the child has
    // already ended.
    return childRun != nullptr || parent->stopRequested;
}

namespace detail {

void SetWait(Sequence::Handle h, WaitState wait) {
    SequenceRun* run = h.promise().run;
    ENGINE_ASSERT(run, "waits work only inside a started Sequence");
    run->wait = std::move(wait);
    run->suspendFrame = World::Current().Times().frameCount;
    run->suspendPass = World::Current().GetScheduler().SequencePass();
}

int CurrentFrame() {
    return World::Current().Times().frameCount;
}
double CurrentScaledTime() {
    return World::Current().Times().time;
}
double CurrentRealTime() {
    return World::Current().Times().nowReal;
}
bool IsSequenceRunning(uint64_t id) {
    return World::Current().GetScheduler().IsSequenceRunning(id);
}

} // namespace detail

namespace Wait {

void NextFrame::await_suspend(Sequence::Handle h) const {
    WaitState w;
    w.kind = WaitState::Kind::NextFrame;
    detail::SetWait(h, std::move(w));
}

void Frames::await_suspend(Sequence::Handle h) const {
    WaitState w;
    w.kind = WaitState::Kind::Frames;
    // Awaited in frame 10, Frames(3) waits until frame 13; counts of 0 or less never suspend.
    w.untilFrame = detail::CurrentFrame() + count;
    detail::SetWait(h, std::move(w));
}

void Seconds::await_suspend(Sequence::Handle h) const {
    WaitState w;
    w.kind = WaitState::Kind::Seconds;
    // The deadline is fixed here on the scaled clock: 0.5 seconds awaited at 12.0 gives 12.5.
    w.until = detail::CurrentScaledTime() + seconds;
    detail::SetWait(h, std::move(w));
}

void RealSeconds::await_suspend(Sequence::Handle h) const {
    WaitState w;
    w.kind = WaitState::Kind::RealSeconds;
    w.until = detail::CurrentRealTime() + seconds;
    detail::SetWait(h, std::move(w));
}

void PhysicsStep::await_suspend(Sequence::Handle h) const {
    WaitState w;
    w.kind = WaitState::Kind::PhysicsStep;
    detail::SetWait(h, std::move(w));
}

void EndOfFrame::await_suspend(Sequence::Handle h) const {
    WaitState w;
    w.kind = WaitState::Kind::EndOfFrame;
    detail::SetWait(h, std::move(w));
}

void Until::await_suspend(Sequence::Handle h) const {
    WaitState w;
    w.kind = WaitState::Kind::Until;
    // Copied, not moved, as the wait object may serve other sequences too.
    w.predicate = predicate;
    detail::SetWait(h, std::move(w));
}

void While::await_suspend(Sequence::Handle h) const {
    WaitState w;
    w.kind = WaitState::Kind::While;
    w.predicate = predicate;
    detail::SetWait(h, std::move(w));
}

void For::await_suspend(Sequence::Handle h) const {
    WaitState w;
    w.kind = WaitState::Kind::Handle;
    w.handleId = handle.id;
    detail::SetWait(h, std::move(w));
}

void Async::await_suspend(Sequence::Handle h) const {
    WaitState w;
    w.kind = WaitState::Kind::Async;
    // The shared pointer keeps the operation alive while the sequence waits.
    w.operation = operation;
    detail::SetWait(h, std::move(w));
}

} // namespace Wait

} // namespace engine
