/*
 * A contact with the character passes through a chain of tests, then knocks them back, starts the
 * owner's block reaction, and plays a sound and a pooled effect. Release clears isActivate, the
 * first thing the contact handler tests.
 */
#include "gameplay/enemies/melee/Shield.h"

#include "core/actors/EffectPools.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "gameplay/common/LevelPieces.h"
#include "gameplay/enemies/melee/ShieldNormalEnemy.h"
#include "gameplay/player/PlayerController.h"

using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
constexpr float HitInterval = 0.5f;
} // namespace

void Shield::OnContactEnter(const engine::Collision& collision) {
    if (!isActivate || !collision.owner || !collision.owner->CompareTag(Tag::Player)) return;
    const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // lastTimeHit starts at -1000, so the very first contact always passes.
    if (now - lastTimeHit < HitInterval) return;
    // The push is against the horizontal part of the shield's up axis: up.x of 0.7 pushes left,
    // -0.7 or exactly 0 pushes right.
    const engine::Vec3 force = GetTransform().Up().x > 0.0f ? engine::Vec3::Left() : engine::Vec3::Right();
    if (PlayerController* player = PlayerController::Instance.Get())
        player->GetHit(GetTransform().Position(), force, Method::Shield);
    if (ShieldNormalEnemy* owner = shieldNormalEnemy.Get()) StartSequence(owner->BackHit());
    AudioController::PlaySound(GameSound::AttackInShield);
    if (FxShieldHitProvider* pool = FxShieldHitProvider::Instance.Get()) {
        // Placed before it is activated, so it doesn't show at its previous spot. Without contact
        // points the shield's own position is used.
        if (engine::SceneObject* fx = pool->GetPooledObject()) {
            fx->transform.SetPosition(collision.contacts.empty() ? GetTransform().Position()
                                                                 : collision.contacts.front().point);
            fx->SetActive(true);
        }
    }
    // Written only for accepted hits: after one at 10.0 s a touch at 10.3 s is ignored and doesn't
    // delay the next, possible from 10.5 s.
    lastTimeHit = now;
}

// Cleared first, so the falling shield can no longer knock anyone back.
void Shield::Release() {
    isActivate = false;
    LevelPieces::Release(Owner(), engine::Vec3::Zero());
}

void Shield::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Shield)
        .Field("shieldNormalEnemy", &Shield::shieldNormalEnemy)
        .Field("isActivate", &Shield::isActivate)
        .Field("lastTimeHit", &Shield::lastTimeHit)
        .Method("Release", &Shield::Release);
}
