// The sequence scheduler of World.

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SequenceRun.h"
#include "engine/core/World.h"

#include <exception>

namespace engine {

namespace {
// The owner may have been freed by the time the failure surfaces, in which case the text stays at
// "a sequence". An exception_ptr can't be read directly, so it is rethrown here to reach what();
// anything not derived from std::exception is logged without a message.
void LogFailure(const SequenceRun& run, std::exception_ptr failure) {
    std::string where = "a sequence";
    if (Component* c = run.owner.Get())
        where = "a sequence of " + c->TypeName() + " on '" + c->GetTransform().Path() + "'";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Log::Error(where, " failed: ", e.what());
    } catch (...) {
        Log::Error(where, " failed");
    }
}
} // namespace

// Runs the sequence up to its first wait before returning, so the returned handle may already
// belong to an ended run. The handle holds just the id, which stays harmless to query after that.
// An invalid sequence or an inactive owner gives an empty handle.
SequenceHandle World::StartSequence(Component& owner, Sequence sequence) {
    if (!sequence.Valid()) return {};
    if (owner.IsDestroying() || !owner.Owner().ActiveInHierarchy()) {
        Log::Error("StartSequence: ", owner.TypeName(), " on '", owner.GetTransform().Path(),
                   "' cannot start a sequence while its object is inactive");
        return {};
    }
    auto run = std::make_unique<SequenceRun>();
    run->id = ++_nextSequenceId;
    run->handle = sequence.Release();
    run->owner = Ref<Component>(&owner);
    run->ownerKey = &owner;
    // Must be set before the first resume. The pointer stays good while _runs grows, because the
    // vector moves the unique_ptrs and not the runs.
    run->handle.promise().run = run.get();
    SequenceRun* raw = run.get();
    _runById[raw->id] = raw;
    _runs.push_back(std::move(run));
    SequenceHandle handle{raw->id};
    ResumeRun(*raw);
    return handle;
}

// Returns nullptr when the child ended without suspending, so the parent has nothing to wait for.
// The child takes over the owner and ownerKey of its parent.
SequenceRun* World::StartChildSequence(SequenceRun& parent, Sequence child) {
    if (!child.Valid()) return nullptr;
    auto run = std::make_unique<SequenceRun>();
    run->id = ++_nextSequenceId;
    run->handle = child.Release();
    run->owner = parent.owner;
    run->ownerKey = parent.ownerKey;
    run->parent = &parent;
    run->handle.promise().run = run.get();
    SequenceRun* raw = run.get();
    _runById[raw->id] = raw;
    _runs.push_back(std::move(run));
    // Link and wait are in place before the child runs, since FinishRun uses both to find and
    // resume a waiting parent.
    parent.child = raw;
    WaitState w;
    w.kind = WaitState::Kind::Child;
    parent.wait = w;
    if (!ResumeRun(*raw)) {
        parent.child = nullptr;
        parent.wait = {};
        return nullptr;
    }
    return raw;
}

// Resumes until the next wait; returns false when the run has ended (finished, failed or stopped).
bool World::ResumeRun(SequenceRun& run) {
    if (run.finished) return false;
    run.executing = true;
    run.wait = {};
    run.handle.resume();
    run.executing = false;
    // Tested before done(), because a coroutine that threw is done as well. The failure is logged
    // and goes no further: FinishRun lets a waiting parent continue.
    if (auto failure = run.handle.promise().failure) {
        run.handle.promise().failure = nullptr;
        LogFailure(run, failure);
        FinishRun(run);
        return false;
    }
    // A requested stop wins over normal completion, so a parent is not resumed even if the body
    // ran to its end.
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

void World::FinishRun(SequenceRun& run) {
    if (run.finished) return;
    // Set before the frame is destroyed: destructors of the coroutine's locals run there, and a
    // call back into this run must then return early.
    run.finished = true;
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

// Ends a run without resuming its parent, unlike FinishRun. The entry stays in _runs, marked
// finished, until ResumeSequences sweeps it.
void World::DestroyRun(SequenceRun* run) {
    if (!run || run->finished) return;
    if (run->executing) {
        // Never destroy a coroutine frame that is on the stack; it stops at its next wait.
        run->stopRequested = true;
        return;
    }
    if (run->child) DestroyRun(run->child);
    run->finished = true;
    if (run->handle) {
        run->handle.destroy();
        run->handle = {};
    }
    _runById.erase(run->id);
    if (run->parent && run->parent->child == run) run->parent->child = nullptr;
    run->parent = nullptr;
}

void World::StopSequence(uint64_t id) {
    auto it = _runById.find(id);
    if (it == _runById.end()) return;
    SequenceRun* run = it->second;
    // Stopping a child stops the sequence that waits for it too.
    while (run->parent)
        run = run->parent;
    DestroyRun(run);
}

// Only top-level runs are picked, as DestroyRun takes their children along.
void World::StopSequencesOf(const Component& owner) {
    for (auto& run : _runs)
        if (!run->finished && run->ownerKey == &owner && !run->parent) DestroyRun(run.get());
}

bool World::IsSequenceRunning(uint64_t id) const {
    auto it = _runById.find(id);
    return it != _runById.end() && !it->second->finished;
}

// Children count too: a sequence waiting for one child makes 2.
int World::RunningSequenceCount() const {
    return static_cast<int>(_runById.size());
}

void World::ResumeSequences(WaitState::Kind phase) {
    uint64_t pass = ++_pass;
    // Ids are copied because a resumed run may start or end others. Each is looked up again before
    // use, and runs started during the pass are left out.
    std::vector<uint64_t> ids;
    ids.reserve(_runs.size());
    for (auto& run : _runs)
        if (!run->finished) ids.push_back(run->id);
    for (uint64_t id : ids) {
        auto it = _runById.find(id);
        if (it == _runById.end()) continue;
        SequenceRun& run = *it->second;
        // If _pass goes from 7 to 8, a run with suspendPass 8 is skipped and one with 7 is
        // considered.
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
            // Reached only in a frame later than suspendFrame: a run suspended in frame 10 is
            // tested from frame 11 on, even if its condition already holds.
            switch (w.kind) {
            case WaitState::Kind::NextFrame:
                ready = true;
                break;
            case WaitState::Kind::Frames:
                ready = _time.frameCount >= w.untilFrame;
                break;
            case WaitState::Kind::Seconds:
                // The margin absorbs rounding: ten double steps of 0.1 sum to 0.9999999999999999,
                // which would otherwise miss a wait until 1.0 by a frame.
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
                // Finished, failed and stopped runs have all left _runById, so each of these ends
                // the wait.
                ready = !IsSequenceRunning(w.handleId);
                break;
            case WaitState::Kind::Async:
                ready = !w.operation || w.operation->IsDone();
                break;
            // Child waits end up here and stay unready; FinishRun of the child resumes them.
            default:
                break;
            }
        }
        if (ready) ResumeRun(run);
    }
    // Freed only after the loop, so references to a run that ended during the pass stay valid. An
    // executing run is kept because ResumeRun still reads it once resume() returns.
    std::erase_if(_runs, [](const std::unique_ptr<SequenceRun>& r) { return r->finished && !r->executing; });
}

} // namespace engine
