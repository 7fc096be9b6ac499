/*
 * Keeps a points label in step with the PlayerChangePoint event while the component is enabled. In
 * the special mode the handler's SetPoint replaces a running count with a new one, which rewrites
 * the label frame by frame and hides it if the total ends below 1. IncreasePoint and DecreasePoint
 * skip the count and write at once. These paths share value, from which the next count starts.
 */
#include "gameplay/player/PlayerPoint.h"

#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GamePlayData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// Real seconds of the count from the old to the new number.
constexpr float CountSeconds = 0.75f;
} // namespace

void PlayerPoint::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::PlayerChangePoint,
                                               &PlayerPoint::OnPlayerChangePoint);
}

void PlayerPoint::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::PlayerChangePoint,
                                             &PlayerPoint::OnPlayerChangePoint);
}

void PlayerPoint::SetPoint(int newPoint) {
    if (!GamePlayData::isSpecialMode) return;
    engine::Text* label = point.Get();
    if (!label) {
        engine::Log::Warning("PlayerPoint on '", GetTransform().Path(),
                             "': no text; the points are not shown");
        return;
    }
    label->SetEnabled(true);
    // Two counts running together would overwrite each other's number on the label.
    StopSequence(pointSequence);
    pointSequence = {};
    // The revive gives back the last points the character had alive.
    if (newPoint > 0) GamePlayData::lastLivingPlayerPoint = newPoint;
    const int shown = std::max(newPoint, 0);
    // On an inactive object no count starts, so the label keeps its old text.
    if (Owner().ActiveInHierarchy()) pointSequence = StartSequence(CountPoint(value, shown));
}

void PlayerPoint::IncreasePoint(int amount) {
    if (!GamePlayData::isSpecialMode) return;
    value += amount;
    ShowNumber(value);
}

void PlayerPoint::DecreasePoint(int amount) {
    if (!GamePlayData::isSpecialMode) return;
    value -= amount;
    ShowNumber(value);
}

void PlayerPoint::OnPlayerChangePoint(const std::any& payload) {
    // The pointer form yields null instead of throwing, and matches int exactly: a float or long
    // payload is ignored too.
    const int* newPoint = std::any_cast<int>(&payload);
    if (!newPoint) {
        engine::Log::Warning("PlayerPoint on '", GetTransform().Path(),
                             "': PlayerChangePoint without an int payload is ignored");
        return;
    }
    // Must come before value is overwritten, because the count takes its starting number from the
    // old value.
    SetPoint(*newPoint);
    value = *newPoint;
}

engine::Sequence PlayerPoint::CountPoint(int from, int to) {
    ShowNumber(from);
    // Real time, so slow motion does not hold the count.
    float elapsed = 0.0f;
    while (elapsed < CountSeconds) {
        co_await engine::Wait::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
        // The clamp stops a long last frame from overshooting: from 10 to 20 with 0.9 s elapsed, t
        // is 1 rather than 1.2, and 20 is shown.
        const float t = engine::Mathf::Clamp01(elapsed / CountSeconds);
        // Halves go to the even neighbour.
        ShowNumber(static_cast<int>(std::nearbyint(from + (to - from) * t)));
    }
    value = to;
    ShowNumber(to);
    co_await engine::Wait::Frames(2);
    // Reads value again after the two frames, so points added meanwhile keep the label visible.
    if (value < 1)
        if (engine::Text* label = point.Get()) label->SetEnabled(false);
    pointSequence = {};
}

void PlayerPoint::ShowNumber(int number) {
    if (engine::Text* label = point.Get()) label->SetText(std::to_string(number));
}

void PlayerPoint::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PlayerPoint)
        .Field("point", &PlayerPoint::point)
        .Field("value", &PlayerPoint::value)
        .Method("SetPoint", &PlayerPoint::SetPoint)
        .Method("IncreasePoint", &PlayerPoint::IncreasePoint)
        .Method("DecreasePoint", &PlayerPoint::DecreasePoint);
}
