/*
 * Keeps an object's active flag and component list in step with its world. Adding a component
 * stores it, sets its owner and type, then has the world register it and, on an active object,
 * create and enable it. Changing the flag or adding a component also raises the world's tree
 * version.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : transform(*this), _world(&world), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    ++_world->_treeVersion;
    if (!_inWorld) return;
    // Under an inactive parent the effective state stays inactive either way, so recording the
    // object's own flag is enough.
    bool parentActive = !transform.Parent() || transform.Parent()->Owner().ActiveInHierarchy();
    if (!parentActive) return;
    _world->ChangeActivation(*this, active);
}

Component* SceneObject::Add(std::unique_ptr<Component> component) {
    // typeid of a reference gives the class of the actual object, not Component.
    const Component& added = *component;
    const TypeInfo* type = Registry::Instance().Find(typeid(added));
    return Add(std::move(component), type);
}

Component* SceneObject::Add(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* c = component.get();
    c->_owner = this;
    c->_type = type;
    // An unregistered class has no type info and keeps its default order.
    if (c->_type) c->_order = c->_type->executionOrder;
    _components.push_back(std::move(component));
    ++_componentsVersion;
    ++_world->_treeVersion;
    if (_inWorld) {
        _world->RegisterComponent(c);
        if (_activeInHierarchy) _world->CreateAndEnable(*c);
    }
    return c;
}

Component* SceneObject::AddComponent(const std::string& typeName) {
    auto c = Registry::Instance().Create(typeName);
    if (!c) {
        Log::Error("AddComponent: no component type named '", typeName, "' (on '", transform.Path(), "')");
        return nullptr;
    }
    return Add(std::move(c));
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    for (auto& c : _components) {
        if (c->IsDestroying()) continue;
        // An unregistered component has no known bases, so it matches by its own name alone.
        if (c->_type ? c->_type->IsA(std::string(typeName)) : c->TypeName() == typeName) return c.get();
    }
    return nullptr;
}

void SceneObject::CollectComponentsInChildren(std::vector<Component*>& out, bool includeInactive) const {
    WalkTree(*this, [&](const SceneObject& o) {
        // Passing over an object leaves out its whole subtree, not just its own components.
        if ((!includeInactive && !o._activeInHierarchy) || o.IsDestroying()) return WalkStep::Over;
        for (auto& c : o._components)
            if (!c->IsDestroying()) out.push_back(c.get());
        return WalkStep::Into;
    });
}

} // namespace engine
