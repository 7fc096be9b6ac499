#pragma once
// Runs a component's hook so that a failure escaping it is logged and the frame goes on.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <exception>

namespace engine {

// Marks a component's code as running (a hook, a sequence, a delayed call), so that DestroyNow
// refuses to free it or an ancestor meanwhile. A null component marks nothing.
class HookScope {
public:
    explicit HookScope(const Component* c);
    ~HookScope();
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

private:
    World* _world = nullptr;
};

template <typename F> void GuardedCall(const Component& c, const char* hook, F&& f) {
    HookScope scope(&c);
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(c.TypeName(), " on '", c.GetTransform().Path(), "' failed in ", hook, ": ", e.what());
    } catch (...) {
        Log::Error(c.TypeName(), " on '", c.GetTransform().Path(), "' failed in ", hook);
    }
}

} // namespace engine
