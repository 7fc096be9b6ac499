#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Blink() { co_await Wait::Seconds(0.5f); ... }
//   StartSequence(Blink());
//
// A sequence runs to its first wait at once, and is resumed by the frame loop when its wait is over.
// It stops with StopSequence, StopAllSequences, and when its object is deactivated or destroyed.
// Take coroutine parameters by value: a sequence outlives the caller's stack.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

struct SequenceRun;
class Sequence;
struct ChildAwaiter;

// Something a sequence can wait for (a scene load, a web request).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

// What a suspended sequence waits for; the scheduler reads it.
struct WaitState {
    enum class Kind {
        None,
        NextFrame,
        Frames,
        Seconds,
        RealSeconds,
        PhysicsStep,
        EndOfFrame,
        Until,
        While,
        Child,
        Handle,
        Async
    };
    Kind kind = Kind::None;
    int untilFrame = 0;
    double until = 0.0;
    std::function<bool()> predicate;
    SequenceRun* child = nullptr;
    uint64_t handleId = 0;
    std::shared_ptr<AsyncOperation> operation;
};

// Names a started sequence; empty when default-constructed.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

class Sequence {
public:
    struct promise_type {
        SequenceRun* run = nullptr;
        std::exception_ptr failure;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        // Awaiting another sequence runs it as a child of this one and resumes when it ends.
        ChildAwaiter await_transform(Sequence&& child);
        template <typename A> A&& await_transform(A&& awaitable) { return std::forward<A>(awaitable); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    Handle _handle;
};

struct ChildAwaiter {
    Sequence child;
    SequenceRun* childRun = nullptr;
    bool await_ready();
    // False when the child ended at once, so the parent goes on without a pause.
    bool await_suspend(Sequence::Handle h);
    void await_resume() {}
};

inline ChildAwaiter Sequence::promise_type::await_transform(Sequence&& child) {
    return ChildAwaiter{std::move(child)};
}

namespace detail {
// Sets the wait of the suspending sequence. Waits only work inside a Sequence coroutine.
void SetWait(Sequence::Handle h, WaitState wait);
int CurrentFrame();
double CurrentScaledTime();
double CurrentRealTime();
bool IsSequenceRunning(uint64_t id);
} // namespace detail

// Wait objects carry only their settings; each waiter keeps its own deadline, so one wait object
// may serve many sequences at once.
namespace Wait {

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct Frames {
    int count = 1;
    explicit Frames(int n) : count(n) {}
    bool await_ready() const noexcept { return count <= 0; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Scaled seconds: slow motion stretches them and time scale 0 holds them.
struct Seconds {
    float seconds = 0.0f;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Real seconds, independent of the time scale.
struct RealSeconds {
    float seconds = 0.0f;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct PhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame at which the predicate holds (checked once a frame).
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct While {
    std::function<bool()> predicate;
    explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for a sequence started elsewhere with StartSequence.
struct For {
    SequenceHandle handle;
    explicit For(SequenceHandle h) : handle(h) {}
    bool await_ready() const { return !detail::IsSequenceRunning(handle.id); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct Async {
    std::shared_ptr<AsyncOperation> operation;
    explicit Async(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    bool await_ready() const { return !operation || operation->IsDone(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace Wait

} // namespace engine
