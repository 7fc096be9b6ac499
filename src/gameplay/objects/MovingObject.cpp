/*
 * Carries one object at a time by making it a child of this one, and later hands it back to the
 * level. Call UnsetChildObject before attaching another, since only the latest child is
 * remembered.
 */
#include "gameplay/objects/MovingObject.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"

void MovingObject::SetChildObject(engine::SceneObject* child) {
    if (!child) return;
    childObject = child;
    child->transform.SetParent(&GetTransform(), true);
}

void MovingObject::UnsetChildObject() {
    engine::SceneObject* child = childObject.Get();
    // Cleared even when the child no longer exists. Without a current level, the child ends up
    // with no parent.
    childObject.Reset();
    if (!child) return;
    LevelData* level = GamePlayData::levelData.Get();
    child->transform.SetParent(level ? &level->GetTransform() : nullptr, true);
}

void MovingObject::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, MovingObject)
        .Field("childObject", &MovingObject::childObject)
        .Method("UnsetChildObject", &MovingObject::UnsetChildObject);
}
