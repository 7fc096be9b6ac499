/*
 * Caches wait objects by duration for sequences, and clears containers by deactivating objects
 * before destroying them.
 */
#include "core/utils/GameHelper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cmath>

std::map<float, engine::Wait::Seconds>& GameHelper::WaitDictionary() {
    static std::map<float, engine::Wait::Seconds> waits;
    return waits;
}

const engine::Wait::Seconds& GameHelper::WaitForSeconds(float time) {
    if (std::isnan(time)) {
        // NaN would break the map's ordering.
        engine::Log::Error("GameHelper.WaitForSeconds: the duration is not a number; waiting 0 s");
        time = 0.0f;
    }
    auto& waits = WaitDictionary();
    // The key is the exact float, so two calls with 0.5f share one entry while a slightly
    // different result of a calculation adds another.
    auto it = waits.find(time);
    if (it == waits.end()) it = waits.emplace(time, engine::Wait::Seconds(time)).first;
    return it->second;
}

void GameHelper::DestroyAllChildren(engine::Transform& parent) {
    // Works on its own copy of the list, so callbacks set off by the deactivation can change the
    // parent's children without upsetting the loop.
    std::vector<engine::Transform*> children = parent.Children();
    for (engine::Transform* child : children)
        DeactivateAndDestroy(child->Owner());
}

void GameHelper::DeactivateAndDestroy(engine::SceneObject& object) {
    object.SetActive(false);
    object.GetWorld().Destroy(&object);
}
