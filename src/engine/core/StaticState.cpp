/*
 * Keeps reset functions by name and runs them in name order; adding a name again replaces its
 * reset.
 */
#include "engine/core/StaticState.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::function<void()>>& Resets() {
    // Built on first use, so static initialisers may register.
    static std::map<std::string, std::function<void()>> resets;
    return resets;
}
} // namespace

void StaticState::AddReset(const std::string& name, std::function<void()> reset) {
    Resets()[name] = std::move(reset);
}

void StaticState::ResetAll() {
    for (auto& [name, reset] : Resets())
        reset();
}

} // namespace engine
