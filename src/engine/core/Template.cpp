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
        bool known = false; // `component` worked out
        ComponentNode component;
        const TypeInfo* planned = nullptr; // the type `fields` was matched to
        FieldPlan fields;
    };
    std::mutex mutex;
    uint64_t registry = 0;
    uint64_t resources = 0; // the values kept may hold resources
    std::unordered_map<const Json*, Node> nodes;

    Node& Of(const Json& node) {
        const uint64_t nowRegistry = Registry::Instance().Revision();
        const uint64_t nowResources = Resources::Revision();
        if (nowRegistry != registry || nowResources != resources) {
            nodes.clear();
            registry = nowRegistry;
            resources = nowResources;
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

const Template::ComponentNode& Template::Component(const Json& node) const {
    std::lock_guard lock(_plans->mutex);
    Plans::Node& plan = _plans->Of(node);
    if (!plan.known) {
        plan.known = true;
        ComponentNode& c = plan.component;
        if (!node.is_object()) return c;
        const Registry& registry = Registry::Instance();
        if (auto type = node.find("type"); type != node.end() && type->is_string()) {
            c.named = true;
            c.type = registry.Find(type->get_ref<const std::string&>());
            // Two names may register one class; the later one is what its components are found as.
            if (c.type && c.type->makeComponent) c.added = registry.Find(c.type->type);
        }
        if (auto enabled = node.find("enabled"); enabled != node.end() && enabled->is_boolean())
            c.enabled = enabled->get<bool>() ? 1 : 0;
    }
    return plan.component;
}

FieldPlan& Template::ComponentFields(const Json& node, const TypeInfo& type) const {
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
