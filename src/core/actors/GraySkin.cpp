/*
 * Dresses a body in a gray material and fades its gray amount up to 1 over a set duration.
 * SetGrayMaterial swaps the material and starts FadeGray as a sequence, which advances once per
 * physics step.
 */
#include "core/actors/GraySkin.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {
const char* const GrayProperty = "_GrayScaleAmount";
}

void GraySkin::SetGrayMaterial() {
    if (!grayMaterial) {
        engine::Log::Warning("GraySkin on '", GetTransform().Path(),
                             "': no gray material; the body stays coloured");
        return;
    }
    // Changes just the one renderer that the search returns.
    if (engine::SkinnedMeshRenderer* body = GetComponentInChildren<engine::SkinnedMeshRenderer>())
        body->SetSharedMaterial(grayMaterial);
    else
        engine::Log::Warning("GraySkin on '", GetTransform().Path(), "': no skinned mesh renderer to dress");
    StartSequence(FadeGray());
}

// Uses grayMaterial without a test, relying on SetGrayMaterial to have checked it before starting
// the sequence.
engine::Sequence GraySkin::FadeGray() {
    // The value lives on the one shared material, so every body wearing it shows the same amount.
    float elapsed = 0.0f;
    // With a duration of 1 and a step of 0.25 the amounts written are 0, 0.25, 0.5 and 0.75. A
    // duration of 0 skips the loop, and the division with it.
    while (elapsed < duration) {
        grayMaterial->SetFloat(GrayProperty, elapsed / duration);
        co_await engine::Wait::PhysicsStep();
        elapsed += engine::Time::PhysicsStep();
    }
    // The loop stops short of the full amount, so the end value is written here.
    grayMaterial->SetFloat(GrayProperty, 1.0f);
}

void GraySkin::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, GraySkin)
        .Field("grayMaterial", &GraySkin::grayMaterial)
        .Field("duration", &GraySkin::duration)
        .Method("SetGrayMaterial", &GraySkin::SetGrayMaterial);
}
