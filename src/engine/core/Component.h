#pragma once
// Base of every component. Lifecycle hooks are virtuals with empty defaults; override what you use.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    // The registered type name, or the C++ name when the type was never registered.
    const std::string& TypeName() const;
    const TypeInfo* Type() const { return _type; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Runs the sequence up to its first wait at once. On an inactive object it logs an error and
    // does nothing.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Calls a registered method by name after `delay` scaled seconds (and then every `repeatRate`
    // seconds when it is above 0). Not stopped by StopAllSequences.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

protected:
    // Once, when the component first becomes active in the hierarchy (inside instantiate or add).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the component's first frame.
    virtual void OnStart() {}
    // The base versions note that nothing overrides them, so the loop stops calling them.
    virtual void OnPhysicsStep() { _skip |= SkipPhysics; }
    virtual void OnFrame() { _skip |= SkipFrame; }
    virtual void OnLateFrame() { _skip |= SkipLateFrame; }
    virtual void OnDisable() {}
    // Only for components whose OnCreate ran.
    virtual void OnDestroy() {}
    virtual void OnContactEnter(const Collision&) {}
    virtual void OnContactExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // True when the app leaves the foreground, false when it returns.
    virtual void OnAppPause(bool) {}

private:
    friend class World;
    friend class SceneObject;
    friend struct ComponentCalls;
    friend class TemplateInstantiator;
    friend class Scheduler;
    enum : uint8_t { SkipPhysics = 1, SkipFrame = 2, SkipLateFrame = 4 };
    static constexpr uint32_t NotHooked = UINT32_MAX;

    SceneObject* _owner = nullptr;
    const TypeInfo* _type = nullptr;
    uint64_t _sequenceNumber = 0;
    int _order = 0;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledCalled = false;
    uint8_t _skip = 0;
    // Waiting in the world's list of components to join the hook lists.
    bool _hookPending = false;
    // Where it stands in each of the world's hook lists.
    uint32_t _hookAt[3] = {NotHooked, NotHooked, NotHooked};
    // Its sequences that have not ended and its delayed calls still due, so that stopping them when
    // it goes searches the scheduler only for components that have some.
    uint32_t _liveRuns = 0;
    uint32_t _dueCalls = 0;
};

// Lets engine systems (physics, UI) call the protected hooks, with the loop's failure guard.
struct ComponentCalls {
    static void ContactEnter(Component& c, const Collision& collision);
    static void ContactExit(Component& c, const Collision& collision);
    static void TriggerEnter(Component& c, Collider& other);
    static void TriggerExit(Component& c, Collider& other);
};

} // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <typename T> T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _owner->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return _owner->GetComponentInParent<T>();
}
} // namespace engine
