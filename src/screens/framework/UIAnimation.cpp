/*
 * Fades a screen by running one sequence at a time over its listed images and texts. Show and
 * Close both stop the running sequence and start Fade, which switches interface input off, blends
 * the colours frame by frame, sets the exact end colours, switches input on again and calls the
 * matching finish handler. The colour lists pair with the element lists by index, so they must be
 * kept in step.
 */
#include "screens/framework/UIAnimation.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

using engine::Color;

void UIAnimation::Show() {
    // Two fades at once would write to the same colours. The new one starts from whatever colours
    // the stopped one left.
    StopAllSequences();
    StartSequence(Fade(true));
}

void UIAnimation::Close() {
    if (!Owner().ActiveInHierarchy()) return;
    StopAllSequences();
    StartSequence(Fade(false));
}

void UIAnimation::SetActivateEventSystem(bool on) {
    if (!_eventSystem) _eventSystem = GetWorld().FindObjectOfType<engine::EventSystem>(true);
    if (engine::EventSystem* events = _eventSystem.Get()) events->SetEnabled(on);
}

void UIAnimation::Setup() {
    // All four lists are rebuilt together to keep the indexes aligned. Run it while the screen is
    // fully visible, since a faded colour would be stored as the shown one.
    listImage.clear();
    listText.clear();
    listColorImage.clear();
    listColorText.clear();
    for (engine::Image* image : GetComponentsInChildren<engine::Image>()) {
        listImage.emplace_back(image);
        listColorImage.push_back(image->color);
    }
    for (engine::Text* text : GetComponentsInChildren<engine::Text>()) {
        listText.emplace_back(text);
        listColorText.push_back(text->color);
    }
}

engine::Sequence UIAnimation::Fade(bool entrance) {
    SetActivateEventSystem(false);
    // Images first, then texts; a destroyed element reads as null and is skipped from then on.
    std::vector<engine::Ref<engine::Graphic>> elements;
    std::vector<Color> from, to;
    auto add = [&](engine::Graphic* g, const std::vector<Color>& shown, size_t i) {
        if (!g) return;
        elements.emplace_back(g);
        from.push_back(g->color);
        // An element without a stored colour keeps its current one on entrance. On exit the red,
        // green and blue stay and only alpha goes to 0.
        Color target = i < shown.size() ? shown[i] : g->color;
        if (!entrance) target = Color(g->color.r, g->color.g, g->color.b, 0.0f);
        to.push_back(target);
    };
    for (size_t i = 0; i < listImage.size(); ++i)
        add(listImage[i].Get(), listColorImage, i);
    for (size_t i = 0; i < listText.size(); ++i)
        add(listText[i].Get(), listColorText, i);

    float t = 0.0f;
    // With a linear curve and a duration of 0.2, t = 0.05 gives k = 0.25, so an alpha fading out
    // from 1 is at 0.75. A duration of 0 skips the loop and goes straight to the end colours.
    while (t < duration) {
        float k = std::clamp(curve.Evaluate(t / duration), 0.0f, 1.0f);
        for (size_t i = 0; i < elements.size(); ++i)
            if (engine::Graphic* g = elements[i].Get()) g->color = Color::Lerp(from[i], to[i], k);
        t += engine::Time::DeltaTime();
        co_await engine::Wait::NextFrame();
    }
    // The loop ends before k is sure to reach 1: with frames of 0.016 s its last pass is at t =
    // 0.192, where a linear k is 0.96. This pass sets the end values exactly.
    for (size_t i = 0; i < elements.size(); ++i) {
        engine::Graphic* g = elements[i].Get();
        if (!g) continue;
        if (entrance)
            g->color = to[i];
        else
            g->color.a = 0.0f;
    }
    // Input comes back before the handler runs, because the handler may lead to another screen's
    // fade, which switches it off again; the reverse order would undo that.
    SetActivateEventSystem(true);
    std::function<void()> finish = entrance ? OnShowFinish : OnCloseFinish;
    if (finish) finish();
}

void UIAnimation::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, UIAnimation)
        .Field("listImage", &UIAnimation::listImage)
        .Field("listText", &UIAnimation::listText)
        .Field("listColorImage", &UIAnimation::listColorImage)
        .Field("listColorText", &UIAnimation::listColorText)
        .Field("curve", &UIAnimation::curve)
        .Field("duration", &UIAnimation::duration)
        .Method("Show", &UIAnimation::Show)
        .Method("Close", &UIAnimation::Close)
        .Method("SetActivateEventSystem", &UIAnimation::SetActivateEventSystem)
        .Method("Setup", &UIAnimation::Setup);
}
