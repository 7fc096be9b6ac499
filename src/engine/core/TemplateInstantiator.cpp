/*
 * Builds trees of scene objects from template JSON in two stages. Build and BuildNested walk the
 * nodes, make the objects and components, and queue the component fields. Finish or
 * InstantiateScene then reads the queue, resolving references, and activates the objects last. The
 * delay lets a $ref name an object that is built later in the same tree, and lets components wake
 * with their fields set. Each reference is looked up in the Scope of the template that wrote it.
 */
#include "engine/core/TemplateInstantiator.h"

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MissingComponent.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {
// Child levels and nested templates both count: a node at depth 48 is built, one at 49 is refused
// with everything under it.
constexpr int MaxDepth = 48;

std::shared_ptr<const Template> Shared(const Template& tpl) {
    // Gives null for a template that no shared_ptr owns, where shared_from_this would throw.
    return tpl.weak_from_this().lock();
}
} // namespace

// The top of a tree being built stays unlinked until Finish places it.
SceneObject* TemplateInstantiator::NewObject(const std::string& name, Transform* parent) {
    auto* object = new SceneObject(_world, name);
    _world.RegisterObject(object);
    if (parent) object->transform.AttachTo(parent);
    return object;
}

SceneObject* TemplateInstantiator::Instantiate(const Template& tpl, Transform* parent, const Vec3* position,
                                               const Quat* rotation) {
    // The empty pointer marks the template's root, and the null scope makes the tree open its own.
    return Finish(Build(tpl.Root(), tpl, "", nullptr, nullptr, 0), parent, position, rotation);
}

SceneObject* TemplateInstantiator::InstantiateNode(const Template& tpl, const std::string& pointer,
                                                   Transform* parent) {
    const Json* node = &tpl.Root();
    if (!pointer.empty()) {
        try {
            // A malformed pointer and one that finds nothing both throw, so either ends in the
            // error below and a null result.
            node = &tpl.Root().at(Json::json_pointer(pointer));
        } catch (const std::exception&) {
            Log::Error(tpl.Source(), ": no node at '", pointer, "'");
            return nullptr;
        }
    }
    return Finish(Build(*node, tpl, pointer, nullptr, nullptr, 0), parent, nullptr, nullptr);
}

void TemplateInstantiator::InstantiateScene(const Template& tpl) {
    // A scene has no single root, so its references start from the list of roots. The scope and
    // the list are locals that live past ReadQueuedFields, which uses both.
    auto scope = std::make_unique<Scope>();
    std::vector<SceneObject*> roots;
    scope->sceneRoots = &roots;
    scope->source = tpl.Source();
    auto children = tpl.Root().find("children");
    if (children != tpl.Root().end() && children->is_array()) {
        for (size_t i = 0; i < children->size(); ++i) {
            std::string pointer = "/children/" + std::to_string(i);
            const Json& node = (*children)[i];
            SceneObject* o = node.contains("$template") ? BuildNested(node, tpl, pointer, nullptr, *scope, 1)
                                                        : Build(node, tpl, pointer, nullptr, scope.get(), 1);
            if (o) roots.push_back(o);
        }
    }
    ReadQueuedFields();
    // Every root is in place before the first is activated, so code run by an activation finds the
    // whole scene.
    for (SceneObject* r : roots)
        r->transform.AttachTo(nullptr);
    // An activation may run code that changes or destroys a later root, so the flags are checked
    // when its turn comes.
    for (SceneObject* r : roots)
        if (r->_activeSelf && !r->IsDestroying()) _world.ChangeActivation(*r, true);
}

SceneObject* TemplateInstantiator::Finish(SceneObject* top, Transform* parent, const Vec3* position,
                                          const Quat* rotation) {
    if (!top) return nullptr;
    top->transform.AttachTo(parent);
    top->transform.MarkDirty();
    // Set after the attachment, so the values given by the caller apply under the final parent and
    // replace those of the template.
    if (position) top->transform.SetPosition(*position);
    if (rotation) top->transform.SetRotation(*rotation);
    ReadQueuedFields();
    bool parentActive = !parent || parent->Owner().ActiveInHierarchy();
    // Under an inactive parent, or with its own flag off, the tree is left inactive here. The
    // fields are already read, so OnCreate sees the authored values.
    if (top->_activeSelf && parentActive) _world.ChangeActivation(*top, true);
    return top;
}

// An empty pointer means the node is the root of tpl; a null outer means the node starts a scope
// of its own. A refused node returns null, and the loops over children ignore that, so only its
// subtree is left out.
SceneObject* TemplateInstantiator::Build(const Json& node, const Template& tpl, const std::string& pointer,
                                         Transform* parent, Scope* outer, int depth) {
    if (depth > MaxDepth) {
        Log::Error(tpl.Source(), ": templates nest too deeply at '", pointer,
                   "' (a template that includes itself?)");
        return nullptr;
    }
    if (!node.is_object()) {
        Log::Error(tpl.Source(), ": the node at '", pointer, "' is not an object");
        return nullptr;
    }
    // A template's root: the template is on the nesting path while its tree is built.
    struct OnPath {
        std::vector<const Template*>& path;
        bool root;
        // Runs at each return below, so the path stays balanced whichever branch builds the node.
        ~OnPath() {
            if (root) path.pop_back();
        }
    } onPath{_nesting, pointer.empty()};
    if (onPath.root) _nesting.push_back(&tpl);
    if (node.contains("$template")) {
        if (outer) return BuildNested(node, tpl, pointer, parent, *outer, depth);
        // The node is the top of its tree, so references written beside its $template key need a
        // scope for this template, apart from the one the nested template opens.
        auto scope = std::make_unique<Scope>();
        scope->source = tpl.Source();
        SceneObject* o = BuildNested(node, tpl, pointer, parent, *scope, depth);
        scope->root = o;
        // Queued fields already hold the address of this Scope; moving the unique_ptr leaves the
        // Scope where it is.
        _scopes.push_back(std::move(scope));
        return o;
    }
    // A name that is not a text is reported by ApplyObjectKeys.
    auto name = node.find("name");
    SceneObject* object =
        NewObject(name != node.end() && name->is_string() ? name->get<std::string>() : "Object", parent);
    object->_source = Shared(tpl);
    object->_sourceNode = pointer;
    ApplyObjectKeys(*object, node, tpl.Source());

    Scope* scope = outer;
    // This object becomes the root for the references of the whole tree. Plain children share the
    // scope, while nested templates open their own.
    if (!scope) {
        auto own = std::make_unique<Scope>();
        own->root = object;
        own->source = tpl.Source();
        scope = own.get();
        _scopes.push_back(std::move(own));
    }
    if (auto comps = node.find("components"); comps != node.end()) {
        if (!comps->is_array())
            Log::Error(tpl.Source(), ": '", object->transform.Path(), "': components must be an array");
        else
            for (auto& c : *comps)
                AddComponent(*object, c, tpl, *scope);
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        // The pointer grows with each level: child 2 of "/children/0" becomes
        // "/children/0/children/2".
        for (size_t i = 0; i < children->size(); ++i)
            Build((*children)[i], tpl, pointer + "/children/" + std::to_string(i), &object->transform, scope,
                  depth + 1);
    }
    return object;
}

// The nested tree is built first, then this node's keys, components and children are added, and
// the overrides come last. In that order the outer template wins, and an override can also reach
// the objects and components added here.
SceneObject* TemplateInstantiator::BuildNested(const Json& node, const Template& outerTpl,
                                               const std::string& pointer, Transform* parent, Scope& outer,
                                               int depth) {
    // Reading a missing key from a const Json is not allowed; the callers have checked that
    // "$template" is there.
    std::string path = node["$template"].is_string() ? node["$template"].get<std::string>() : "";
    auto nested = Resources::Load<Template>(path);
    // A template may be nested many times side by side; it is refused only while its own tree is
    // still being built. If A nests B and B nests A, the path holds A and B when A comes up again.
    if (nested && std::find(_nesting.begin(), _nesting.end(), nested.get()) != _nesting.end()) {
        // Building it again would nest it without end.
        if (std::find(_refused.begin(), _refused.end(), nested.get()) == _refused.end()) {
            // Remembered until ReadQueuedFields clears the list, so one template met at many nodes
            // is logged once.
            _refused.push_back(nested.get());
            Log::Error(outerTpl.Source(), ": the template '", path, "' at '", pointer,
                       "' is already being built on this path (", nested->Source(),
                       " nests itself); an empty object stands in its place");
        }
        nested = nullptr;
    } else if (!nested) {
        Log::Error(outerTpl.Source(), ": the nested template '", path, "' at '", pointer,
                   "' is missing; an empty object stands in its place");
    }
    SceneObject* object = nullptr;
    if (!nested) {
        auto name = node.find("name");
        object = NewObject(name != node.end() && name->is_string() ? name->get<std::string>() : path, parent);
    } else {
        // Queued fields point into the nested template's JSON, so the template must stay alive
        // until they are read.
        _held.push_back(nested);
        // The nested template's own $refs resolve against its own root.
        object = Build(nested->Root(), *nested, "", parent, nullptr, depth + 1);
        if (!object) return nullptr;
    }
    // Replaces the origin that Build recorded: the nested root now counts as a node of the outer
    // template, while the objects below it keep the nested one.
    object->_source = Shared(outerTpl);
    object->_sourceNode = pointer;
    ApplyObjectKeys(*object, node, outerTpl.Source());
    // Only the first object of a scope without a root becomes its root; a scene scope goes by its
    // list instead.
    if (!outer.root && !outer.sceneRoots) outer.root = object;

    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (auto& c : *comps)
            AddComponent(*object, c, outerTpl, outer);
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (size_t i = 0; i < children->size(); ++i)
            Build((*children)[i], outerTpl, pointer + "/children/" + std::to_string(i), &object->transform,
                  &outer, depth + 1);
    }
    if (auto overrides = node.find("overrides"); overrides != node.end()) {
        if (!overrides->is_object()) {
            Log::Error(outerTpl.Source(), ": '", pointer, "': overrides must be an object");
        } else {
            for (auto it = overrides->begin(); it != overrides->end(); ++it) {
                Transform* t = object->transform.Find(it.key());
                if (!t) {
                    Log::Error(outerTpl.Source(), ": override of '", it.key(), "' in '", path,
                               "' names no object");
                    continue;
                }
                if (!it.value().is_object()) continue;
                for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                    // This key means the object itself, not a component: its value takes the same
                    // keys as a node and is applied at once.
                    if (c.key() == "$object") {
                        ApplyObjectKeys(t->Owner(), c.value(), outerTpl.Source());
                        continue;
                    }
                    Component* comp = t->Owner().GetComponent(c.key());
                    if (!comp) {
                        Log::Error(outerTpl.Source(), ": override of '", it.key(), "' in '", path,
                                   "': no component '", c.key(), "'");
                        continue;
                    }
                    // The queue is read in order, so the override is read after the component's
                    // own fields and its value stays. With several nested levels, the outermost
                    // override is read last. Passing false lets it set "enabled" as well.
                    QueueFields(*comp, c.value(), outerTpl, outer, false);
                }
            }
        }
    }
    return object;
}

void TemplateInstantiator::ApplyObjectKeys(SceneObject& object, const Json& node, const std::string& source) {
    // A bad value is reported and leaves the object's own (its default, or what the template set).
    ReadContext& ctx = _keys;
    // Copied only on a change, since the nodes of one template share their source text.
    if (ctx.source != source) ctx.source = source;
    ctx.object = &object.transform;
    // One pass finds the keys among the node's members; they are applied in this order.
    enum Key { Name, Tag, Layer, Active, Position, Rotation, Scale, KeyCount };
    static constexpr std::string_view keyNames[KeyCount] = {"name",     "tag",      "layer", "active",
                                                            "position", "rotation", "scale"};
    // A null entry means the key is absent and the object keeps its value. A nested root passes
    // here twice, so keys the outer node leaves out stay as the nested template set them.
    const Json* at[KeyCount] = {};
    if (node.is_object())
        for (auto it = node.begin(); it != node.end(); ++it)
            for (int k = 0; k < KeyCount; ++k)
                if (it.key() == keyNames[k]) {
                    at[k] = &it.value();
                    break;
                }
    std::string text;
    if (const Json* it = at[Name]) {
        ctx.field = "name";
        if (FieldCodec<std::string>::Read(*it, text, ctx)) object.SetName(text);
    }
    if (const Json* it = at[Tag]) {
        ctx.field = "tag";
        if (FieldCodec<std::string>::Read(*it, text, ctx)) object.SetTag(text);
    }
    if (const Json* it = at[Layer]) {
        ctx.field = "layer";
        int layer = 0;
        if (it->is_string()) {
            const std::string& name = it->get_ref<const std::string&>();
            layer = Layers::NameToLayer(name);
            if (layer < 0) Log::Warning(ctx.Where(), "unknown layer '", name, "'");
            // An unknown name falls back to layer 0, while a number out of range, such as 32, is
            // an error and leaves the layer as it was.
            object.SetLayer(layer < 0 ? 0 : layer);
        } else if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31) {
            object.SetLayer(it->get<int>());
        } else {
            ctx.Error("must be a layer name or a number from 0 to 31");
        }
    }
    if (const Json* it = at[Active]) {
        ctx.field = "active";
        // Only the flag is written; the activation itself waits until the fields are read.
        FieldCodec<bool>::Read(*it, object._activeSelf, ctx);
    }
    Vec3 v;
    if (const Json* it = at[Position]) {
        ctx.field = "position";
        if (FieldCodec<Vec3>::Read(*it, v, ctx)) object.transform._localPosition = v;
    }
    if (const Json* it = at[Rotation]) {
        ctx.field = "rotation";
        if (FieldCodec<Vec3>::Read(*it, v, ctx)) object.transform._localRotation = Quat::Euler(v);
    }
    if (const Json* it = at[Scale]) {
        ctx.field = "scale";
        float uniform = 1.0f;
        if (it->is_number()) {
            // A single number scales all three axes alike: 2 gives (2, 2, 2).
            if (detail::ReadFloat(*it, uniform, ctx)) object.transform._localScale = Vec3::One() * uniform;
        } else if (it->is_array() || it->is_object()) {
            if (FieldCodec<Vec3>::Read(*it, v, ctx)) object.transform._localScale = v;
        } else {
            ctx.Error("must be a number or an array of 3 numbers");
        }
    }
    // The local values above are written directly, past the setters, so the transform is marked
    // once for all of them.
    object.transform.MarkDirty();
}

void TemplateInstantiator::AddComponent(SceneObject& object, const Json& node, const Template& tpl,
                                        Scope& scope) {
    const Template::ComponentNode& plan = tpl.Component(node);
    if (!plan.named) {
        Log::Error(scope.source, ": object '", object.transform.Path(), "': a component needs a \"type\"");
        return;
    }
    // The added type is null both for an unknown name and for a type that cannot make a component,
    // so both get the placeholder.
    std::unique_ptr<Component> c = plan.added ? plan.type->makeComponent() : nullptr;
    Component* raw = nullptr;
    // The object is not active yet, so this only sets the component up; OnCreate comes with Finish.
    if (c) {
        raw = object.Add(std::move(c), plan.added);
    } else {
        // The plan has confirmed that "type" is a text, so this reference cannot fail.
        const std::string& name = node["type"].get_ref<const std::string&>();
        Log::Warning(scope.source, ": object '", object.transform.Path(), "': unknown component type '", name,
                     "'; an inert placeholder stands in");
        auto missing = std::make_unique<MissingComponent>();
        missing->typeName = name;
        raw = object.Add(std::move(missing));
    }
    // -1 means the node gave no true or false, and the component keeps its default.
    if (plan.enabled >= 0) raw->_enabled = plan.enabled == 1;
    // The flag is already set from the plan, so true tells ReadFields to pass over "enabled".
    if (raw->_type) QueueFields(*raw, node, tpl, scope, true);
}

void TemplateInstantiator::QueueFields(Component& c, const Json& fields, const Template& tpl, Scope& scope,
                                       bool skipReserved) {
    // A level queues a few hundred.
    if (_pending.capacity() == 0) _pending.reserve(256);
    // Only addresses are stored: the component, the JSON node, the template and the scope must
    // stay in place until the queue is read.
    _pending.push_back({&c, &fields, &tpl, &scope, skipReserved});
}

void TemplateInstantiator::ReadQueuedFields() {
    // Taken whole first: a field read never instantiates, but an OnCreate that runs after may.
    std::vector<PendingFields> pending = std::move(_pending);
    // A moved-from vector has no guaranteed content, so it is emptied outright.
    _pending.clear();
    // One context serves every component, so its texts are not made again for each.
    ReadContext ctx;
    const Scope* scope = nullptr;
    // Captures the scope variable by reference, so each change in the loop below redirects the
    // lookup. It is null only before the first entry sets it.
    ctx.resolveObject = [this, &scope](const std::string& path) { return Resolve(*scope, path); };
    for (const PendingFields& p : pending) {
        if (p.scope != scope) {
            scope = p.scope;
            ctx.source = scope->source;
        }
        ReadFields(p, ctx);
    }
    // Cleared only after the last read, because the entries point into these scopes and held
    // templates.
    _scopes.clear();
    _held.clear();
    _refused.clear();
}

void TemplateInstantiator::ReadFields(const PendingFields& pending, ReadContext& ctx) {
    Component& c = *pending.component;
    if (!c.Type()) return;
    ctx.object = &c.Owner().transform;
    const Json& fields = *pending.fields;
    // Reached for overrides only; a component node had its flag set in AddComponent.
    if (auto it = fields.find("enabled"); it != fields.end() && !pending.skipReserved) {
        ctx.field = "enabled";
        FieldCodec<bool>::Read(*it, c._enabled, ctx);
        ctx.field.clear();
    }
    const TypeInfo& type = *c.Type();
    // The match of members to fields is kept in the template, so later instances reuse it;
    // fromComponent gives the address the values are written to.
    detail::ApplyFields(type, pending.tpl->ComponentFields(fields, type), type.fromComponent(&c), ctx, true);
}

// In a scene the first part of the path names a root: "Door/Handle" looks for "Handle" under the
// roots called "Door". In a single tree the path starts below the root and leaves out its name.
SceneObject* TemplateInstantiator::Resolve(const Scope& scope, const std::string& path) const {
    if (scope.sceneRoots) {
        std::string_view p = path;
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        for (SceneObject* r : *scope.sceneRoots) {
            if (r->Name() != first) continue;
            if (slash == std::string_view::npos) return r;
            // Roots may share a name, so a miss goes on to the next one instead of ending the
            // search.
            if (Transform* t = r->transform.Find(p.substr(slash + 1))) return &t->Owner();
        }
        return nullptr;
    }
    if (!scope.root) return nullptr;
    if (path.empty() || path == ".") return scope.root;
    Transform* t = scope.root->transform.Find(path);
    return t ? &t->Owner() : nullptr;
}

} // namespace engine
