/*
 * Shrinks an object with a delayed tween and then deactivates it: a delay of 1 and a duration of
 * 0.25 hide it after 1.25 seconds.
 */
#include "gameplay/weapons/Debris.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

void ShrinkAndHide(engine::SceneObject& object, float delay, float seconds, engine::Ease ease) {
    // The object may be destroyed during the wait; the Ref lets the callback notice and do
    // nothing.
    engine::Ref<engine::SceneObject> ref(&object);
    engine::TweenSystem::Of(engine::World::Current())
        .Scale(object.transform, engine::Vec3(0.0f, 0.0f, 0.0f), seconds)
        .SetDelay(delay)
        .SetEase(ease)
        .OnComplete([ref] {
            if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
        });
}
