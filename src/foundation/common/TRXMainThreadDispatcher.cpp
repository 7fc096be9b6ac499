/*
 * Brings both kinds of work down to one path: a plain function is wrapped in a sequence, and each
 * sequence is posted to the main-thread queue and started on this component. The one static the
 * threads share is the atomic instance pointer, claimed in OnCreate and given up in OnDestroy.
 */
#include "foundation/common/TRXMainThreadDispatcher.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"

#include <memory>

namespace RerozevavFoundation::Common {

std::atomic<TRXMainThreadDispatcher*> TRXMainThreadDispatcher::s_instance{nullptr};

void TRXMainThreadDispatcher::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, TRXMainThreadDispatcher);
}

TRXMainThreadDispatcher* TRXMainThreadDispatcher::Instance() {
    return s_instance.load(std::memory_order_acquire);
}

void TRXMainThreadDispatcher::OnCreate() {
    // The static local makes the registration happen once per process, however many dispatchers
    // are created.
    static const bool registered =
        (engine::StaticState::AddReset("RerozevavFoundation.TRXMainThreadDispatcher",
                                       [] { s_instance = nullptr; }),
         true);
    (void)registered;
    TRXMainThreadDispatcher* expected = nullptr;
    // The exchange succeeds only while the slot is null, so the first dispatcher keeps it.
    if (!s_instance.compare_exchange_strong(expected, this, std::memory_order_acq_rel)) SetEnabled(false);
}

void TRXMainThreadDispatcher::OnDestroy() {
    // Only the published one clears the slot, so a later copy's destruction leaves it alone.
    TRXMainThreadDispatcher* expected = this;
    s_instance.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

void TRXMainThreadDispatcher::Enqueue(std::function<void()> action) {
    // Calling an empty std::function would throw later, inside the sequence, so it is dropped
    // here.
    if (!action) return;
    Enqueue(ActionWrapper(std::move(action)));
}

void TRXMainThreadDispatcher::Enqueue(engine::Sequence sequence) {
    // Sequences move but do not copy; the queued action shares the one it will start.
    auto held = std::make_shared<engine::Sequence>(std::move(sequence));
    // Holds a Ref instead of a raw pointer because the dispatcher may be destroyed before the
    // queue drains; enabled is likewise tested at that moment, not when queued.
    engine::MainThread::Post([self = engine::Ref<TRXMainThreadDispatcher>(this), held] {
        TRXMainThreadDispatcher* dispatcher = self.Get();
        if (!dispatcher) return; // gone with its root at the end of the run
        if (!dispatcher->Enabled()) {
            engine::Log::Warning("TRXMainThreadDispatcher on '", dispatcher->GetTransform().Path(),
                                 "' is a disabled copy; the work given to it is dropped");
            return;
        }
        dispatcher->StartSequence(std::move(*held));
    });
}

// Takes the action by value so the coroutine owns it after Enqueue has returned.
engine::Sequence TRXMainThreadDispatcher::ActionWrapper(std::function<void()> action) {
    action();
    co_await engine::Wait::NextFrame();
}

} // namespace RerozevavFoundation::Common
