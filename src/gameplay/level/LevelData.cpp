/*
 * Keeps one character alive in the level and ties the enemies to the course of play. OnStart
 * records the spawn pose and then calls UpdateCharacter, which also serves revives and skin
 * changes: it takes the old character's health, destroys it, spawns the current skin, sets the new
 * health and points the camera at it. Bus events wake the enemies and put them to sleep while the
 * level is enabled.
 */
#include "gameplay/level/LevelData.h"

#include "core/data/GameData.h"
#include "core/events/EventDispatcherExtension.h"
#include "core/skins/CharacterAsset.h"
#include "core/utils/GameHelper.h"
#include "engine/core/Bindings.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/HealthBar.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/skins/SkinController.h"

namespace {
// Special-mode enemies show the character's points; they are found by their registered type, so
// the level needs nothing else of them.
const char* const SpecialEnemyType = "BaseSpecialEnemyController";
// Called by name, so it must match the name under which the enemy type registers the method.
const char* const SetEnemyPointMethod = "SetEnemyPoint";
constexpr float EnemyScale = 1.2f;
} // namespace

void LevelData::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::PlayGame, &LevelData::OnPlayLevel);
    EventDispatcherExtension::RegisterListener(this, EventID::EndGame, &LevelData::OnEndGame);
    EventDispatcherExtension::RegisterListener(this, EventID::ChangeCharacter,
                                               &LevelData::OnCharacterChanged);

    for (const engine::Ref<BaseEnemy>& entry : enemies) {
        BaseEnemy* enemy = entry.Get();
        if (!enemy) continue;
        // Each time the level is enabled.
        enemy->GetTransform().SetLocalScale(enemy->GetTransform().LocalScale() * EnemyScale);
        if (!isModeSpecial || !enemy->Type() || !enemy->Type()->Implements(SpecialEnemyType)) continue;
        // The points are the health of the character held at this moment; replacing the character
        // later does not send them again.
        if (PlayerController* placed = player.Get())
            engine::CallMethod(*enemy, SetEnemyPointMethod, placed->GetCurrentHealth());
        else
            engine::Log::Warning("LevelData on '", GetTransform().Path(),
                                 "': no character placed; special enemies keep their points");
    }
}

void LevelData::OnDisable() {
    // A level that is switched off must stop answering events, so each registration in OnEnable
    // has its removal here.
    EventDispatcherExtension::RemoveListener(this, EventID::PlayGame, &LevelData::OnPlayLevel);
    EventDispatcherExtension::RemoveListener(this, EventID::EndGame, &LevelData::OnEndGame);
    EventDispatcherExtension::RemoveListener(this, EventID::ChangeCharacter, &LevelData::OnCharacterChanged);
}

void LevelData::OnStart() {
    if (PlayerController* placed = player.Get()) {
        // Recorded before UpdateCharacter, which destroys the placed character and spawns its
        // successor at this pose.
        posRevive = placed->GetTransform().Position();
        quaternionRevive = placed->GetTransform().Rotation();
    } else {
        engine::Log::Warning("LevelData on '", GetTransform().Path(),
                             "': no character placed; the character spawns at the level's origin");
        posRevive = GetTransform().Position();
        quaternionRevive = GetTransform().Rotation();
    }
    UpdateCharacter();

    CameraFollow* camera = CameraFollow::Instance.Get();
    if (!camera) {
        engine::Log::Warning("LevelData on '", GetTransform().Path(),
                             "': no CameraFollow; the camera is not set up");
        return;
    }
    if (minPos && maxPos)
        camera->SetRange(minPos->transform.Position(), maxPos->transform.Position());
    else
        engine::Log::Warning("LevelData on '", GetTransform().Path(),
                             "': minPos or maxPos is not set; the camera keeps its follow range");
    // Comes last, when UpdateCharacter has set the target and the range is in place.
    camera->ResetCamera(true);
}

void LevelData::UpdateCharacter() {
    int health = 0;
    if (PlayerController* old = player.Get()) {
        // Must be read before the character is destroyed. After GameController::Revive this is the
        // last living health, not that of the dead character; with no old character it stays 0.
        health = old->GetCurrentHealth();
        GameHelper::DeactivateAndDestroy(old->Owner());
    }
    // Emptied before the checks below, so that an early return leaves no reference to the
    // destroyed character.
    player.Reset();

    SkinController* skins = SkinController::Instance.Get();
    std::shared_ptr<CharacterData> skin = skins ? skins->GetCurrentCharacter() : nullptr;
    std::shared_ptr<const engine::Template> characterTemplate =
        skin && skin->asset ? skin->asset->template_ : nullptr;
    if (!characterTemplate) {
        engine::Log::Error("LevelData on '", GetTransform().Path(),
                           "': ", skins ? "the current skin has no character template" : "no SkinController",
                           "; no character is spawned");
        return;
    }
    engine::SceneObject* spawned =
        GetWorld().Instantiate(*characterTemplate, posRevive, quaternionRevive, &GetTransform());
    PlayerController* character = spawned ? spawned->GetComponent<PlayerController>() : nullptr;
    if (!character) {
        engine::Log::Error("LevelData on '", GetTransform().Path(), "': character template '",
                           characterTemplate->Source(), "' has no PlayerController at its root");
        return;
    }
    player = character;

    // Two different flags decide the health: isModeSpecial belongs to the level template, while
    // GamePlayData::isSpecialMode is the mode passed to LoadLevel.
    if (isModeSpecial) character->SetModeSpecialWithHealth(health);
    if (!GamePlayData::isSpecialMode) {
        int maximum = MaxHealthEarly;
        // The saved level sets the maximum, not the number of the running level.
        const int savedLevel = SystemData::Level();
        if (savedLevel >= LateFromLevel) {
            maximum = MaxHealthLate;
            // At saved level 31 each spawn refills the stored health to 30. From 32 on it carries
            // over: a stored 12 gives 12 of 30.
            if (savedLevel == LateFromLevel) GameData::SetCurrentHealth(MaxHealthLate);
        }
        // Nothing left counts as a full refill, so a character never spawns with 0 health in a
        // normal level.
        if (GameData::CurrentHealth() <= 0) GameData::SetCurrentHealth(maximum);
        character->SetMaxHealth(maximum, GameData::CurrentHealth());
    }

    // Done after the health rules, so the bar is initialised on a character whose health is
    // already set.
    if (HealthBar* bar = spawned->GetComponentInChildren<HealthBar>())
        bar->Init();
    else
        engine::Log::Error("HealthBar not found");

    if (CameraFollow* camera = CameraFollow::Instance.Get())
        camera->SetTarget(spawned);
    else
        engine::Log::Warning("LevelData on '", GetTransform().Path(),
                             "': no CameraFollow to follow the character");
}

void LevelData::Revive() {
    // UpdateCharacter switches the old character off and destroys it, once.
    UpdateCharacter();
}

void LevelData::OnCharacterChanged(const std::any&) {
    // Without a character in play there is nothing to replace. The new skin appears at the spawn
    // pose, not where the old character stood.
    if (PlayerController::Instance) UpdateCharacter();
}

void LevelData::OnPlayLevel(const std::any&) {
    for (const engine::Ref<BaseEnemy>& entry : enemies)
        if (BaseEnemy* enemy = entry.Get()) enemy->SetWakeUp(true);
}

void LevelData::OnEndGame(const std::any&) {
    for (const engine::Ref<BaseEnemy>& entry : enemies)
        if (BaseEnemy* enemy = entry.Get()) enemy->SetWakeUp(false);
}

void LevelData::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, LevelData)
        .Field("isModeSpecial", &LevelData::isModeSpecial)
        .Field("player", &LevelData::player)
        .Field("enemies", &LevelData::enemies)
        .Field("minPos", &LevelData::minPos)
        .Field("maxPos", &LevelData::maxPos)
        .Method("Revive", &LevelData::Revive)
        .Method("UpdateCharacter", &LevelData::UpdateCharacter);
}
