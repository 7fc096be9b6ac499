#pragma once
// A material: a colour, an optional texture and named float values. Materials are shared: an
// asset loaded from assets/Materials/... is one object that every renderer wearing it sees, so a
// change to it shows on all of them. Renderer::GetMaterial gives a renderer its own copy.

#include "engine/core/FieldCodec.h"
#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Registry;

class Material {
public:
    // The colour's property name, as shaders call it.
    static constexpr const char* ColorProperty = "_Color";

    std::string name;
    Color color = Color::White();
    std::string texture;                 // resource path of the main texture; empty for none
    std::map<std::string, float> floats; // named shader values, e.g. "_GrayScaleAmount"

    // 0 for a name the material does not have.
    float GetFloat(const std::string& property) const;
    // Adds the property when the material does not have it yet.
    void SetFloat(const std::string& property, float value);
    // A float property, or "_Color".
    bool HasProperty(const std::string& property) const;
    Color GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    // A new material with the same values, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;
    // The resource path it was loaded from; empty for materials made at run time or inline.
    const std::string& AssetPath() const { return _assetPath; }

    static void Register(Registry& registry);

private:
    friend struct FieldCodec<std::shared_ptr<Material>>;
    std::string _assetPath;
};

// Authored as {"$asset": "Materials/Gray"} (the shared asset) or inline as {"color": ..., "floats":
// {...}} (a material of the renderer's own).
template <> struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const Json& v, std::shared_ptr<Material>& out, ReadContext& ctx);
    static Json Write(const std::shared_ptr<Material>& m);
};

// An inline material is the renderer's own, so each instance gets a copy; an asset stays shared.
template <> struct KeptValue<std::shared_ptr<Material>> : std::true_type {
    static std::shared_ptr<Material> Copy(const std::shared_ptr<Material>& m) {
        return m && m->AssetPath().empty() ? std::make_shared<Material>(*m) : m;
    }
    static bool Whole(const Json&) { return true; }
};

} // namespace engine
