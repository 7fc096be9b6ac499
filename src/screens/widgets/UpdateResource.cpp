/*
 * Shows one resource total and refreshes it when SystemData reports a change. OnEnable writes the
 * text before it registers the listener and OnDisable removes it, so a label catches up on changes
 * made while it was disabled. Enabling plays no effects; those belong to a reported change.
 */
#include "screens/widgets/UpdateResource.h"

#include "core/data/SystemData.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"

#include <string>

void UpdateResource::OnCreate() {
    textData = GetComponent<engine::Text>();
}

void UpdateResource::OnEnable() {
    if (!textData) textData = GetComponent<engine::Text>();
    UpdateText();
    SystemData::RegisterResourceListener(dataType, this, &UpdateResource::OnUpdateResource);
}

// Removal passes the current dataType, so the kind must not change between enabling and disabling.
void UpdateResource::OnDisable() {
    SystemData::RemoveResourceListener(dataType, this, &UpdateResource::OnUpdateResource);
}

void UpdateResource::UpdateText() {
    engine::Text* text = textData.Get();
    if (!text) {
        engine::Log::Error("UpdateResource on '", GetTransform().Path(), "' has no text");
        return;
    }
    int total = SystemData::GetTotalResource(dataType, 0);
    // With the limit at 9999, a total of 9999 shows in full, 10000 shows as "10K" and 12999 as
    // "12K", since the integer division drops the rest.
    text->SetText(total > resourceLimit ? std::to_string(total / 1000) + "K" : std::to_string(total));
}

void UpdateResource::OnUpdateResource() {
    UpdateText();
    // A label may go without the count-up animation or the sparkle.
    if (engine::Animator* animator = animNumber.Get()) animator->Play(ClaimedState);
    if (engine::ParticleSystem* effect = fx.Get()) effect->Play();
}

void UpdateResource::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, UpdateResource)
        .Field("dataType", &UpdateResource::dataType)
        .Field("resourceLimit", &UpdateResource::resourceLimit)
        .Field("textData", &UpdateResource::textData)
        .Field("animNumber", &UpdateResource::animNumber)
        .Field("fx", &UpdateResource::fx)
        .Method("UpdateText", &UpdateResource::UpdateText)
        .Method("OnUpdateResource", &UpdateResource::OnUpdateResource);
}
