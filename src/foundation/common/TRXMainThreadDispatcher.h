#pragma once
// Moves work from the ad and consent SDKs' callback threads onto the main thread. A component of the
// foundation's root object that hands everything to the engine's main-thread queue, so the work runs
// in the next frame's drain, oldest first, and work queued while it drains runs in the same drain.
// The work starts as a sequence on the dispatcher. The first dispatcher is published; a later one
// disables itself, and work given to it is dropped.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <atomic>
#include <functional>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Common {

class TRXMainThreadDispatcher : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    // The published dispatcher, or null. Safe from any thread; the foundation's root, which holds it,
    // lives for the whole run.
    static TRXMainThreadDispatcher* Instance();

    // Both callable from any thread. An action runs as the first step of a one-frame sequence.
    void Enqueue(std::function<void()> action);
    void Enqueue(engine::Sequence sequence);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static engine::Sequence ActionWrapper(std::function<void()> action);

    static std::atomic<TRXMainThreadDispatcher*> s_instance;
};

} // namespace RerozevavFoundation::Common
