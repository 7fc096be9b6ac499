#pragma once
// A node of the scene: name, tag, layer, active flag, transform and components. Owned by its world.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class World;
class Template;

// What a tree walk does after visiting an object: go into its children, pass over them, or stop.
enum class WalkStep { Into, Over, Stop };

class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& GetWorld() const { return *_world; }
    Transform transform;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Runs the enable or disable calls of the whole subtree before it returns.
    void SetActive(bool active);

    // Adds a component; when the object is active its OnCreate and OnEnable run before this returns.
    template <typename T> T* AddComponent() { return static_cast<T*>(Add(std::make_unique<T>())); }
    // Adds a registered component by name; null (with an error logged) when the name is unknown.
    Component* AddComponent(const std::string& typeName);

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    // This object first, then descendants depth-first.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T> T* GetComponentInParent() const;
    // By registered type name, base types included.
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Bumped whenever a component is added or removed, for whoever keeps what it found among them.
    uint64_t ComponentsVersion() const { return _componentsVersion; }

    // The template this object was made from (so it can be instantiated again), if any.
    const std::shared_ptr<const Template>& Source() const { return _source; }
    const std::string& SourceNode() const { return _sourceNode; }

private:
    friend class World;
    friend class Transform;
    friend class TemplateInstantiator;
    friend class Component;
    Component* Add(std::unique_ptr<Component> component);
    // `type` is what the registry finds for the component's class (a template's plan knows it).
    Component* Add(std::unique_ptr<Component> component, const struct TypeInfo* type);
    void CollectComponentsInChildren(std::vector<Component*>& out, bool includeInactive) const;

    World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _keepAcrossScenes = false;
    bool _inWorld = false;
    uint32_t _worldIndex = 0; // its place in the world's list of objects
    std::vector<std::unique_ptr<Component>> _components;
    uint64_t _componentsVersion = 0;
    std::shared_ptr<const Template> _source;
    std::string _sourceNode;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

// Visits `object` and its descendants depth-first in child order, as the visitor directs; false
// when the visitor stopped the walk. The visitor must not change the tree it walks.
template <typename O, typename F> bool WalkTree(O& object, F&& visit) {
    WalkStep step = visit(object);
    if (step == WalkStep::Stop) return false;
    if (step == WalkStep::Into)
        for (Transform* child : object.transform.Children())
            if (!WalkTree(child->Owner(), visit)) return false;
    return true;
}

// The component as a T, or null. A final type is told by its exact type, far cheaper than a cast
// that searches the class tree, which the per-frame look-ups of the UI and physics would pay.
template <typename T> T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>)
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <typename T> T* SceneObject::GetComponent() const {
    for (auto& c : _components)
        if (!c->IsDestroying())
            if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
        if (!c->IsDestroying())
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <typename T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponentsInChildren(all, includeInactive);
    for (auto* c : all)
        if (auto* t = ComponentAs<T>(c)) return t;
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponentsInChildren(all, includeInactive);
    std::vector<T*> out;
    for (auto* c : all)
        if (auto* t = ComponentAs<T>(c)) out.push_back(t);
    return out;
}

template <typename T> T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (auto* c = t->Owner().GetComponent<T>()) return c;
    return nullptr;
}

} // namespace engine
