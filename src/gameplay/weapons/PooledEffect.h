#pragma once
// Takes an effect from its pool, places it and activates it (the effects play on activation).
// Without a pool in the scene the effect is skipped with a warning naming who asked.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

#include <string>

template <typename Pool>
engine::SceneObject* PlayPooledEffect(engine::Vec3 position, const std::string& who, const char* poolName) {
    Pool* pool = Pool::Instance.Get();
    if (!pool) {
        engine::Log::Warning(who, ": no ", poolName, " in the scene; the effect is not shown");
        return nullptr;
    }
    engine::SceneObject* effect = pool->GetPooledObject();
    if (!effect) return nullptr;
    effect->transform.SetPosition(position);
    effect->SetActive(true);
    return effect;
}
