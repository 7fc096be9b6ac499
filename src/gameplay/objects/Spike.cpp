/*
 * Deals trap damage on contact while a level is in play. The PlayGame and EndGame events switch
 * isGamePlay, which OnContactEnter checks first; the listeners are held from OnEnable to
 * OnDisable, so an event sent while the component is disabled does not change the flag. One
 * lastTimeHit serves all victims, so a hit on one also delays a hit on another.
 */
#include "gameplay/objects/Spike.h"

#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "gameplay/common/HealthController.h"

using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
constexpr float HitInterval = 0.5f;
} // namespace

void Spike::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::PlayGame, &Spike::OnPlayGame);
    EventDispatcherExtension::RegisterListener(this, EventID::EndGame, &Spike::OnEndGame);
}

// Has to mirror OnEnable: each listener added there is removed here with the same event and
// handler.
void Spike::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::PlayGame, &Spike::OnPlayGame);
    EventDispatcherExtension::RemoveListener(this, EventID::EndGame, &Spike::OnEndGame);
}

void Spike::OnPlayGame(const std::any&) {
    isGamePlay = true;
}

void Spike::OnEndGame(const std::any&) {
    isGamePlay = false;
}

void Spike::OnContactEnter(const engine::Collision& collision) {
    // GetContact(0) is read further down, so a collision without contact points has to be dropped
    // here.
    if (!isGamePlay || !collision.collider || collision.ContactCount() == 0) return;
    engine::SceneObject& other = collision.collider->Owner();
    if (other.Tag() != Tag::Player && other.Tag() != Tag::Enemy) return;
    const float now = engine::Time::RealtimeSinceStartup();
    // After a hit at 10.0 s, a contact at 10.5 is still refused and one at 10.6 counts. The time
    // is stored before the health lookup, so the warning below is held to the same rate.
    if (now - lastTimeHit <= HitInterval) return;
    lastTimeHit = now;
    HealthController* health = other.GetComponentInParent<HealthController>();
    if (!health) {
        engine::Log::Warning("Spike on '", GetTransform().Path(), "': '", other.transform.Path(),
                             "' has no HealthController; the spikes do no damage");
        return;
    }
    health->TakeDamage(GetTransform().Position(), -collision.GetContact(0).normal, damage, Method::Trap,
                       nullptr);
}

void Spike::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Spike).Field("damage", &Spike::damage).Field("isGamePlay", &Spike::isGamePlay);
}
