#include "engine/core/Template.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

#include <mutex>
#include <unordered_map>

namespace engine {

// Keyed by the node's place in _root, which never changes after construction; a registration
// (a registry made again, as tests do) may move every type and field, so it drops them all.
struct Template::Plans {
    struct Node {
        bool typeFound = false;
        const TypeInfo* type = nullptr;
        const TypeInfo* planned = nullptr; // the type `fields` was matched to
        FieldPlan fields;
    };
    std::mutex mutex;
    uint64_t revision = 0;
    std::unordered_map<const Json*, Node> nodes;

    Node& Of(const Json& node) {
        const uint64_t now = Registry::Instance().Revision();
        if (now != revision) {
            nodes.clear();
            revision = now;
        }
        return nodes[&node];
    }
};

Template::Template(std::string source, Json root)
    : _source(std::move(source)), _root(std::move(root)), _plans(std::make_unique<Plans>()) {}

Template::~Template() = default;

const std::string& Template::Name() const {
    static const std::string empty;
    auto it = _root.find("name");
    if (it == _root.end() || !it->is_string()) return empty;
    return it->get_ref<const std::string&>();
}

const TypeInfo* Template::ComponentType(const Json& node) const {
    std::lock_guard lock(_plans->mutex);
    Plans::Node& plan = _plans->Of(node);
    if (!plan.typeFound) {
        plan.typeFound = true;
        auto type = node.find("type");
        plan.type = type != node.end() && type->is_string()
                        ? Registry::Instance().Find(type->get_ref<const std::string&>())
                        : nullptr;
    }
    return plan.type;
}

const FieldPlan& Template::ComponentFields(const Json& node, const TypeInfo& type) const {
    std::lock_guard lock(_plans->mutex);
    Plans::Node& plan = _plans->Of(node);
    if (plan.planned != &type) {
        plan.fields = detail::PlanFields(type, node, {"type", "enabled"});
        plan.planned = &type;
    }
    return plan.fields;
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
