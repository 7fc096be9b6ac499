#pragma once
// Callbacks authored in templates: [{"target": {"$ref": "Path"}, "component": "Type",
// "method": "Name", "argument": value}], resolved through the registry when invoked.

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;

struct Binding {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    Json argument;
};

class Bindings {
public:
    // Calls each binding in order; a missing target, component or method is logged and skipped.
    void Invoke() const;
    void Add(Binding binding) { _items.push_back(std::move(binding)); }
    const std::vector<Binding>& Items() const { return _items; }
    bool Empty() const { return _items.empty(); }
    void Clear() { _items.clear(); }

private:
    friend struct FieldCodec<Bindings>;
    std::vector<Binding> _items;
};

template <> struct FieldCodec<Bindings> {
    static bool Read(const Json& v, Bindings& out, ReadContext& ctx);
    static Json Write(const Bindings&) { return nullptr; }
};

// Calls a registered method by name on a component; false (with an error logged) when the type has
// no such method.
bool CallMethod(Component& component, const std::string& method, const Json& argument = nullptr);

} // namespace engine
