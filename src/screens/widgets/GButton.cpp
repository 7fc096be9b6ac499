/*
 * Turns pointer events into a scale animation, a sound and a click report. OnCreate records the
 * scale that both animations are measured from. A press sets _isDown and starts the shrinking; the
 * first release after it clears the flag and starts the growing. Each stops the running sequence
 * first, so two never write the scale together.
 */
#include "screens/widgets/GButton.h"

#include "core/analytics/GameAnalytics.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

void GButton::OnCreate() {
    originalScale = GetTransform().LocalScale();
    if (!buttonPreset) engine::Log::Error("GButton on '", GetTransform().Path(), "' has no button preset");
}

// A button disabled while pressed forgets the press, so a late release neither animates nor
// reports a click.
void GButton::OnDisable() {
    _isDown = false;
}

const ButtonPreset& GButton::Preset() const {
    static const ButtonPreset fallback;
    return buttonPreset ? *buttonPreset : fallback;
}

void GButton::OnPointerDown(engine::PointerEventData&) {
    _isDown = true;
    StopAllSequences();
    StartSequence(ScaleTo(originalScale, originalScale * Preset().scaleDown));
    AudioController::PlaySound(isShowCanvas ? GameSound::ClickOpen : GameSound::ClickButton);
}

void GButton::OnPointerUp(engine::PointerEventData&) {
    if (!_isDown) return;
    _isDown = false;
    GameAnalytics::LogClickButton(btnName);
    StopAllSequences();
    StartSequence(ScaleTo(originalScale * Preset().scaleDown, originalScale));
}

engine::Sequence GButton::ScaleTo(engine::Vec3 from, engine::Vec3 to) {
    const ButtonPreset preset = Preset(); // a copy: the asset may be swapped while this runs
    float t = 0.0f;
    while (t < preset.duration) {
        float k = std::clamp(preset.curve.Evaluate(t / preset.duration), 0.0f, 1.0f);
        GetTransform().SetLocalScale(from + (to - from) * k);
        t += engine::Time::DeltaTime();
        co_await engine::Wait::NextFrame();
    }
    // Lands exactly on the target whatever the last frame's step or the curve's end value. With a
    // duration of 0 the loop and its division are skipped and this is the whole effect.
    GetTransform().SetLocalScale(to);
}

void GButton::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, GButton)
        .Field("btnName", &GButton::btnName)
        .Field("buttonPreset", &GButton::buttonPreset)
        .Field("isShowCanvas", &GButton::isShowCanvas)
        .Implements("IPointerDownHandler")
        .Implements("IPointerUpHandler");
}
