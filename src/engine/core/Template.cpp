#include "engine/core/Template.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

const std::string& Template::Name() const {
    static const std::string empty;
    auto it = _root.find("name");
    if (it == _root.end() || !it->is_string()) return empty;
    return it->get_ref<const std::string&>();
}

std::shared_ptr<Template> Template::LoadFromResources(const std::string& path) {
    Result<Json> json = Resources::ReadJson(path);
    if (!json) {
        if (json.HasError()) Log::Error(json.Error());
        return nullptr;
    }
    const std::string source = Resources::FilePath(path, ".json");
    if (!json->is_object()) {
        Log::Error(source, ": a template must be a JSON object");
        return nullptr;
    }
    return std::make_shared<Template>(source, std::move(*json));
}

} // namespace engine
