#pragma once
// Animates a piece of interface in and out element by element: every text and image on the object
// and beneath it fades, slides, scales and turns between an offset state and its authored state,
// each element starting a fixed delay after the previous one. The entrance and exit presets say
// what runs, for how long and with which easing, and may schedule the next direction by itself.
// Started through template bindings (buttons, events) and by its own automatic trigger.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/UiEvent.h"
#include "screens/animation/SOAnimationPresets.h"

#include <memory>
#include <vector>

namespace engine {
class LinearLayoutGroup;
class RectTransform;
class Registry;
} // namespace engine

class UIAutoAnimation : public engine::Component {
public:
    enum class DelayPerItemType { TopToBottom = 0, BottomToTop = 1 };

    std::shared_ptr<const SOAnimationPresets> animationEntrancePresets;
    std::shared_ptr<const SOAnimationPresets> animationExitPresets;
    engine::UiEvent<> EntranceAnimationFinish;
    engine::UiEvent<> ExitAnimationFinish;

    // Captured once, when the component is created: the elements (texts and images) in tree
    // order, and each one's rectangle and authored state, by index.
    std::vector<engine::Ref<engine::Component>> componentList;
    std::vector<engine::Ref<engine::RectTransform>> rectTransformList;
    // The active horizontal and vertical layout groups on the object and beneath it.
    std::vector<engine::Ref<engine::LinearLayoutGroup>> layoutGroupList;
    std::vector<float> originalAlpha;
    std::vector<engine::Vec2> originalPosition;
    std::vector<engine::Vec3> originalScale;
    // Local Euler angles in degrees, each in [0, 360).
    std::vector<engine::Vec3> originalRotation;
    // Channels of each direction still running.
    int CountRunningSequencesExit = 0;
    int CountRunningSequencesEntrance = 0;
    // The direction started last is the entrance.
    bool isEntranceAnimationRunning = false;

    // Stop every running channel and start the four channels of a direction, then its trigger.
    void EntranceAnimation();
    void ExitAnimation();
    // Raises the finish event of the direction started last once none of its channels runs.
    void CheckAnimationFinish();
    void GetComponentsList();
    // Element i waits i * delayPerElement (TopToBottom) or (n - 1 - i) * delayPerElement.
    std::vector<float> CalculateDelayPerItem(DelayPerItemType type, float delayPerElement) const;

    // A text's or image's alpha (colour kept); other components are left alone.
    static void SetColorAlpha(engine::Component* component, float alpha);
    void SetAllColorAlpha_Zero();
    void SetAllColorAlpha_Original();
    void SetAllPosition_Original();
    void SetAllPosition_Offset(const SOAnimationPresets& presets);
    void SetAllScale_Original();
    void SetAllScale_Offset(const SOAnimationPresets& presets);
    void SetAllRotation_Original();
    void SetAllRotation_Offset(const SOAnimationPresets& presets);
    std::vector<engine::Vec2> CreateOffsetPositionList(const SOAnimationPresets& presets) const;
    // The z of an offset scale is 0.
    std::vector<engine::Vec3> CreateOffsetScaleList(const SOAnimationPresets& presets) const;
    std::vector<engine::Vec3> CreateOffsetRotationList(const SOAnimationPresets& presets) const;
    // Lays out every group of layoutGroupList again.
    void ResetAllLayoutGroup();

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;

private:
    enum class Channel { Alpha, Position, Scale, Rotation };
    struct ChannelSettings {
        bool use = false;
        float delay = 0.0f;
        float duration = 0.0f;
        float delayPerElement = 0.0f;
        engine::AnimationCurve curve;
    };
    static constexpr Channel Channels[] = {Channel::Alpha, Channel::Position, Channel::Scale,
                                           Channel::Rotation};
    static ChannelSettings Settings(const SOAnimationPresets& presets, Channel channel);

    void StartDirection(bool entrance);
    engine::Sequence RunChannel(Channel channel, bool entrance,
                                std::shared_ptr<const SOAnimationPresets> presets);
    void ScheduleAutoTrigger(const SOAnimationPresets& presets);

    // Every state of a channel is held as a Vec3 (alpha in x, an anchored position in x and y).
    std::vector<engine::Vec3> AuthoredStates(Channel channel) const;
    std::vector<engine::Vec3> OffsetStates(Channel channel, const SOAnimationPresets& presets) const;
    void Apply(Channel channel, size_t i, const engine::Vec3& state);
    void ApplyAll(Channel channel, const std::vector<engine::Vec3>& states);
    size_t Count() const { return componentList.size(); }
};
