#pragma once
// Root component of every level template: the character placed in it, the enemies, the camera
// bounds and the spawn pose. Replaces the placed character by one of the current skin, applies the
// health rules of normal levels, wakes the enemies at play and puts them to sleep at the end.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <any>
#include <vector>

namespace engine {
class Registry;
class SceneObject;
} // namespace engine
class PlayerController;
class BaseEnemy;

class LevelData : public engine::Component {
public:
    // The level belongs to the special-levels mode (health shown as points).
    bool isModeSpecial = false;
    // The placed character; after the first start the live one (a child of the level's root).
    engine::Ref<PlayerController> player;
    // Every enemy of the level; the length is the level's enemy total.
    std::vector<engine::Ref<BaseEnemy>> enemies;
    // Lower and upper points of the camera's follow range.
    engine::Ref<engine::SceneObject> minPos;
    engine::Ref<engine::SceneObject> maxPos;
    // Spawn pose, recorded at the first start.
    engine::Vec3 posRevive;
    engine::Quat quaternionRevive;

    // Respawns the character.
    void Revive();
    int GetTotalEnemies() const { return static_cast<int>(enemies.size()); }
    // Replaces the live character by a fresh one of the current skin at the spawn pose.
    void UpdateCharacter();
    // Bus handlers; each ignores its payload.
    void OnPlayLevel(const std::any& payload);
    void OnEndGame(const std::any& payload);
    void OnCharacterChanged(const std::any& payload);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    // Maximum health in normal levels: 10 up to saved level 30, 30 from 31 on.
    static constexpr int MaxHealthEarly = 10;
    static constexpr int MaxHealthLate = 30;
    static constexpr int LateFromLevel = 31;
};
