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
    std::string error;
    auto json = Resources::ReadJson(path, &error);
    if (!json) {
        if (!error.empty()) Log::Error(error);
        return nullptr;
    }
    if (!json->is_object()) {
        Log::Error("assets/", path, ".json: a template must be a JSON object");
        return nullptr;
    }
    return std::make_shared<Template>("assets/" + path + ".json", std::move(*json));
}

} // namespace engine
