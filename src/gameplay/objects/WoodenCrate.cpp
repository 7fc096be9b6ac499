/*
 * Breaks a crate that holds an enemy and prizes. OnContactEnter sorts contacts by tag: the
 * character takes a hit and breaks the crate, an axe breaks it when IsReturn() is true, and a
 * dumbbell breaks it outright. Each case passes its own direction to Broken, which hides the
 * crate, activates the prizes, shatters the Breakable and frees the enemy. isBroken lets Broken
 * take effect once.
 */
#include "gameplay/objects/WoodenCrate.h"

#include "core/actors/EffectPools.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/enemies/shooters/AxeNormalEnemy.h"
#include "gameplay/objects/Breakable.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/weapons/Axe.h"
#include "gameplay/weapons/PooledEffect.h"

using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

void WoodenCrate::OnContactEnter(const engine::Collision& collision) {
    if (!collision.collider) return;
    engine::SceneObject& other = collision.collider->Owner();
    // Without contact points the crate's own position serves as the place of the hit and of the
    // effect.
    const engine::Vec3 point =
        collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform().Position();
    const std::string& tag = other.Tag();
    if (tag == Tag::Player) {
        PlayerController* player = other.GetComponentInParent<PlayerController>();
        if (!player) {
            engine::Log::Warning("WoodenCrate on '", GetTransform().Path(), "': '", other.transform.Path(),
                                 "' is tagged Player but has no PlayerController");
            return;
        }
        // Knocked back horizontally, against its travel.
        const engine::Vec3 travel = player->MoveDirection();
        // An x of 0 counts as moving right and so pushes to -1. travel was copied before this
        // call, so Broken still gets the direction from before the hit.
        player->GetHit(point, engine::Vec3(travel.x < 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f), Method::WoodenCrate);
        Broken(travel, point);
    } else if (tag == Tag::Axe) {
        Axe* axe = other.GetComponentInParent<Axe>();
        // An axe that is not returning is ignored: it neither breaks the crate nor gets
        // deactivated.
        if (!axe || !axe->IsReturn()) return;
        // The direction is read while the axe is still active; DeactivateAxe comes last.
        Broken(axe->Direction(), point);
        axe->DeactivateAxe();
    } else if (tag == Tag::Dumbbell) {
        // Breaks straight down, whatever way the dumbbell was moving.
        Broken(engine::Vec3(0.0f, -1.0f, 0.0f), point);
    }
}

// A missing part does not stop the break: each reference is tested by itself, and a lost Breakable
// or enemy leaves a warning while the other steps still run.
void WoodenCrate::Broken(engine::Vec3 direction, engine::Vec3 pointHit) {
    if (isBroken) return;
    isBroken = true;
    PlayPooledEffect<FxHitObjectProvider>(pointHit, "WoodenCrate on '" + GetTransform().Path() + "'",
                                          "FxHitObjectProvider");
    AudioController::PlaySound(GameSound::WoodBoxBreak);
    if (engine::MeshRenderer* m = mesh.Get()) m->SetEnabled(false);
    // Off before the prizes, the pieces and the enemy are released, so that they do not come out
    // inside an active collider.
    if (engine::Collider* c = col.Get()) c->SetEnabled(false);
    if (engine::RigidBody* body = rig.Get()) body->SetIsKinematic(false);
    // Empty entries are skipped. Objects listed in prices have to start inactive for the break to
    // reveal them.
    for (const engine::Ref<engine::SceneObject>& prize : prices)
        if (engine::SceneObject* p = prize.Get()) p->SetActive(true);
    if (Breakable* breakable = _breakable.Get())
        breakable->Break(direction);
    else
        engine::Log::Warning("WoodenCrate on '", GetTransform().Path(),
                             "': no Breakable; the crate does not shatter");
    // Comes last, so the enemy is told once the crate is hidden and shattered. A crate without an
    // enemy still breaks, with a warning.
    if (AxeNormalEnemy* enemy = normalEnemy.Get())
        enemy->BreakWoodenCrate();
    else
        engine::Log::Warning("WoodenCrate on '", GetTransform().Path(), "': no enemy inside to free");
}

void WoodenCrate::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, WoodenCrate)
        .Field("normalEnemy", &WoodenCrate::normalEnemy)
        .Field("prices", &WoodenCrate::prices)
        .Field("col", &WoodenCrate::col)
        .Field("rig", &WoodenCrate::rig)
        .Field("_breakable", &WoodenCrate::_breakable)
        .Field("mesh", &WoodenCrate::mesh)
        .Field("isBroken", &WoodenCrate::isBroken);
}
