#pragma once
// The game's ad placements; after the foundation's placement controllers they derive from.

namespace engine {
class Registry;
}

void RegisterAdPlacementTypes(engine::Registry& registry);
