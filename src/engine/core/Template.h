#pragma once
// An authored object tree. Per object: "name", "tag", "layer" (name or number), "active",
// "position", "rotation" (Euler degrees), "scale", "components" and "children". A component is
// {"type": "Name", "enabled": true, <field>: <value>...}. A node {"$template": "Path", ...} nests
// another template: its own keys override the nested root's name, tag, layer, active flag and
// transform, "children" adds objects under it, and "overrides" maps an object path inside the nested
// template ("." for its root) to {"ComponentType": {field: value}}. $refs inside overrides resolve
// against the template that writes them.

#include "engine/core/Json.h"

#include <memory>
#include <string>

namespace engine {

struct TypeInfo;
struct FieldPlan;

class Template : public std::enable_shared_from_this<Template> {
public:
    Template(std::string source, Json root);
    ~Template();
    const std::string& Source() const { return _source; }
    const Json& Root() const { return _root; }
    const std::string& Name() const;

    // What instantiating needs of a component node of this template, worked out at its first
    // instance and kept while the registry stays as it was.
    struct ComponentNode {
        bool named = false;              // "type" is a text
        const TypeInfo* type = nullptr;  // what it names; null when no type has that name
        const TypeInfo* added = nullptr; // what a component `type` makes is registered as
        int enabled = -1;                // "enabled": -1 when not a true or false
    };
    const ComponentNode& Component(const Json& node) const;
    // The members of a component node or an override matched to the fields of `type`.
    // It keeps the values its fields read cleanly, for the next instance.
    FieldPlan& ComponentFields(const Json& node, const TypeInfo& type) const;

    // Loads "path" as a template; the loader behind Resources::Load<Template>.
    static std::shared_ptr<Template> LoadFromResources(const std::string& path);

private:
    struct Plans;
    std::string _source;
    Json _root;
    std::unique_ptr<Plans> _plans;
};

} // namespace engine
