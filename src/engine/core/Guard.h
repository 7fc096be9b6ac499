#pragma once
// Runs a component's hook so that a failure escaping it is logged and the frame goes on.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <exception>

namespace engine {

template <typename F> void GuardedCall(const Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(c.TypeName(), " on '", c.GetTransform().Path(), "' failed in ", hook, ": ", e.what());
    } catch (...) {
        Log::Error(c.TypeName(), " on '", c.GetTransform().Path(), "' failed in ", hook);
    }
}

} // namespace engine
