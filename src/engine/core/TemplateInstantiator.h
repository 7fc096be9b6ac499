#pragma once
// Builds object trees from templates in two passes: every object and component first, then the
// components' fields, so a $ref finds its object at once and nothing holds an address into a field
// that a later write may move; then OnCreate and OnEnable of the active part of the tree.

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class SceneObject;
class Template;
class Transform;
class Component;

class TemplateInstantiator {
public:
    explicit TemplateInstantiator(World& world) : _world(world) {}

    SceneObject* Instantiate(const Template& tpl, Transform* parent, const Vec3* position,
                             const Quat* rotation);
    // One node of a template, named by its JSON pointer ("" for the root).
    SceneObject* InstantiateNode(const Template& tpl, const std::string& nodePointer, Transform* parent);
    // The root's children become root objects of the world.
    void InstantiateScene(const Template& tpl);

private:
    // Where $refs resolve: the root of the template being read, or a scene's roots.
    struct Scope {
        SceneObject* root = nullptr;
        std::vector<SceneObject*>* sceneRoots = nullptr;
        std::string source;
    };

    // Fields of a component waiting for the second pass, in the order they are authored (a nested
    // template's own, then the outer template's components, children and overrides).
    struct PendingFields {
        Component* component;
        const Json* fields;
        const Template* tpl; // the template `fields` belongs to, which keeps its plan
        Scope* scope;
        bool skipReserved;
    };

    SceneObject* Build(const Json& node, const Template& tpl, const std::string& pointer, Transform* parent,
                       Scope* outer, int depth);
    SceneObject* BuildNested(const Json& node, const Template& outerTpl, const std::string& pointer,
                             Transform* parent, Scope& outer, int depth);
    void ApplyObjectKeys(SceneObject& object, const Json& node, const std::string& source);
    void AddComponent(SceneObject& object, const Json& node, const Template& tpl, Scope& scope);
    void QueueFields(Component& c, const Json& fields, const Template& tpl, Scope& scope, bool skipReserved);
    // The second pass: reads the queued fields, then lets go of the scopes of this instantiation.
    void ReadQueuedFields();
    void ReadFields(const PendingFields& pending, ReadContext& ctx);
    SceneObject* Resolve(const Scope& scope, const std::string& path) const;
    SceneObject* NewObject(const std::string& name, Transform* parent);
    // Places the built tree, resolves its $refs and activates it.
    SceneObject* Finish(SceneObject* top, Transform* parent, const Vec3* position, const Quat* rotation);

    World& _world;
    ReadContext _keys; // for the object keys of every node, so its texts are not made again for each
    std::vector<PendingFields> _pending;
    std::vector<std::unique_ptr<Scope>> _scopes;
    std::vector<std::shared_ptr<const Template>> _held; // nested templates, until their fields are read
    // The templates whose trees are being built, outermost first; one that comes again nests itself.
    std::vector<const Template*> _nesting;
    std::vector<const Template*> _refused; // reported once an instantiation
};

} // namespace engine
