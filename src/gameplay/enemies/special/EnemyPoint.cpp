/*
 * Keeps an enemy's point label up to date. The shown number changes through SetPoint, while the
 * colour also depends on the character's points, which arrive either with that call or through the
 * PlayerChangePoint event. Both ways end in UpdateText, which redraws the label from the stored
 * value.
 */
#include "gameplay/enemies/special/EnemyPoint.h"

#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "gameplay/level/GamePlayData.h"

#include <string>

void EnemyPoint::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::PlayerChangePoint,
                                               &EnemyPoint::OnPlayerChangePoint);
}

// Takes the same event and method as the registration, so the bus keeps no handler for a component
// that is switched off.
void EnemyPoint::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::PlayerChangePoint,
                                             &EnemyPoint::OnPlayerChangePoint);
}

void EnemyPoint::OnPlayerChangePoint(const std::any& obj) {
    // The pointer form of any_cast gives null on a wrong type where the reference form would
    // throw. The match is exact: a float or a long in the event ends in the warning.
    if (const int* points = std::any_cast<int>(&obj)) {
        UpdateText(*points);
        return;
    }
    engine::Log::Warning("EnemyPoint on '", GetTransform().Path(), "': PlayerChangePoint without a number");
}

void EnemyPoint::SetPoint(int _point, int pointPlayer) {
    value = _point;
    UpdateText(pointPlayer);
}

void EnemyPoint::UpdateText(int pointPlayer) {
    // Outside the special mode the label is left untouched, though SetPoint has already stored the
    // value by then.
    if (!GamePlayData::isSpecialMode) return;
    engine::Text* label = point.Get();
    if (!label) {
        engine::Log::Warning("EnemyPoint on '", GetTransform().Path(), "': no text to show the points in");
        return;
    }
    label->SetEnabled(true);
    label->SetText(std::to_string(value));
    // A tie counts as green: with a value of 30, a character with 30 points sees green and one
    // with 29 sees red.
    label->color = pointPlayer < value ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
}

void EnemyPoint::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, EnemyPoint)
        .Field("point", &EnemyPoint::point)
        .Field("value", &EnemyPoint::value)
        .Method("UpdateText", &EnemyPoint::UpdateText);
}
