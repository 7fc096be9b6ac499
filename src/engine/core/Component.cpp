/*
 * Holds the parts of a component that need its owner or its world. Sequences and delayed calls are
 * passed to the world's Scheduler along with the component, so that they can be stopped per
 * component. These calls reach the world through _owner unchecked, so the component must already
 * belong to an object; SetEnabled, IsActiveAndEnabled and TypeName also work before that.
 */
#include "engine/core/Component.h"

#include "engine/core/Guard.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

#include <cxxabi.h>
#include <map>
#include <mutex>
#include <typeindex>

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _owner->transform;
}
World& Component::GetWorld() const {
    return _owner->GetWorld();
}

const std::string& Component::TypeName() const {
    if (_type) return _type->name;
    // The result is a reference, so names of unregistered types need lasting storage. Map nodes do
    // not move when others are added, and the mutex guards the map shared by all components.
    static std::mutex mutex;
    static std::map<std::type_index, std::string> names;
    std::lock_guard lock(mutex);
    auto [it, added] = names.try_emplace(typeid(*this));
    if (added) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
        it->second = status == 0 && demangled ? demangled : typeid(*this).name();
        // __cxa_demangle allocates its result with malloc and leaves it to the caller to free;
        // freeing null is harmless.
        std::free(demangled);
    }
    return it->second;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_owner) _owner->GetWorld().MarkTreeChanged();
    // The new flag is kept even when this returns, but enabling or disabling in the world happens
    // only for a live component on an active object.
    if (!_owner || !_owner->_inWorld || !_owner->ActiveInHierarchy() || IsDestroying()) return;
    if (enabled)
        GetWorld().CreateAndEnable(*this);
    else
        GetWorld().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->ActiveInHierarchy() && !IsDestroying();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return GetWorld().GetScheduler().StartSequence(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    if (handle) GetWorld().GetScheduler().StopSequence(handle.id);
}

void Component::StopAllSequences() {
    GetWorld().GetScheduler().StopSequencesOf(*this);
}

void Component::Invoke(const std::string& method, float delay) {
    // A repeat rate of 0 makes it a single call.
    GetWorld().GetScheduler().AddDelayedCall(*this, method, delay, 0.0f);
}

void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    GetWorld().GetScheduler().AddDelayedCall(*this, method, delay, repeatRate);
}

void Component::CancelInvoke() {
    // A null name cancels by component alone, whatever the method.
    GetWorld().GetScheduler().CancelDelayedCalls(*this, nullptr);
}
void Component::CancelInvoke(const std::string& method) {
    GetWorld().GetScheduler().CancelDelayedCalls(*this, &method);
}
bool Component::IsInvoking(const std::string& method) const {
    return GetWorld().GetScheduler().HasDelayedCall(*this, method);
}

// A component already being destroyed gets no more contact or trigger hooks; the same check guards
// the three calls below.
void ComponentCalls::ContactEnter(Component& c, const Collision& collision) {
    if (!c.IsDestroying()) GuardedCall(c, "OnContactEnter", [&] { c.OnContactEnter(collision); });
}
void ComponentCalls::ContactExit(Component& c, const Collision& collision) {
    if (!c.IsDestroying()) GuardedCall(c, "OnContactExit", [&] { c.OnContactExit(collision); });
}
void ComponentCalls::TriggerEnter(Component& c, Collider& other) {
    if (!c.IsDestroying()) GuardedCall(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}
void ComponentCalls::TriggerExit(Component& c, Collider& other) {
    if (!c.IsDestroying()) GuardedCall(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}

} // namespace engine
