/*
 * Reads authored callbacks from JSON and calls them by name. Read fills the list; Invoke later
 * resolves each entry to an object, then to a component, and passes it to CallMethod, which looks
 * the method up in the type's registered data. Names are resolved at each call, so a misspelt
 * method is logged when invoked, not when read.
 */
#include "engine/core/Bindings.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

bool CallMethod(Component& component, const std::string& method, const Json& argument) {
    const TypeInfo* type = component.Type();
    // The registered call takes the untyped pointer that fromComponent yields, not the Component
    // pointer itself.
    void* self = type ? type->fromComponent(&component) : nullptr;
    const MethodInfo* m = type ? type->FindMethod(method, self) : nullptr;
    if (!m) {
        Log::Error(component.TypeName(), " on '", component.GetTransform().Path(),
                   "' has no registered method '", method, "'");
        return false;
    }
    GuardedCall(component, method.c_str(), [&] { m->call(self, argument); });
    // True means that the method was found and called, not that the call succeeded.
    return true;
}

void Bindings::Invoke() const {
    std::vector<Binding> items = _items; // a binding may change the list it belongs to
    for (auto& b : items) {
        SceneObject* target = b.target.Get();
        if (!target) {
            Log::Error("Binding to ", b.component, ".", b.method, ": the target object is gone");
            continue;
        }
        Component* c = target->GetComponent(b.component);
        if (!c) {
            Log::Error("Binding to ", b.component, ".", b.method, ": '", target->transform.Path(),
                       "' has no ", b.component);
            continue;
        }
        CallMethod(*c, b.method, b.argument);
    }
}

bool FieldCodec<Bindings>::Read(const Json& v, Bindings& out, ReadContext& ctx) {
    // Returns before the clear, so a value that is not an array leaves the old bindings in place.
    if (!v.is_array()) return ctx.Error("must be an array of bindings"), false;
    out._items.clear();
    out._items.resize(v.size());
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& b = v[i];
        if (!b.is_object() || !b.contains("method") || !b["method"].is_string()) {
            ctx.Error("must hold bindings with \"target\", \"component\" and \"method\"");
            ok = false;
            continue;
        }
        Binding& item = out._items[i];
        // Read stands before `&& ok` so that later fields are still read, and their errors
        // reported, after an earlier failure.
        if (b.contains("target"))
            ok = FieldCodec<Ref<SceneObject>>::Read(b["target"], item.target, ctx) && ok;
        if (b.contains("component"))
            ok = FieldCodec<std::string>::Read(b["component"], item.component, ctx) && ok;
        item.method = b["method"].get<std::string>();
        if (b.contains("argument")) item.argument = b["argument"];
    }
    return ok;
}

} // namespace engine
