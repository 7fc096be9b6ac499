/*
 * Runs coroutine sequences and delayed method calls on behalf of components. A started sequence
 * runs at once up to its first wait; later ResumeSequences resumes the runs whose wait is over in
 * the given phase, and a child that finishes lets its waiting parent go on. An ended run loses its
 * coroutine frame straight away, but its record stays listed until no pass is walking the list.
 * Delayed calls have their own list, which RunDelayedCalls fires and then sweeps. Both kinds are
 * counted on the owning component, so one with none is passed over without a search.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SequenceRun.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

// A method call waiting for its time. Cancelling only marks it; the entry leaves the list at the
// end of RunDelayedCalls, so a called method may cancel calls while that loop runs.
struct Scheduler::DelayedCall {
    Ref<Component> owner;
    // Compared by address and not dereferenced; the component itself is reached through `owner`,
    // which can tell that it is gone.
    const Component* key = nullptr;
    std::string method;
    // The method found by name when the call was asked for; found again only if the registry has
    // changed since.
    const MethodInfo* resolved = nullptr;
    void* self = nullptr;
    uint64_t registryRevision = 0;
    double due = 0.0;
    // Seconds between calls; zero or less means the call runs once.
    float repeat = 0.0f;
    int addedFrame = 0;
    bool cancelled = false;
};

namespace {
void LogFailure(const SequenceRun& run, std::exception_ptr failure) {
    std::string where = "a sequence";
    if (Component* c = run.owner.Get())
        where = "a sequence of " + c->TypeName() + " on '" + c->GetTransform().Path() + "'";
    // Rethrowing is how an exception_ptr gives up its type. Something thrown that is not a
    // std::exception has no message to log.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Log::Error(where, " failed: ", e.what());
    } catch (...) {
        Log::Error(where, " failed");
    }
}
} // namespace

Scheduler::Scheduler(const TimeState& time) : _time(time) {}

Scheduler::~Scheduler() {
    EndAll();
}

// ---------------------------------------------------------------- sequences

SequenceRun& Scheduler::AddRun(Sequence sequence, const Ref<Component>& owner, const Component* ownerKey) {
    auto run = std::make_unique<SequenceRun>();
    run->id = ++_nextSequenceId;
    // From here the frame belongs to the run and is destroyed by FinishRun, DestroyRun or EndAll.
    run->handle = sequence.Release();
    run->owner = owner;
    run->ownerKey = ownerKey;
    if (Component* c = run->owner.Get()) ++c->_liveRuns;
    run->handle.promise().run = run.get();
    SequenceRun& raw = *run;
    // The list holds runs by pointer, so this address stays valid when _runs grows.
    _runById[raw.id] = &raw;
    _runs.push_back(std::move(run));
    return raw;
}

SequenceHandle Scheduler::StartSequence(Component& owner, Sequence sequence) {
    if (!sequence.Valid()) return {};
    if (owner.IsDestroying() || !owner.Owner().ActiveInHierarchy()) {
        Log::Error("StartSequence: ", owner.TypeName(), " on '", owner.GetTransform().Path(),
                   "' cannot start a sequence while its object is inactive");
        return {};
    }
    SequenceRun& run = AddRun(std::move(sequence), Ref<Component>(&owner), &owner);
    // Taken before the first resume, which may already end the run; the handle then simply names a
    // sequence that is no longer running.
    SequenceHandle handle{run.id};
    ResumeRun(run);
    return handle;
}

SequenceRun* Scheduler::StartChildSequence(SequenceRun& parent, Sequence child) {
    if (!child.Valid()) return nullptr;
    SequenceRun& run = AddRun(std::move(child), parent.owner, parent.ownerKey);
    run.parent = &parent;
    parent.child = &run;
    WaitState w;
    w.kind = WaitState::Kind::Child;
    parent.wait = w;
    // A child that ends without waiting leaves the parent nothing to wait for, so the parent's
    // wait is cleared and null tells the caller.
    if (!ResumeRun(run)) {
        parent.child = nullptr;
        parent.wait = {};
        return nullptr;
    }
    return &run;
}

// Resumes until the next wait; returns false when the run has ended (finished, failed or stopped).
bool Scheduler::ResumeRun(SequenceRun& run) {
    if (run.finished) return false;
    run.executing = true;
    // Cleared before resuming, because the next wait is set while the coroutine runs.
    run.wait = {};
    {
        HookScope scope(run.owner.Get());
        run.handle.resume();
    }
    run.executing = false;
    // Checked before a requested stop, so the failure is logged either way. FinishRun then lets a
    // waiting parent go on, just as after a normal end.
    if (auto failure = run.handle.promise().failure) {
        run.handle.promise().failure = nullptr;
        LogFailure(run, failure);
        FinishRun(run);
        return false;
    }
    // DestroyRun left this request because the frame was on the stack. With `executing` now false,
    // the same call goes through.
    if (run.stopRequested) {
        DestroyRun(&run);
        return false;
    }
    if (run.handle.done()) {
        FinishRun(run);
        return false;
    }
    return true;
}

// Callers check `finished` first, so the owner's count drops once for each rise in AddRun.
void Scheduler::Ended(SequenceRun& run) {
    run.finished = true;
    if (Component* c = run.owner.Get()) --c->_liveRuns;
}

void Scheduler::FinishRun(SequenceRun& run) {
    if (run.finished) return;
    // Marked before the frame is destroyed: destructors of its locals may call back into the
    // scheduler, and must find the run already ended.
    Ended(run);
    if (run.handle) {
        run.handle.destroy();
        run.handle = {};
    }
    _runById.erase(run.id);
    SequenceRun* parent = run.parent;
    run.parent = nullptr;
    if (parent && parent->child == &run) {
        parent->child = nullptr;
        // The parent goes on at once, unless it is still inside the call that started this child.
        if (!parent->finished && !parent->executing && parent->wait.kind == WaitState::Kind::Child)
            ResumeRun(*parent);
    }
}

// Ends a run early, children first. Unlike FinishRun it does not resume the parent.
void Scheduler::DestroyRun(SequenceRun* run) {
    if (!run || run->finished) return;
    if (run->executing) {
        // Never destroy a coroutine frame that is on the stack; it stops at its next wait.
        run->stopRequested = true;
        return;
    }
    if (run->child) DestroyRun(run->child);
    Ended(*run);
    if (run->handle) {
        run->handle.destroy();
        run->handle = {};
    }
    _runById.erase(run->id);
    if (run->parent && run->parent->child == run) run->parent->child = nullptr;
    run->parent = nullptr;
}

// Unknown and already ended ids are ignored. If A waits for B and B waits for C, stopping C climbs
// to A, and DestroyRun then ends C, B and A.
void Scheduler::StopSequence(uint64_t id) {
    auto it = _runById.find(id);
    if (it == _runById.end()) return;
    SequenceRun* run = it->second;
    // Stopping a child stops the sequence that waits for it too.
    while (run->parent)
        run = run->parent;
    DestroyRun(run);
}

void Scheduler::StopSequencesOf(const Component& owner) {
    if (owner._liveRuns == 0) return;
    // Children share their parent's owner key and go down with it, so starting from the topmost
    // runs is enough.
    for (auto& run : _runs)
        if (!run->finished && run->ownerKey == &owner && !run->parent) DestroyRun(run.get());
}

bool Scheduler::IsSequenceRunning(uint64_t id) const {
    auto it = _runById.find(id);
    return it != _runById.end() && !it->second->finished;
}

int Scheduler::RunningSequenceCount() const {
    // Counts by id, since _runs may still hold ended records. Children count as well.
    return static_cast<int>(_runById.size());
}

// Ends the runs without resuming parents; delayed calls are left alone.
void Scheduler::EndAll() {
    for (auto& run : _runs)
        if (!run->finished && run->handle) {
            run->handle.destroy();
            Ended(*run);
        }
    // A pass still walking its list frees the ended runs when it is done.
    if (_passDepth == 0) _runs.clear();
    _runById.clear();
}

void Scheduler::ResumeSequences(WaitState::Kind phase) {
    uint64_t pass = ++_pass;
    // Runs are freed only once no pass is walking them, so a pass walks its list without looking
    // each one up again.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    std::vector<SequenceRun*> runs;
    {
        Depth depth(_passDepth);
        runs.swap(_resumeRuns); // a nested pass, should there be one, starts a list of its own
        runs.clear();
        // Listed before anything is resumed: a sequence started during the pass is added to _runs,
        // which may move its storage, and has to wait for a later pass.
        for (auto& run : _runs)
            if (!run->finished) runs.push_back(run.get());
        ResumeListed(runs, phase, pass);
        _resumeRuns.swap(runs);
    }
    // Only the outermost pass frees records. One still executing is kept, because ResumeRun reads
    // it after the coroutine returns.
    if (_passDepth == 0)
        std::erase_if(_runs,
                      [](const std::unique_ptr<SequenceRun>& r) { return r->finished && !r->executing; });
}

void Scheduler::ResumeListed(const std::vector<SequenceRun*>& runs, WaitState::Kind phase, uint64_t pass) {
    for (SequenceRun* listed : runs) {
        SequenceRun& run = *listed;
        // The pass number keeps a run from being resumed twice by one pass: with suspendPass 7 it
        // is skipped in pass 7 and looked at again in pass 8.
        if (run.finished || run.executing || run.suspendPass >= pass) continue;
        if (!run.owner) {
            DestroyRun(&run);
            continue;
        }
        const WaitState& w = run.wait;
        bool ready = false;
        if (phase == WaitState::Kind::PhysicsStep) {
            ready = w.kind == WaitState::Kind::PhysicsStep;
        } else if (phase == WaitState::Kind::EndOfFrame) {
            ready = w.kind == WaitState::Kind::EndOfFrame;
        } else if (_time.frameCount > run.suspendFrame) {
            // Reached only in a later frame than the suspension: suspended in frame 10, a run is
            // first tested in frame 11, even if its time was already up.
            switch (w.kind) {
            case WaitState::Kind::NextFrame:
                ready = true;
                break;
            case WaitState::Kind::Frames:
                ready = _time.frameCount >= w.untilFrame;
                break;
            case WaitState::Kind::Seconds:
                // The small margin keeps rounding from costing a frame: at 0.9999999995 a wait
                // until 1.0 counts as over.
                ready = _time.time + 1e-9 >= w.until;
                break;
            case WaitState::Kind::RealSeconds:
                ready = _time.nowReal + 1e-9 >= w.until;
                break;
            case WaitState::Kind::Until:
            case WaitState::Kind::While: {
                bool value = false;
                try {
                    value = w.predicate();
                } catch (const std::exception& e) {
                    Log::Error("a sequence's wait condition failed: ", e.what());
                    DestroyRun(&run);
                    continue;
                }
                ready = w.kind == WaitState::Kind::Until ? value : !value;
                break;
            }
            case WaitState::Kind::Handle:
                // An id no longer listed counts as ended, so waiting for a finished sequence does
                // not hang.
                ready = !IsSequenceRunning(w.handleId);
                break;
            case WaitState::Kind::Async:
                ready = !w.operation || w.operation->IsDone();
                break;
            // A run waiting for a child is not polled; FinishRun of that child resumes it.
            default:
                break;
            }
        }
        if (ready) ResumeRun(run);
    }
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::AddDelayedCall(Component& owner, const std::string& method, float delay, float repeatRate) {
    // Looked up now rather than when due, so a wrong name is reported where the call is asked for.
    void* self = owner.Type() ? owner.Type()->fromComponent(&owner) : nullptr;
    const MethodInfo* resolved = owner.Type() ? owner.Type()->FindMethod(method, self) : nullptr;
    if (!resolved) {
        Log::Error("Invoke: ", owner.TypeName(), " has no registered method named '", method, "'");
        return;
    }
    auto call = std::make_unique<DelayedCall>();
    call->owner = Ref<Component>(&owner);
    call->key = &owner;
    call->method = method;
    call->resolved = resolved;
    call->self = self;
    call->registryRevision = Registry::Instance().Revision();
    // A negative delay counts as zero: at time 5.0, a delay of 0.5 is due at 5.5 and one of -1 at
    // 5.0.
    call->due = _time.time + std::max(0.0f, delay);
    call->repeat = repeatRate;
    call->addedFrame = _time.frameCount;
    ++owner._dueCalls;
    _delayed.push_back(std::move(call));
}

void Scheduler::Cancel(DelayedCall& call) {
    // Without this check a second cancel would lower the owner's count twice.
    if (call.cancelled) return;
    call.cancelled = true;
    if (Component* c = call.owner.Get()) --c->_dueCalls;
}

// A null method cancels all calls of the owner.
void Scheduler::CancelDelayedCalls(const Component& owner, const std::string* method) {
    if (owner._dueCalls == 0) return;
    for (auto& d : _delayed)
        if (d->key == &owner && (!method || d->method == *method)) Cancel(*d);
}

bool Scheduler::HasDelayedCall(const Component& owner, const std::string& method) const {
    if (owner._dueCalls == 0) return false;
    for (auto& d : _delayed)
        if (!d->cancelled && d->key == &owner && d->method == method && d->owner) return true;
    return false;
}

void Scheduler::RunDelayedCalls() {
    // Fixed up front, so calls added by the methods run below wait for the next round.
    size_t count = _delayed.size();
    for (size_t i = 0; i < count; ++i) {
        // The entry's own address is kept because a called method may add calls and move the
        // list's storage.
        DelayedCall* d = _delayed[i].get();
        if (d->cancelled) continue;
        Component* c = d->owner.Get();
        if (!c) {
            // Marked directly, as there is no owner left whose count could drop.
            d->cancelled = true;
            continue;
        }
        // A call added in frame 10 runs in frame 11 at the earliest, even with no delay.
        if (d->addedFrame >= _time.frameCount || _time.time + 1e-9 < d->due) continue;
        // Stepping from the due time avoids drift: due at 2.0 with repeat 0.5 but run at 2.1, it
        // is next due at 2.5. This is settled before the call, so a method that runs once no
        // longer finds itself pending and a repeating one can cancel itself.
        if (d->repeat > 0.0f)
            d->due += d->repeat;
        else
            Cancel(*d);
        // A changed registry may have replaced the method info, so the kept pointers are looked up
        // again before use.
        if (d->registryRevision != Registry::Instance().Revision()) {
            d->self = c->Type()->fromComponent(c);
            d->resolved = c->Type()->FindMethod(d->method, d->self);
            d->registryRevision = Registry::Instance().Revision();
        }
        // Null when the new look-up no longer finds the method; the call is then skipped.
        if (const MethodInfo* m = d->resolved)
            GuardedCall(*c, d->method.c_str(), [&] { m->call(d->self, nullptr); });
    }
    // Erased after the loop, so the indexes above stay valid.
    std::erase_if(_delayed, [](const std::unique_ptr<DelayedCall>& d) { return d->cancelled; });
}

} // namespace engine
