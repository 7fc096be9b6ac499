/*
 * Loads the physics settings, repairs their layer list, and turns them into layer names and a
 * collision matrix. A layer's number is its place in the list, so repairs rename or blank entries
 * but do not shift them. Load comes first, since the other two steps read the list it has
 * repaired.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// The layers every build knows, used when the asset is missing.
std::vector<std::string> DefaultLayers() {
    // Order matters: "Ignore Raycast" has to stay at index 2, the bit that
    // Physics::DefaultRaycastLayers leaves out.
    return {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}

// Gives the first match, or -1 for an unknown or empty name, so unnamed layers cannot be looked
// up.
int LayerIndex(const std::vector<std::string>& layers, const std::string& name) {
    for (size_t i = 0; i < layers.size() && i < 32; ++i)
        if (!name.empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}
} // namespace

void PhysicsSettings::Register(Registry& r) {
    ENGINE_RECORD(r, PhysicsSettings)
        .Field("gravity", &PhysicsSettings::gravity)
        .Field("layers", &PhysicsSettings::layers)
        .Field("ignoredPairs", &PhysicsSettings::ignoredPairs)
        .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers);
}

PhysicsSettings PhysicsSettings::Load() {
    PhysicsSettings settings;
    if (auto asset = Resources::Load<PhysicsSettings>(ResourcePath)) {
        // A copy, so the repairs below do not change the loaded asset.
        settings = *asset;
    } else {
        Log::Warning("Physics: ", Resources::FilePath(ResourcePath, ".json"),
                     " is missing or unreadable; using the built-in layers, where every pair collides");
        settings.layers = DefaultLayers();
    }
    const std::string source = Resources::FilePath(ResourcePath, ".json");
    if (settings.layers.size() > 32) {
        Log::Error(source, ": names ", settings.layers.size(), " layers; only the first 32 are used");
        settings.layers.resize(32);
    }
    // Runs before the duplicate check, so layer 0 wins the name: {"Water", "Default"} first
    // becomes {"Default", "Default"}, and then the second is blanked.
    if (settings.layers.empty() || settings.layers[0] != "Default") {
        Log::Error(source, ": layer 0 must be \"Default\"");
        if (settings.layers.empty()) settings.layers.emplace_back();
        settings.layers[0] = "Default";
    }
    for (size_t i = 0; i < settings.layers.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (!settings.layers[i].empty() && settings.layers[i] == settings.layers[j]) {
                Log::Error(source, ": layers ", j, " and ", i, " are both named '", settings.layers[i],
                           "'; the second is left unnamed");
                settings.layers[i].clear();
            }
    return settings;
}

void PhysicsSettings::ApplyLayerNames() const {
    Layers::Reset();
    for (size_t i = 0; i < layers.size() && i < 32; ++i)
        Layers::SetName(static_cast<int>(i), layers[i]);
}

// Row a has bit b set when layers a and b collide. Everything collides until a pair says
// otherwise, and a bad entry is logged and skipped without affecting the rest.
std::array<uint32_t, 32> PhysicsSettings::CollisionMatrix(const std::string& source) const {
    std::array<uint32_t, 32> matrix;
    matrix.fill(0xFFFFFFFFu);
    for (auto& pair : ignoredPairs) {
        if (pair.size() != 2) {
            Log::Error(source, ": ignoredPairs: each entry must name two layers");
            continue;
        }
        int a = LayerIndex(layers, pair[0]);
        int b = LayerIndex(layers, pair[1]);
        if (a < 0 || b < 0) {
            Log::Error(source, ": ignoredPairs: no layer named '", a < 0 ? pair[0] : pair[1], "'");
            continue;
        }
        // Both rows are changed to keep the matrix symmetric: for layers 4 and 5, row 4 becomes
        // 0xFFFFFFDF and row 5 0xFFFFFFEF. Naming one layer twice stops it colliding with itself.
        matrix[static_cast<size_t>(a)] &= ~(1u << b);
        matrix[static_cast<size_t>(b)] &= ~(1u << a);
    }
    return matrix;
}

} // namespace engine
