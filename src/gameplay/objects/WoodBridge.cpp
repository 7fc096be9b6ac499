/*
 * Brings a bridge down plank by plank. A touch or a neighbour's push ends in Impact, which frees
 * the plank's body, starts one ImpactNeighbour coroutine per linked plank and starts ShrinkAway,
 * which finally destroys the owner. isImpacted lets Impact take effect once per plank, which also
 * stops the wave from running back over planks it has passed.
 */
#include "gameplay/objects/WoodBridge.h"

#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/Tag.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

using GameResources::Scripts::Common::Tag;

namespace {
constexpr int HopFrames = 2;
constexpr float HopPush = 0.5f;
constexpr float ShrinkDelay = 2.0f;
} // namespace

void WoodBridge::OnContactEnter(const engine::Collision& collision) {
    if (!collision.collider || collision.ContactCount() == 0) return;
    const std::string& tag = collision.collider->Owner().Tag();
    if (tag != Tag::Player && tag != Tag::Dumbbell) return;
    const engine::Vec3 point = collision.GetContact(0).point;
    // Pushes from the contact point towards the plank's position. The unit length gives the plank
    // touched first the full impactForce.
    Impact(point, (GetTransform().Position() - point).Normalized());
}

void WoodBridge::Impact(engine::Vec3 impactPoint, engine::Vec3 impactDirection) {
    if (isImpacted || !IsActiveAndEnabled()) return;
    AudioController::PlaySound(GameSound::WoodCylinderBreak);
    isImpacted = true;
    Owner().SetLayer(engine::Layers::NameToLayer("Piece"));
    if (engine::RigidBody* body = rigidbody.Get()) {
        body->SetUseGravity(true);
        body->SetConstraints(engine::RigidBodyConstraints::None);
        // The direction carries the halving from hop to hop: with impactForce 30 on each plank,
        // the impulses are 30, 15 and 7.5. The point handed on is still the first contact, so a
        // neighbour is pushed there and not at its own centre.
        body->AddForceAtPosition(impactDirection * impactForce, impactPoint, engine::ForceMode::Impulse);
    } else {
        engine::Log::Warning("WoodBridge on '", GetTransform().Path(), "': no body; the plank does not fall");
    }
    for (const engine::Ref<WoodBridge>& neighbour : {woodBridgeRight, woodBridgeLeft})
        if (neighbour) StartSequence(ImpactNeighbour(neighbour, impactPoint, impactDirection * HopPush));
    StartSequence(ShrinkAway());
}

// The parameters are taken by value because the caller's loop is over when the coroutine resumes.
// The neighbour is looked up after the wait, as it may be gone by then.
engine::Sequence WoodBridge::ImpactNeighbour(engine::Ref<WoodBridge> neighbour, engine::Vec3 point,
                                             engine::Vec3 push) {
    co_await engine::Wait::Frames(HopFrames);
    if (WoodBridge* next = neighbour.Get()) next->Impact(point, push);
}

engine::Sequence WoodBridge::ShrinkAway() {
    co_await engine::Wait::Seconds(ShrinkDelay);
    engine::Transform& t = GetTransform();
    // Each axis loses the same amount and stops at 0, so the largest one sets the time: scale (1,
    // 0.5, 3) at speed 2 takes about 1.5 s. shrinkScaleSpeed must be positive, or the plank is not
    // destroyed.
    while (t.LocalScale().x > 0.0f || t.LocalScale().y > 0.0f || t.LocalScale().z > 0.0f) {
        const float step = shrinkScaleSpeed * engine::Time::DeltaTime();
        const engine::Vec3 s = t.LocalScale();
        t.SetLocalScale({std::max(0.0f, s.x - step), std::max(0.0f, s.y - step), std::max(0.0f, s.z - step)});
        co_await engine::Wait::NextFrame();
    }
    GetWorld().Destroy(&Owner());
}

void WoodBridge::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, WoodBridge)
        .Field("woodBridgeRight", &WoodBridge::woodBridgeRight)
        .Field("woodBridgeLeft", &WoodBridge::woodBridgeLeft)
        .Field("rigidbody", &WoodBridge::rigidbody)
        .Field("impactForce", &WoodBridge::impactForce)
        .Field("shrinkScaleSpeed", &WoodBridge::shrinkScaleSpeed)
        .Field("isImpacted", &WoodBridge::isImpacted);
}
