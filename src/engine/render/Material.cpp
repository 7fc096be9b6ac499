/*
 * Holds a material's values and converts material references to and from JSON. The asset path
 * decides how a material is treated: Read records it for a loaded asset, Write then emits only the
 * reference, and a material without a path is written out in full. Clone clears the path, so an
 * instance is saved with its own values.
 */
#include "engine/render/Material.h"

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace engine {

float Material::GetFloat(const std::string& property) const {
    // A lookup with find leaves the map unchanged, so asking for a missing name does not make
    // HasProperty true.
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
    floats[property] = value;
}

bool Material::HasProperty(const std::string& property) const {
    // The colour lives in its own field, so "_Color" is reported here although GetFloat does not
    // read the colour.
    return property == ColorProperty || floats.count(property) > 0;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    // With the path kept, Write would save a reference to the asset and lose changes made to the
    // copy.
    copy->_assetPath.clear();
    return copy;
}

void Material::Register(Registry& r) {
    ENGINE_RECORD(r, Material)
        .Field("name", &Material::name)
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("floats", &Material::floats);
}

bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& v, std::shared_ptr<Material>& out,
                                                 ReadContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    if (!v.is_object()) return ctx.Error("must be {\"$asset\": \"path\"} or a material object"), false;
    if (v.contains("$asset")) {
        if (!v["$asset"].is_string()) return ctx.Error("must be {\"$asset\": \"path\"}"), false;
        std::string path = v["$asset"].get<std::string>();
        // Cached resources are shared by design: every renderer that names the asset wears this one.
        auto loaded = std::const_pointer_cast<Material>(Resources::Load<Material>(path));
        if (!loaded) return ctx.Error("names the material '" + path + "', which could not be loaded"), false;
        // The object is shared, so the first path recorded stays and later loads do not overwrite
        // it.
        if (loaded->_assetPath.empty()) loaded->_assetPath = path;
        out = std::move(loaded);
        return true;
    }
    auto inline_ = std::make_shared<Material>();
    bool ok = detail::ReadRecord(typeid(Material), inline_.get(), v, ctx);
    // Handed over even when a field failed to read; the returned flag alone tells the caller about
    // the failure.
    out = std::move(inline_);
    return ok;
}

Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& m) {
    if (!m) return nullptr;
    if (!m->_assetPath.empty()) return Json{{"$asset", m->_assetPath}};
    return detail::WriteRecord(typeid(Material), m.get());
}

} // namespace engine
