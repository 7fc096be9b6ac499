/*
 * Shoot casts a ray, enables the rope, lets Classify act on the tag of the object hit, gives the
 * rope its end point and then works out where the character should stop. Handlers added to boxes,
 * enemies and doors react later, when these break, die or open. The hooked lists keep repeated
 * shots from adding such handlers twice, while _targetBox and _targetEnemy tell a handler whether
 * its object is still the one held. OnRopeDisable and CallBackTensioned hold work that is dropped
 * once it has run.
 */
#include "gameplay/player/GrapplingGun.h"

#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/Tag.h"
#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/enemies/bosses/BaseMiniBoss.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/objects/DoorListener.h"
#include "gameplay/objects/GroundBox.h"
#include "gameplay/objects/MovingObject.h"
#include "gameplay/objects/Switch.h"
#include "gameplay/objects/WoodenBox.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/PlayerController.h"

#include <algorithm>
#include <cstdint>

using GameResources::Scripts::Common::Tag;
using GameResources::Scripts::GamePlay::Objects::Switch;

namespace {
// Longest shot and stop ray.
constexpr float RayLength = 1000.0f;
// Rope speed while the speed booster runs, and after it.
constexpr float BoostedFireSpeed = 100.0f;
constexpr float NormalFireSpeed = 70.0f;

// The component a tagged target should carry; a target without it is logged and left alone.
template <typename T> T* TargetOf(engine::Collider& hitCollider, const char* kind) {
    // The tag may be on a child collider while the component is higher up, so the search goes
    // through the parents.
    T* target = hitCollider.Owner().GetComponentInParent<T>();
    if (!target)
        engine::Log::Warning("GrapplingGun: '", hitCollider.GetTransform().Path(), "' is tagged ",
                             hitCollider.Owner().Tag(), " but has no ", kind,
                             "; the shot does nothing to it");
    return target;
}
} // namespace

// Each listener added here is removed in OnDisable, so disabling and enabling the gun does not
// make it answer an event twice.
void GrapplingGun::OnEnable() {
    if (GrappleRope* rope = grappleRope.Get())
        rope->OnTensioned.Add(this, &GrapplingGun::OnRopeTensioned);
    else
        engine::Log::Error("GrapplingGun on '", GetTransform().Path(),
                           "': no GrappleRope; the rope never turns taut");
    EventDispatcherExtension::RegisterListener(this, EventID::UseBoosterSpeed,
                                               &GrapplingGun::OnUseBoosterSpeed);
}

void GrapplingGun::OnDisable() {
    if (GrappleRope* rope = grappleRope.Get()) rope->OnTensioned.Remove(this, &GrapplingGun::OnRopeTensioned);
    EventDispatcherExtension::RemoveListener(this, EventID::UseBoosterSpeed,
                                             &GrapplingGun::OnUseBoosterSpeed);
}

// Returns null when nothing is hit, leaving the rope and the last shot's data as they were.
// Otherwise the result is the gun's own ShootData, which the next shot overwrites, so a caller
// that keeps it will see the values change.
std::shared_ptr<ShootData> GrapplingGun::Shoot(engine::Vec3 direction, engine::SceneObject* gunPoint,
                                               int healthPlayer) {
    const engine::Vec3 start = gunPoint ? gunPoint->transform.Position() : GetTransform().Position();
    // The ray is laid out from depth 0 whatever the hand's z: a hand at (3, 2, 1) aiming along x
    // gives the origin (2.5, 2, 0).
    const engine::Vec3 n = direction.Normalized();
    // From half a unit behind the hand, so a surface the hand already touches is still hit.
    const engine::Vec3 origin(start.x - 0.5f * n.x, start.y - 0.5f * n.y, -0.5f * n.z);
    engine::RaycastHit hit;
    // The field lists the layers to skip, so it is inverted into a mask of layers to hit.
    if (!engine::Physics::Raycast(origin, direction, hit, RayLength, ~static_cast<uint32_t>(layerNotCheck)))
        return nullptr;

    GrappleRope* rope = grappleRope.Get();
    // Comes before Classify because RopeDisable ignores a disabled rope, so a release set off by
    // the hit would be lost.
    if (rope) rope->SetEnabled(true);
    engine::SceneObject& hitObject = hit.collider->Owner();
    shootData->normalPlane = hit.normal;
    shootData->hitPosition = hit.point;
    shootData->direction = direction;
    shootData->target = &hitObject;
    // A first value, as is the normal above; FindStopPosition replaces both when it finds a
    // surface behind the target.
    shootData->targetStop = &hitObject;

    const bool mayPull = Classify(*hit.collider, healthPlayer);
    if (rope)
        rope->Shoot(gunPoint, hit.point, hit.collider, mayPull);
    else
        engine::Log::Error("GrapplingGun on '", GetTransform().Path(),
                           "': no GrappleRope; the shot is not drawn");
    // Has to follow Classify, which sets the typeTarget it reads.
    FindStopPosition(direction, start);
    return shootData;
}

// Sets typeTarget, triggers what the hit itself causes and returns whether the rope may pull the
// object.
bool GrapplingGun::Classify(engine::Collider& hitCollider, int healthPlayer) {
    const std::string& tag = hitCollider.Owner().Tag();
    // Forgetting the previous targets first makes the handlers left on them do nothing from now
    // on.
    _targetEnemy.Reset();
    _targetBox.Reset();
    if (tag == Tag::Box) {
        shootData->typeTarget = TypeObject::Box;
        PullBox(hitCollider);
        return true;
    }
    if (tag == Tag::Enemy) {
        shootData->typeTarget = TypeObject::Enemy;
        BaseEnemy* enemy = ReleaseOnDeathOf(hitCollider);
        // In the special mode the rope only pulls an enemy the character outweighs.
        if (!GamePlayData::isSpecialMode) return true;
        // Equal health is enough: 50 against 50 pulls, 49 does not. A target without a BaseEnemy
        // is not pulled in this mode.
        return enemy && healthPlayer >= enemy->GetCurrentHealth();
    }
    if (tag == Tag::MiniBoss) {
        // Reported as an enemy so that the stop position is sought behind it, though the rope does
        // not pull it.
        shootData->typeTarget = TypeObject::Enemy;
        ReleaseOnDeathOf(hitCollider);
        return false;
    }
    if (tag == Tag::Switch) {
        shootData->typeTarget = TypeObject::Switch;
        if (Switch* lever = TargetOf<Switch>(hitCollider, "Switch")) lever->Toggle();
        return false;
    }
    if (tag == Tag::GroundBox) {
        shootData->typeTarget = TypeObject::GroundBox;
        if (GroundBox* block = TargetOf<GroundBox>(hitCollider, "GroundBox")) block->Break();
        AudioController::PlaySound(GameSound::RockBreak);
        return false;
    }
    if (tag == Tag::Heavy) {
        shootData->typeTarget = TypeObject::Heavy;
        return false;
    }
    if (tag == Tag::Door) {
        // Counts as heavy, so the character's stop position is sought beyond the door.
        shootData->typeTarget = TypeObject::Heavy;
        FallWhenOpened(hitCollider);
        return false;
    }
    shootData->typeTarget = TypeObject::Default;
    // The type stays Default, so the character stops at the hit point on the platform itself.
    if (tag == Tag::Movement) RideWhenLanded(hitCollider);
    return false;
}

void GrapplingGun::PullBox(engine::Collider& hitCollider) {
    WoodenBox* box = TargetOf<WoodenBox>(hitCollider, "WoodenBox");
    if (!box) return;
    box->FindTarget();
    box->SetIsPulled(true);
    _targetBox = box;
    // Entries of destroyed boxes are dropped here, which keeps the list from growing with each box
    // ever hit.
    std::erase_if(_hookedBoxes, [](const engine::Ref<WoodenBox>& hooked) { return !hooked; });
    if (std::find(_hookedBoxes.begin(), _hookedBoxes.end(), box) == _hookedBoxes.end()) {
        _hookedBoxes.emplace_back(box);
        engine::Ref<GrapplingGun> gun(this);
        engine::Ref<WoodenBox> pulled(box);
        // The gun and the box are held by Ref, since either may be gone when the event fires. The
        // other tests limit the release to a box that is still the current target and still being
        // pulled.
        auto letGo = [gun, pulled] {
            GrapplingGun* g = gun.Get();
            WoodenBox* b = pulled.Get();
            if (g && b && g->_targetBox == b && b->IsPulled()) g->RopeDisable(false);
        };
        box->OnBroken.AddOwned(this, letGo);
        box->OnKicked.AddOwned(this, letGo);
    }
    engine::Ref<WoodenBox> pulled(box);
    // Clearing first leaves one release callback however often boxes are shot before the rope is
    // let go.
    OnRopeDisable.Clear();
    OnRopeDisable.AddOwned(this, [pulled](bool) {
        if (WoodenBox* b = pulled.Get()) b->SetIsPulled(false);
    });
}

void GrapplingGun::FallWhenOpened(engine::Collider& hitCollider) {
    DoorListener* leaf = TargetOf<DoorListener>(hitCollider, "DoorListener");
    if (!leaf) return;
    std::erase_if(_hookedLeaves, [](const engine::Ref<DoorListener>& hooked) { return !hooked; });
    if (std::find(_hookedLeaves.begin(), _hookedLeaves.end(), leaf) != _hookedLeaves.end()) return;
    _hookedLeaves.emplace_back(leaf);
    engine::Ref<DoorListener> opened(leaf);
    // Only a character that clings to (or travels to) this leaf loses its hold.
    leaf->OnOpen.AddOwned(this, [opened] {
        // Looked up when the door opens, not at the shot, so the test applies to the character
        // alive at that moment.
        PlayerController* player = PlayerController::Instance.Get();
        DoorListener* l = opened.Get();
        engine::SceneObject* holdsOn = player ? player->moveTarget.Get() : nullptr;
        if (!l || !holdsOn || player->IsDeath()) return;
        if (holdsOn == &l->Owner() || holdsOn->transform.IsChildOf(l->GetTransform())) player->Fall();
    });
}

// Works in two steps: letting go of an unbroken rope makes the gun's object a child of the
// platform, and the next rope to turn taut detaches it. A broken rope skips both.
void GrapplingGun::RideWhenLanded(engine::Collider& hitCollider) {
    MovingObject* platform = TargetOf<MovingObject>(hitCollider, "MovingObject");
    if (!platform) return;
    engine::Ref<GrapplingGun> gun(this);
    engine::Ref<MovingObject> carrier(platform);
    OnRopeDisable.AddOwned(this, [gun, carrier](bool isBrokenRope) {
        GrapplingGun* g = gun.Get();
        MovingObject* p = carrier.Get();
        if (isBrokenRope || !g || !p) return;
        p->SetChildObject(&g->Owner());
        g->CallBackTensioned.AddOwned(g, [carrier] {
            if (MovingObject* m = carrier.Get()) m->UnsetChildObject();
        });
    });
}

BaseEnemy* GrapplingGun::ReleaseOnDeathOf(engine::Collider& hitCollider) {
    BaseEnemy* enemy = hitCollider.Owner().GetComponentInParent<BaseEnemy>();
    if (!enemy) {
        engine::Log::Warning("GrapplingGun: '", hitCollider.GetTransform().Path(), "' is tagged ",
                             hitCollider.Owner().Tag(),
                             " but has no BaseEnemy; its death does not release the rope");
        return nullptr;
    }
    // Set before the duplicate check, because an enemy hooked by an earlier shot must still become
    // the current target.
    _targetEnemy = enemy;
    std::erase_if(_hookedEnemies, [](const engine::Ref<BaseEnemy>& hooked) { return !hooked; });
    if (std::find(_hookedEnemies.begin(), _hookedEnemies.end(), enemy) != _hookedEnemies.end()) return enemy;
    _hookedEnemies.emplace_back(enemy);
    engine::Ref<GrapplingGun> gun(this);
    engine::Ref<BaseEnemy> dying(enemy);
    // An enemy that survived an earlier shot may die during a later one at something else.
    const auto release = [gun, dying] {
        GrapplingGun* g = gun.Get();
        BaseEnemy* e = dying.Get();
        if (g && e && g->_targetEnemy == e) g->RopeDisable(false);
    };
    enemy->OnDeath.AddOwned(this, release);
    // A mini-boss knocked back by a hit leaves the rope behind as well.
    if (auto* boss = dynamic_cast<BaseMiniBoss*>(enemy)) boss->OnGetHit.AddOwned(this, release);
    return enemy;
}

void GrapplingGun::FindStopPosition(engine::Vec3 direction, engine::Vec3 start) {
    const TypeObject type = shootData->typeTarget;
    // Other types end the movement at the hit point and keep the normal of the surface that was
    // hit.
    if (type != TypeObject::Box && type != TypeObject::Enemy && type != TypeObject::Heavy) {
        shootData->stopPosition = shootData->hitPosition;
        return;
    }
    // Through the target to the surface behind it.
    engine::RaycastHit hit;
    // For an enemy at x 5 with a wall at x 12 behind it, the stop position, normal and stop target
    // all come from the wall.
    if (engine::Physics::Raycast(engine::Vec3(start.x, start.y, 0.0f), direction, hit, RayLength,
                                 ~static_cast<uint32_t>(layerNotPlane))) {
        shootData->stopPosition = hit.point;
        shootData->normalPlane = hit.normal;
        shootData->targetStop = &hit.collider->Owner();
    } else {
        // With nothing behind the target, the hit point serves, and the normal and stop target
        // stay those of the object hit.
        shootData->stopPosition = shootData->hitPosition;
    }
}

void GrapplingGun::RopeDisable(bool isBrokenRope) {
    GrappleRope* rope = grappleRope.Get();
    // A rope already let go is left alone, so repeated calls run the callbacks once.
    if (!rope || !rope->Enabled()) return;
    rope->SetEnabled(false);
    _targetEnemy.Reset();
    _targetBox.Reset();
    // Emptied before the raise, so a callback that lets go again raises nothing twice.
    engine::Event<bool> callbacks = OnRopeDisable;
    OnRopeDisable.Clear();
    callbacks.Raise(isBrokenRope);
}

void GrapplingGun::OnRopeTensioned(engine::Collider* collider) {
    OnTensioned.Raise(collider);
    // Copied and cleared before the raise, so each callback serves one taut rope and one added by
    // a callback waits for the next.
    engine::Event<> once = CallBackTensioned;
    CallBackTensioned.Clear();
    once.Raise();
}

void GrapplingGun::OnUseBoosterSpeed(const std::any& payload) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    const bool* boosted = std::any_cast<bool>(&payload);
    if (!boosted) {
        engine::Log::Warning("GrapplingGun on '", GetTransform().Path(),
                             "': UseBoosterSpeed without a bool payload is ignored");
        return;
    }
    // Takes effect from the next shot, since the rope works out its travel time when it is fired.
    if (GrappleRope* rope = grappleRope.Get())
        rope->SetFireSpeed(*boosted ? BoostedFireSpeed : NormalFireSpeed);
}

void GrapplingGun::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, GrapplingGun)
        .Field("grappleRope", &GrapplingGun::grappleRope)
        .Field("layerNotCheck", &GrapplingGun::layerNotCheck)
        .Field("layerNotPlane", &GrapplingGun::layerNotPlane)
        .Method("RopeDisable", &GrapplingGun::RopeDisable);
}
