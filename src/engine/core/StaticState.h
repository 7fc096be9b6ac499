#pragma once
// Static state (singletons, static records) registers a reset here, so each test and each new world
// can start from a clean slate. The app never calls ResetAll.

#include <functional>
#include <string>

namespace engine {

class StaticState {
public:
    static void AddReset(const std::string& name, std::function<void()> reset);
    static void ResetAll();
};

} // namespace engine
