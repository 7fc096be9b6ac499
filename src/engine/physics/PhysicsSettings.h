#pragma once
// The authored physics settings (assets/Settings/Physics.json): gravity, the names of the 32 layers
// and the pairs of layers that do not collide. Every other pair collides.

#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Registry;

struct PhysicsSettings {
    static constexpr const char* ResourcePath = "Settings/Physics";

    Vec3 gravity{0.0f, -9.81f, 0.0f}; // m/s^2
    std::vector<std::string> layers;  // index = layer number; empty names are unused layers
    // Pairs of layer names, e.g. ["Piece", "Player"].
    std::vector<std::vector<std::string>> ignoredPairs;
    bool queriesHitTriggers = true;

    static void Register(Registry& r);
    // The asset, or the built-in defaults (with a warning) when it is missing.
    static PhysicsSettings Load();
    // Names the layers in engine::Layers.
    void ApplyLayerNames() const;
    // Row l holds the layers that layer l collides with; unknown layer names are reported.
    std::array<uint32_t, 32> CollisionMatrix(const std::string& source) const;
};

} // namespace engine
