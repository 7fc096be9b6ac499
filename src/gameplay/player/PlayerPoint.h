#pragma once
// The character's points in the special mode, counting from the old to the new value in real time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <any>

namespace engine {
class Registry;
class Text;
} // namespace engine

class PlayerPoint : public engine::Component {
public:
    engine::Ref<engine::Text> point;
    // The number shown at rest.
    int value = 0;
    engine::SequenceHandle pointSequence;

    // Shows a new number (special mode only).
    void SetPoint(int point);
    void IncreasePoint(int amount);
    void DecreasePoint(int amount);
    // Bus handler for PlayerChangePoint (int).
    void OnPlayerChangePoint(const std::any& payload);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence CountPoint(int from, int to);
    void ShowNumber(int number);
};
