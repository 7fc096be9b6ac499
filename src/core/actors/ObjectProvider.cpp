/*
 * Serves inactive copies of one template and makes another when none is free. OnStart fills the
 * pool up front, GetPooledObject searches it in creation order, and both get new copies from
 * CreateCopy, which appends them to the list. Nothing marks a copy as taken: it counts as free
 * until the caller activates it, so a second request before that returns the same object.
 */
#include "core/actors/ObjectProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

engine::SceneObject* ObjectProvider::GetPooledObject() {
    for (const engine::Ref<engine::SceneObject>& entry : objectPool) {
        engine::SceneObject* object = entry.Get();
        // An entry whose object is gone gives null and is passed over; it stays in the list.
        if (object && !object->IsDestroying() && !object->ActiveInHierarchy()) return object;
    }
    return CreateCopy();
}

void ObjectProvider::OnStart() {
    objectPool.clear();
    // Stops at the first failure, so a missing template logs one error at start instead of
    // poolSize of them.
    for (int i = 0; i < poolSize; ++i)
        if (!CreateCopy()) break;
}

engine::SceneObject* ObjectProvider::CreateCopy() {
    if (!objectTemplate) {
        engine::Log::Error(TypeName(), " on '", GetTransform().Path(),
                           "': no object template; no effect is made");
        return nullptr;
    }
    // At the top of the scene, not under a level, so copies outlive level reloads.
    engine::SceneObject* copy = GetWorld().Instantiate(*objectTemplate);
    if (!copy) return nullptr;
    // Switched off before it joins the pool, because the search takes only inactive objects as
    // free.
    copy->SetActive(false);
    objectPool.emplace_back(copy);
    return copy;
}

void ObjectProvider::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ObjectProvider)
        .Field("objectTemplate", &ObjectProvider::objectTemplate)
        .Field("poolSize", &ObjectProvider::poolSize);
}
