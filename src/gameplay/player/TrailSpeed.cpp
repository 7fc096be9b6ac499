/*
 * Shows or hides a trail in answer to the UseBoosterSpeed event. The trail is found and switched
 * off at creation, and the listener is held only while the component is enabled.
 */
#include "gameplay/player/TrailSpeed.h"

#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

namespace {
// Changes both flags together, so the trail is never left enabled without emitting or the reverse.
void SwitchTrail(engine::TrailRenderer& trail, bool on) {
    trail.emitting = on;
    trail.SetEnabled(on);
}
} // namespace

void TrailSpeed::OnCreate() {
    // A trail assigned beforehand is kept; the search on the own object is only the fallback.
    if (!trail) trail = GetComponent<engine::TrailRenderer>();
    if (engine::TrailRenderer* effect = trail.Get())
        SwitchTrail(*effect, false);
    else
        engine::Log::Warning("TrailSpeed on '", GetTransform().Path(), "': no TrailRenderer; no speed trail");
}

void TrailSpeed::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::UseBoosterSpeed,
                                               &TrailSpeed::OnUseBoosterSpeed);
}

// Must name the same event and handler as OnEnable, so that each registration is undone.
void TrailSpeed::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::UseBoosterSpeed, &TrailSpeed::OnUseBoosterSpeed);
}

void TrailSpeed::OnUseBoosterSpeed(const std::any& payload) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must be
    // exactly bool: an int payload of 1 is ignored.
    const bool* on = std::any_cast<bool>(&payload);
    if (!on) {
        engine::Log::Warning("TrailSpeed on '", GetTransform().Path(),
                             "': UseBoosterSpeed without a bool payload is ignored");
        return;
    }
    if (engine::TrailRenderer* effect = trail.Get()) SwitchTrail(*effect, *on);
}

void TrailSpeed::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, TrailSpeed).Field("trail", &TrailSpeed::trail);
}
