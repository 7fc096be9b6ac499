/*
 * Plays the entrance and exit of a group of texts and images. At creation it captures the elements
 * and their authored states into lists that share one index, and later runs compute their start
 * and end from these. Starting a direction stops what was running and launches one sequence per
 * channel, which steps the elements frame by frame after staggered delays. Each channel counts
 * itself in and out of its direction's counter, and the finish event is raised when that counter
 * is at zero. A preset may also schedule the next direction as a delayed call.
 */
#include "screens/animation/UIAutoAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>

using engine::Vec2;
using engine::Vec3;

namespace {
// Does not clamp k; RunChannel passes a value already limited to 0 to 1. Rotations are blended
// axis by axis as plain numbers, with no search for the shorter way round.
Vec3 Lerp(const Vec3& a, const Vec3& b, float k) {
    return a + (b - a) * k;
}
} // namespace

// The capture has to happen before any direction runs, while the elements still stand as authored.
void UIAutoAnimation::OnCreate() {
    GetComponentsList();
}

// Walks the tree depth first, parent before children, which gives the order the delays are counted
// in. An object with both a text and an image adds two entries, text first, that share one
// rectangle. Whatever state the elements have now becomes the authored one, so a call in the
// middle of an animation would capture half-moved values, and a running channel would be left with
// vectors sized for the old count.
void UIAutoAnimation::GetComponentsList() {
    componentList.clear();
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& object) {
        if (auto* text = object.GetComponent<engine::Text>()) componentList.emplace_back(text);
        if (auto* image = object.GetComponent<engine::Image>()) componentList.emplace_back(image);
        for (engine::Transform* child : object.transform.Children())
            walk(child->Owner());
    };
    walk(Owner());

    rectTransformList.clear();
    originalAlpha.clear();
    originalPosition.clear();
    originalScale.clear();
    originalRotation.clear();
    // One entry is pushed to every list per element, so index i means the same element in all of
    // them. The cast relies on the list holding just texts and images, both of which are graphics.
    for (auto& ref : componentList) {
        auto* graphic = dynamic_cast<engine::Graphic*>(ref.Get());
        engine::RectTransform& rect = engine::RectTransform::Ensure(graphic->Owner());
        rectTransformList.emplace_back(&rect);
        originalAlpha.push_back(graphic->color.a);
        originalPosition.push_back(rect.AnchoredPosition());
        originalScale.push_back(rect.GetTransform().LocalScale());
        // Angles are brought into one turn, so -30 is stored as 330. Offsets are added later
        // without wrapping: 350 with an offset of 20 gives 370, and the blend turns through 20
        // degrees rather than back through 340.
        Vec3 euler = rect.GetTransform().LocalEulerAngles();
        originalRotation.push_back({engine::Mathf::Repeat360(euler.x), engine::Mathf::Repeat360(euler.y),
                                    engine::Mathf::Repeat360(euler.z)});
    }

    layoutGroupList.clear();
    for (engine::LinearLayoutGroup* group : GetComponentsInChildren<engine::LinearLayoutGroup>())
        layoutGroupList.emplace_back(group);
}

// With three elements and 0.2 seconds per element, TopToBottom gives 0, 0.2, 0.4 and BottomToTop
// gives 0.4, 0.2, 0. The unsigned n - 1 - i cannot wrap because i stays below n.
std::vector<float> UIAutoAnimation::CalculateDelayPerItem(DelayPerItemType type,
                                                          float delayPerElement) const {
    size_t n = Count();
    std::vector<float> delays(n);
    for (size_t i = 0; i < n; ++i) {
        size_t rank = type == DelayPerItemType::TopToBottom ? i : n - 1 - i;
        delays[i] = static_cast<float>(rank) * delayPerElement;
    }
    return delays;
}

// ---------------------------------------------------------------- states

void UIAutoAnimation::SetColorAlpha(engine::Component* component, float alpha) {
    // A null component fails both casts, so an element that is gone is passed over.
    if (auto* text = dynamic_cast<engine::Text*>(component))
        text->color.a = alpha;
    else if (auto* image = dynamic_cast<engine::Image*>(component))
        image->color.a = alpha;
}

// Built from the captured values, not from what the elements show now, so interrupted or repeated
// runs do not drift away from the authored look.
std::vector<Vec3> UIAutoAnimation::AuthoredStates(Channel channel) const {
    std::vector<Vec3> states(Count());
    for (size_t i = 0; i < Count(); ++i) {
        switch (channel) {
        case Channel::Alpha:
            states[i] = {originalAlpha[i], 0.0f, 0.0f};
            break;
        case Channel::Position:
            states[i] = {originalPosition[i].x, originalPosition[i].y, 0.0f};
            break;
        case Channel::Scale:
            states[i] = originalScale[i];
            break;
        case Channel::Rotation:
            states[i] = originalRotation[i];
            break;
        }
    }
    return states;
}

// The counterpart of AuthoredStates, in the same Vec3 layout and index order, so RunChannel can
// swap the two as start and end. Alpha has no offset in the presets: its offset state is fully
// transparent.
std::vector<Vec3> UIAutoAnimation::OffsetStates(Channel channel, const SOAnimationPresets& presets) const {
    switch (channel) {
    case Channel::Alpha:
        return std::vector<Vec3>(Count(), Vec3::Zero());
    case Channel::Position: {
        std::vector<Vec3> states;
        for (Vec2 p : CreateOffsetPositionList(presets))
            states.push_back({p.x, p.y, 0.0f});
        return states;
    }
    case Channel::Scale:
        return CreateOffsetScaleList(presets);
    case Channel::Rotation:
        return CreateOffsetRotationList(presets);
    }
    return {};
}

std::vector<Vec2> UIAutoAnimation::CreateOffsetPositionList(const SOAnimationPresets& presets) const {
    std::vector<Vec2> list;
    for (Vec2 p : originalPosition)
        list.push_back(p + presets.offsetPosition);
    return list;
}

// The offset is a factor, not a sum: an authored scale of (2, 2, 1) with an offset of (0.5, 0.5)
// gives (1, 1, 0). An offset of (1, 1) leaves x and y as authored.
std::vector<Vec3> UIAutoAnimation::CreateOffsetScaleList(const SOAnimationPresets& presets) const {
    std::vector<Vec3> list;
    for (const Vec3& s : originalScale)
        list.push_back({s.x * presets.offsetScale.x, s.y * presets.offsetScale.y, 0.0f});
    return list;
}

std::vector<Vec3> UIAutoAnimation::CreateOffsetRotationList(const SOAnimationPresets& presets) const {
    std::vector<Vec3> list;
    for (const Vec3& r : originalRotation)
        list.push_back(r + presets.offsetRotation);
    return list;
}

// Alpha is written to the component itself, the other channels to its rectangle, so alpha is dealt
// with before the rectangle is looked up.
void UIAutoAnimation::Apply(Channel channel, size_t i, const Vec3& state) {
    if (channel == Channel::Alpha) {
        SetColorAlpha(componentList[i].Get(), state.x);
        return;
    }
    engine::RectTransform* rect = rectTransformList[i].Get();
    // The object may have been destroyed since the capture; its index stays in the lists and is
    // skipped.
    if (!rect) return;
    switch (channel) {
    case Channel::Position:
        rect->SetAnchoredPosition({state.x, state.y});
        break;
    case Channel::Scale:
        rect->GetTransform().SetLocalScale(state);
        break;
    case Channel::Rotation:
        rect->GetTransform().SetLocalEulerAngles(state);
        break;
    case Channel::Alpha:
        break;
    }
}

// Needs one state per element, since it indexes states up to Count() without a check.
void UIAutoAnimation::ApplyAll(Channel channel, const std::vector<Vec3>& states) {
    for (size_t i = 0; i < Count(); ++i)
        Apply(channel, i, states[i]);
}

void UIAutoAnimation::SetAllColorAlpha_Zero() {
    ApplyAll(Channel::Alpha, std::vector<Vec3>(Count(), Vec3::Zero()));
}
void UIAutoAnimation::SetAllColorAlpha_Original() {
    ApplyAll(Channel::Alpha, AuthoredStates(Channel::Alpha));
}
void UIAutoAnimation::SetAllPosition_Original() {
    ApplyAll(Channel::Position, AuthoredStates(Channel::Position));
}
void UIAutoAnimation::SetAllPosition_Offset(const SOAnimationPresets& presets) {
    ApplyAll(Channel::Position, OffsetStates(Channel::Position, presets));
}
void UIAutoAnimation::SetAllScale_Original() {
    ApplyAll(Channel::Scale, AuthoredStates(Channel::Scale));
}
void UIAutoAnimation::SetAllScale_Offset(const SOAnimationPresets& presets) {
    ApplyAll(Channel::Scale, OffsetStates(Channel::Scale, presets));
}
void UIAutoAnimation::SetAllRotation_Original() {
    ApplyAll(Channel::Rotation, AuthoredStates(Channel::Rotation));
}
void UIAutoAnimation::SetAllRotation_Offset(const SOAnimationPresets& presets) {
    ApplyAll(Channel::Rotation, OffsetStates(Channel::Rotation, presets));
}

// Called after position changes, so that the layout groups are brought up to date in the same
// frame. Groups that are gone are skipped.
void UIAutoAnimation::ResetAllLayoutGroup() {
    for (auto& ref : layoutGroupList)
        if (engine::LinearLayoutGroup* group = ref.Get())
            engine::LayoutRebuilder::ForceRebuild(engine::RectTransform::Ensure(group->Owner()));
}

// ---------------------------------------------------------------- directions

UIAutoAnimation::ChannelSettings UIAutoAnimation::Settings(const SOAnimationPresets& p, Channel channel) {
    // Gathers the flat preset fields of one channel into a common shape, which lets RunChannel
    // serve all four channels with the same code.
    switch (channel) {
    case Channel::Alpha:
        return {p.useAlphaAnimation, p.alphaDelay, p.alphaDuration, p.delayPerElementAlpha, p.curveAlpha};
    case Channel::Position:
        return {p.usePositionAnimation, p.positionDelay, p.positionDuration, p.delayPerElementPosition,
                p.curvePosition};
    case Channel::Scale:
        return {p.useScaleAnimation, p.scaleDelay, p.scaleDuration, p.delayPerElementScale, p.curveScale};
    case Channel::Rotation:
        return {p.useRotationAnimation, p.rotationDelay, p.rotationDuration, p.delayPerElementRotation,
                p.curveRotation};
    }
    return {};
}

void UIAutoAnimation::EntranceAnimation() {
    StartDirection(true);
}

void UIAutoAnimation::ExitAnimation() {
    StartDirection(false);
}

// Shared by both directions. Without presets it logs and returns before touching anything, so a
// direction already running carries on.
void UIAutoAnimation::StartDirection(bool entrance) {
    std::shared_ptr<const SOAnimationPresets> presets =
        entrance ? animationEntrancePresets : animationExitPresets;
    if (!presets) {
        engine::Log::Error("UIAutoAnimation on '", GetTransform().Path(), "' has no ",
                           entrance ? "entrance" : "exit", " presets");
        return;
    }
    // The flag is set before any channel starts, because a channel with nothing to do reaches
    // CheckAnimationFinish without waiting. Stopped sequences do not get to their own decrement,
    // so the counter of the new direction is set back to zero by hand. The other direction's
    // counter may keep a leftover, which does no harm: it is not read until that direction starts
    // and clears it.
    isEntranceAnimationRunning = entrance;
    StopAllSequences();
    (entrance ? CountRunningSequencesEntrance : CountRunningSequencesExit) = 0;
    for (Channel channel : Channels)
        StartSequence(RunChannel(channel, entrance, presets));
    ScheduleAutoTrigger(*presets);
}

// Also bound for templates, so it can be called at any time. Before the first start the flag is
// false and both counters are zero, so a call then raises the exit event.
void UIAutoAnimation::CheckAnimationFinish() {
    if (isEntranceAnimationRunning) {
        if (CountRunningSequencesEntrance <= 0) EntranceAnimationFinish.Invoke();
    } else if (CountRunningSequencesExit <= 0) {
        ExitAnimationFinish.Invoke();
    }
}

// With the default presets and three elements, each channel comes to 0.2 * 3 + 0.5 = 1.1 seconds,
// so the call is made 1.1 + 5 = 6.1 seconds from now. The method is named by a string, which has
// to match the names bound in Register.
void UIAutoAnimation::ScheduleAutoTrigger(const SOAnimationPresets& p) {
    if (p.autoTrigger == SOAnimationPresets::AutoTrigger::DoNothing) return;
    float n = static_cast<float>(Count());
    float longest = std::max(
        {p.delayPerElementAlpha * n + p.alphaDuration, p.delayPerElementPosition * n + p.positionDuration,
         p.delayPerElementScale * n + p.scaleDuration, p.delayPerElementRotation * n + p.rotationDuration});
    // A delayed call, so that starting a direction (which stops the channels) leaves it in place.
    Invoke(p.autoTrigger == SOAnimationPresets::AutoTrigger::TriggerEntranceAnimation ? "EntranceAnimation"
                                                                                      : "ExitAnimation",
           longest + p.autoTriggerTimer);
}

// ---------------------------------------------------------------- channels

// An entrance runs from the offset states to the authored ones, first element first; an exit runs
// the other way, last element first.
engine::Sequence UIAutoAnimation::RunChannel(Channel channel, bool entrance,
                                             std::shared_ptr<const SOAnimationPresets> presets) {
    // A reference to the member, so the count is shared with the direction's other channels. The
    // presets are taken by value because the sequence outlives the call that started it and needs
    // them to stay alive.
    int& running = entrance ? CountRunningSequencesEntrance : CountRunningSequencesExit;
    ++running;
    const ChannelSettings s = Settings(*presets, channel);
    const size_t n = Count();
    // The test for no elements also protects n - 1 further down, which would wrap around for an
    // unsigned zero.
    if (n == 0 || !s.use) {
        // A channel left out of an entrance still shows its elements as authored.
        if (entrance) {
            ApplyAll(channel, AuthoredStates(channel));
            if (channel == Channel::Position) ResetAllLayoutGroup();
        }
        // A skipped channel is counted in and out like the others, so a direction with every
        // channel switched off still raises its finish event.
        --running;
        CheckAnimationFinish();
        co_return;
    }
    const std::vector<Vec3> authored = AuthoredStates(channel);
    const std::vector<Vec3> offset = OffsetStates(channel, *presets);
    const std::vector<Vec3>& from = entrance ? offset : authored;
    const std::vector<Vec3>& to = entrance ? authored : offset;
    // Applied before the wait, so the elements already stand in their start state during the
    // channel's delay. A direction that interrupts another begins from here, not from where the
    // elements had got to.
    ApplyAll(channel, from);
    co_await engine::Wait::Seconds(s.delay);

    std::vector<float> delays = CalculateDelayPerItem(
        entrance ? DelayPerItemType::TopToBottom : DelayPerItemType::BottomToTop, s.delayPerElement);
    // All elements take equally long, so the loop can end when the one with the longest delay is
    // done: the last on an entrance, the first on an exit.
    const size_t lastToStart = entrance ? n - 1 : 0;
    std::vector<float> elapsed(n, 0.0f);
    // A duration of zero skips the loop and goes straight to the end state, and the division below
    // is never reached with it.
    while (elapsed[lastToStart] < s.duration) {
        const float dt = engine::Time::DeltaTime();
        for (size_t i = 0; i < n; ++i) {
            // For a delay of 0.25, a duration of 0.5 and frames of 0.125, an element waits two
            // frames, then is drawn at 0, 0.25, 0.5 and 0.75 of its time, then is held at its end
            // state.
            if (elapsed[i] >= s.duration) {
                Apply(channel, i, to[i]);
            } else if (delays[i] > 0.0f) {
                delays[i] -= dt;
            } else {
                // The clamp cuts off a curve that overshoots, so an element does not go past its
                // start or end state.
                float k = std::clamp(s.curve.Evaluate(elapsed[i] / s.duration), 0.0f, 1.0f);
                Apply(channel, i, Lerp(from[i], to[i], k));
                elapsed[i] += dt;
            }
        }
        if (channel == Channel::Position) ResetAllLayoutGroup();
        co_await engine::Wait::NextFrame();
    }
    // Needed for the last element: its time is added after it is drawn, so the loop ends before
    // its end state is set. It also makes the result exact whatever value the curve ends on.
    ApplyAll(channel, to);
    if (channel == Channel::Position) ResetAllLayoutGroup();
    // The decrement has to come first, since CheckAnimationFinish tests the counter.
    --running;
    CheckAnimationFinish();
}

// The presets, the finish events and the methods without parameters are bound; the captured lists
// and counters are left out, as they are rebuilt or reset at run time. ScheduleAutoTrigger uses
// the names EntranceAnimation and ExitAnimation.
void UIAutoAnimation::Register(engine::Registry& r) {
    ENGINE_ENUM(r, DelayPerItemType, TopToBottom, BottomToTop);
    ENGINE_COMPONENT(r, UIAutoAnimation)
        .Field("animationEntrancePresets", &UIAutoAnimation::animationEntrancePresets)
        .Field("animationExitPresets", &UIAutoAnimation::animationExitPresets)
        .Field("EntranceAnimationFinish", &UIAutoAnimation::EntranceAnimationFinish)
        .Field("ExitAnimationFinish", &UIAutoAnimation::ExitAnimationFinish)
        .Method("EntranceAnimation", &UIAutoAnimation::EntranceAnimation)
        .Method("ExitAnimation", &UIAutoAnimation::ExitAnimation)
        .Method("CheckAnimationFinish", &UIAutoAnimation::CheckAnimationFinish)
        .Method("SetAllColorAlpha_Zero", &UIAutoAnimation::SetAllColorAlpha_Zero)
        .Method("SetAllColorAlpha_Original", &UIAutoAnimation::SetAllColorAlpha_Original)
        .Method("SetAllPosition_Original", &UIAutoAnimation::SetAllPosition_Original)
        .Method("SetAllScale_Original", &UIAutoAnimation::SetAllScale_Original)
        .Method("SetAllRotation_Original", &UIAutoAnimation::SetAllRotation_Original)
        .Method("ResetAllLayoutGroup", &UIAutoAnimation::ResetAllLayoutGroup);
}
