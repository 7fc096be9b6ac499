#pragma once
// Base of the components the app draws. Holds the material: the shared one, or after the first
// GetMaterial a copy of its own, so changing it leaves other renderers alone.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

class Registry;

class Renderer : public Component {
public:
    // The material as authored or assigned; after GetMaterial, this renderer's own copy.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    // Wears `material` as it is (shared with whoever else wears it).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared one (or a new default
    // material when there is none); later calls return the same copy.
    Material& GetMaterial();
    // Same as SetSharedMaterial; the renderer wears the given material from now on.
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // True once GetMaterial has made this renderer's own copy.
    bool HasMaterialInstance() const { return _ownsMaterial; }

    int sortingOrder = 0; // higher draws later, within a sorting layer

    static void Register(Registry& registry);

private:
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
};

} // namespace engine
