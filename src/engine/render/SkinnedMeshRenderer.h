#pragma once
// A mesh deformed by a character's bones. Drawn like a mesh renderer; a type of its own so code that
// dresses a character (a death material, a skin) finds the body and not its props.

#include "engine/render/MeshRenderer.h"

namespace engine {

class Registry;

class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void Register(Registry& registry);
};

} // namespace engine
