/*
 * Turns a finger drag into an integer aim angle for listeners. The bus handlers switch isActivate
 * with the start and end of a level, while the touch handlers are attached as long as the
 * component is enabled. Touching down sets the anchor; later events move just the finger,
 * recompute the angle and raise it.
 */
#include "gameplay/player/InputPlayer.h"

#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Registry.h"
#include "gameplay/level/GamePlayData.h"

#include <algorithm>
#include <cmath>

void InputPlayer::OnCreate() {
    EventDispatcherExtension::RegisterListener(this, EventID::PlayGame, &InputPlayer::OnPlayGame);
    EventDispatcherExtension::RegisterListener(this, EventID::EndGame, &InputPlayer::OnEndGame);
}

void InputPlayer::OnDestroy() {
    EventDispatcherExtension::RemoveListener(this, EventID::PlayGame, &InputPlayer::OnPlayGame);
    EventDispatcherExtension::RemoveListener(this, EventID::EndGame, &InputPlayer::OnEndGame);
}

void InputPlayer::OnEnable() {
    OnEnter.Add(this, &InputPlayer::OnEnterHandler);
    OnStay.Add(this, &InputPlayer::OnStayHandler);
    OnExit.Add(this, &InputPlayer::OnExitHandler);
    // A character spawned while a level is played takes input at once.
    isActivate = GamePlayData::isPlay;
}

void InputPlayer::OnDisable() {
    OnEnter.Remove(this, &InputPlayer::OnEnterHandler);
    OnStay.Remove(this, &InputPlayer::OnStayHandler);
    OnExit.Remove(this, &InputPlayer::OnExitHandler);
}

void InputPlayer::OnPlayGame(const std::any&) {
    isActivate = true;
}

void InputPlayer::OnEndGame(const std::any&) {
    isActivate = false;
}

void InputPlayer::OnEnterHandler(engine::Vec3 p) {
    // Both points coincide, so the drag is zero and the aim starts at 0.
    anchor = finger = engine::Vec3(p.x, p.y, 0.0f);
    angle = 0;
    OnStartAim.Raise(angle);
}

void InputPlayer::OnStayHandler(engine::Vec3 p) {
    finger = engine::Vec3(p.x, p.y, 0.0f);
    const engine::Vec3 drag = Direction();
    angle = AngleOf({drag.x, drag.y});
    OnStayAim.Raise(angle);
}

void InputPlayer::OnExitHandler(engine::Vec3 p) {
    // The lift point is stored before the event, so a listener reading Direction() gets the same
    // drag as the angle.
    finger = engine::Vec3(p.x, p.y, 0.0f);
    const engine::Vec3 drag = Direction();
    angle = AngleOf({drag.x, drag.y});
    OnEndAim.Raise(angle);
}

int InputPlayer::AngleOf(engine::Vec2 a) {
    const engine::Vec2 up(0.0f, 1.0f);
    const double m = std::sqrt(static_cast<double>(a.SqrLength()) * up.SqrLength());
    double degrees = 0.0;
    // A finger still on the anchor has no direction; the angle stays 0 and nothing is divided by
    // zero. The clamp stops rounding from taking acos out of its range.
    if (m >= 1e-15) {
        double cosine = std::clamp(static_cast<double>(engine::Vec2::Dot(a, up)) / m, -1.0, 1.0);
        degrees = std::acos(cosine) * 57.29578;
    }
    // The fraction is cut off. A drag to the right, (1, 0), measures 90 and becomes 360 - 90 =
    // 270; one to the left stays 90.
    const int unsignedAngle = static_cast<int>(degrees);
    // A finger to the right of the anchor turns clockwise from up; just right of up is still 0.
    return a.x * up.y - a.y * up.x > 0.0f ? (360 - unsignedAngle) % 360 : unsignedAngle;
}

void InputPlayer::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, InputPlayer).Base<ScreenToWorld>();
}
