/*
 * Homes on the character frame by frame until a contact settles the outcome: a blast on the
 * character, or a tweened flight back to the thrower that ends in a blast there. Throw arms the
 * bomb; Explosion ends both flights and passes on to DeactivateBomb. The flag isReturn decides
 * which contacts count and which side the blast can hurt, so it has to be set before the way back
 * begins. Release is the other way out: it pushes the bomb away and leaves it inert.
 */
#include "gameplay/enemies/bosses/BombGoblin.h"

#include "core/actors/EffectPools.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/LayerGame.h"
#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/common/LevelPieces.h"
#include "gameplay/player/PlayerController.h"

#include <vector>

using GameResources::Scripts::Common::LayerGame;
using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
constexpr float ReturnSpeedUp = 5.0f;
constexpr float ShrinkSeconds = 0.25f;
constexpr float ReleasePush = 10.0f;
} // namespace

void BombGoblin::Throw(engine::SceneObject* thrower) {
    owner = thrower;
    if (engine::SceneObject* ribbon = trail.Get()) ribbon->SetActive(true);
    if (engine::RigidBody* body = GetComponent<engine::RigidBody>()) body->SetIsKinematic(false);
    if (engine::Collider* shape = GetComponent<engine::Collider>()) shape->SetEnabled(true);
    LevelPieces::MoveToLevel(Owner());
    IsDeactivate = false;
    // Without a PlayerController the target stays null, and the next OnFrame then explodes the
    // bomb where it is.
    PlayerController* player = PlayerController::Instance.Get();
    target = player ? &player->Owner() : nullptr;
    if (engine::SceneObject* burning = fx.Get()) burning->SetActive(true);
    follow = true;
}

void BombGoblin::OnFrame() {
    // On the way back the tween owns the position, so homing must stop or both would write it in
    // the same frame.
    if (!follow || isReturn) return;
    engine::SceneObject* goal = target.Get();
    if (!goal) {
        Explosion();
        return;
    }
    // MoveTowards stops at the goal instead of overshooting. At speed 8 and a frame of 0.02 s the
    // step is 0.16 units.
    engine::Transform& own = GetTransform();
    own.SetPosition(engine::Vec3::MoveTowards(own.Position(), goal->transform.Position(),
                                              speed * engine::Time::DeltaTime()));
}

void BombGoblin::OnContactEnter(const engine::Collision& collision) {
    if (IsDeactivate || !collision.owner) return;
    engine::SceneObject& other = *collision.owner;
    // Going back, contacts with the character are ignored, so the touch that turned the bomb round
    // cannot set it off.
    if (isReturn) {
        if (other.CompareTag(Tag::MiniBoss)) Explosion();
        return;
    }
    if (!other.CompareTag(Tag::Player)) return;
    PlayerController* player = other.GetComponentInParent<PlayerController>();
    if (!player || !player->IsMove()) {
        Explosion();
        return;
    }
    // With no thrower to return to, the bomb explodes here while isReturn is still false, so the
    // blast is aimed at the character.
    engine::SceneObject* thrower = owner.Get();
    if (!thrower) {
        Explosion();
        return;
    }
    isReturn = true;
    target = thrower;
    const engine::Vec3 home = thrower->transform.Position();
    // At the default speed of 8 the return runs at 40 units per second, so 20 units take 0.5 s.
    // The goal is the thrower's position at this moment; if the thrower moves off, the tween's
    // completion still explodes the bomb at that spot.
    const float seconds = engine::Vec3::Distance(GetTransform().Position(), home) / (speed * ReturnSpeedUp);
    engine::Ref<BombGoblin> self(this);
    engine::TweenSystem::Of(GetWorld()).Move(GetTransform(), home, seconds).OnComplete([self] {
        if (BombGoblin* bomb = self.Get()) bomb->Explosion();
    });
}

void BombGoblin::Explosion() {
    // A contact with the boss and the end of the return tween can both call this. The flag lets
    // the first through and stops a second blast from doing damage again.
    if (isExplode) return;
    isExplode = true;
    AudioController::PlaySound(GameSound::BombExplode);
    const engine::Vec3 at = GetTransform().Position();
    if (FxBombProvider* pool = FxBombProvider::Instance.Get()) {
        if (engine::SceneObject* blast = pool->GetPooledObject()) {
            blast->transform.SetPosition(at);
            blast->SetActive(true);
        }
    } else {
        engine::Log::Warning("BombGoblin on '", GetTransform().Path(),
                             "': no FxBombProvider; no blast shows");
    }
    // Layer mask and tag have to switch together, since a collider found by one is then tested
    // against the other. Damage goes to the first collider's owner at most, so a body with several
    // colliders in the sphere is hurt once.
    const uint32_t mask = static_cast<uint32_t>(isReturn ? LayerGame::Enemy() : LayerGame::Player());
    const std::vector<engine::Collider*> found = engine::Physics::OverlapSphere(at, explosionRadius, mask);
    const std::string& tag = isReturn ? Tag::MiniBoss : Tag::Player;
    if (!found.empty() && found.front()->Owner().CompareTag(tag)) {
        if (HealthController* health = found.front()->Owner().GetComponentInParent<HealthController>())
            health->TakeDamage(at, engine::Vec3::Zero(), damage, Method::Bomb);
    }
    DeactivateBomb();
}

// The bomb is inert at once, while its shrinking still shows for 0.25 s; the object is then
// switched off, not destroyed.
void BombGoblin::DeactivateBomb() {
    if (engine::SceneObject* burning = fx.Get()) burning->SetActive(false);
    follow = false;
    IsDeactivate = true;
    if (engine::Collider* shape = GetComponent<engine::Collider>()) shape->SetEnabled(false);
    engine::Ref<engine::SceneObject> self(&Owner());
    engine::TweenSystem::Of(GetWorld())
        .Scale(GetTransform(), engine::Vec3::Zero(), ShrinkSeconds)
        .OnComplete([self] {
            if (engine::SceneObject* object = self.Get()) object->SetActive(false);
        });
}

void BombGoblin::Release(engine::Vec3 direction) {
    // Marked inert before the push, so whatever the falling bomb touches cannot explode it.
    IsDeactivate = true;
    LevelPieces::Release(Owner(), direction * ReleasePush);
}

void BombGoblin::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, BombGoblin)
        .Field("fx", &BombGoblin::fx)
        .Field("follow", &BombGoblin::follow)
        .Field("isReturn", &BombGoblin::isReturn)
        .Field("owner", &BombGoblin::owner)
        .Field("target", &BombGoblin::target)
        .Field("IsDeactivate", &BombGoblin::IsDeactivate)
        .Field("speed", &BombGoblin::speed, 0.0f, 1000.0f)
        .Field("trail", &BombGoblin::trail)
        .Field("explosionRadius", &BombGoblin::explosionRadius, 0.0f, 100.0f)
        .Field("damage", &BombGoblin::damage)
        .Field("isExplode", &BombGoblin::isExplode)
        .Method("Explosion", &BombGoblin::Explosion)
        .Method("DeactivateBomb", &BombGoblin::DeactivateBomb);
}
