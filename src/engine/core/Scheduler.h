#pragma once
// A world's sequences and delayed calls: starts, resumes and stops the coroutines of components, and
// calls registered methods after a delay. The frame loop calls Resume at its documented places.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
struct SequenceRun;
struct TimeState;

class Scheduler {
public:
    explicit Scheduler(const TimeState& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- sequences
    SequenceHandle StartSequence(Component& owner, Sequence sequence);
    SequenceRun* StartChildSequence(SequenceRun& parent, Sequence child);
    void StopSequence(uint64_t id);
    void StopSequencesOf(const Component& owner);
    bool IsSequenceRunning(uint64_t id) const;
    int RunningSequenceCount() const;
    // Bumped at the start of every pass that resumes sequences.
    uint64_t SequencePass() const { return _pass; }
    // Resumes the sequences whose wait is over in this phase of the frame.
    void ResumeSequences(WaitState::Kind phase);
    // Ends every sequence without resuming it (world teardown); stops asked for later do nothing.
    void EndAll();

    // ---- delayed calls (Invoke)
    void AddDelayedCall(Component& owner, const std::string& method, float delay, float repeatRate);
    void CancelDelayedCalls(const Component& owner, const std::string* method);
    bool HasDelayedCall(const Component& owner, const std::string& method) const;
    void RunDelayedCalls();

private:
    struct DelayedCall;

    bool ResumeRun(SequenceRun& run);
    void FinishRun(SequenceRun& run);
    void DestroyRun(SequenceRun* run);
    // Marks the run ended and no longer counted on its owner.
    void Ended(SequenceRun& run);
    void Cancel(DelayedCall& call);
    void ResumeListed(const std::vector<SequenceRun*>& runs, WaitState::Kind phase, uint64_t pass);
    SequenceRun& AddRun(Sequence sequence, const Ref<Component>& owner, const Component* ownerKey);

    const TimeState& _time;
    std::vector<std::unique_ptr<SequenceRun>> _runs;
    std::unordered_map<uint64_t, SequenceRun*> _runById;
    uint64_t _nextSequenceId = 0;
    uint64_t _pass = 0;
    std::vector<std::unique_ptr<DelayedCall>> _delayed;
    // Kept between passes, so resuming allocates nothing in a steady frame.
    std::vector<SequenceRun*> _resumeRuns;
    // Passes under way (a sequence's resume may run another); runs are freed when none is.
    int _passDepth = 0;
};

} // namespace engine
