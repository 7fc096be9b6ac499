#pragma once
// A test world with a 1080x1920 screen, an event system and helpers that build canvases and
// rectangles and script the pointer (taps and drags, one raw event per frame).

#include "support/TestWorld.h"

#include "engine/input/Input.h"
#include "engine/system/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

#include <string>

class UiTestWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Screen::Reset();
        engine::TextMetrics::SetMeasure(nullptr);
        events = world().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Screen::Reset();
    }

    // A screen-space root canvas covering the 1080x1920 screen (1 unit = 1 pixel).
    engine::RectTransform* MakeCanvas(const std::string& name, int sortingOrder = 0,
                                      engine::Transform* parent = nullptr) {
        engine::SceneObject* o = world().CreateObject(name, parent);
        auto* canvas = o->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return o->GetComponent<engine::RectTransform>();
    }

    engine::RectTransform* MakeRect(const std::string& name, engine::RectTransform* parent,
                                    engine::Vec2 position, engine::Vec2 size,
                                    engine::Vec2 anchorMin = {0.5f, 0.5f},
                                    engine::Vec2 anchorMax = {0.5f, 0.5f},
                                    engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::SceneObject* o = world().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    engine::Image* MakeImage(const std::string& name, engine::RectTransform* parent, engine::Vec2 position,
                             engine::Vec2 size) {
        return MakeRect(name, parent, position, size)->Owner().AddComponent<engine::Image>();
    }

    // A button with an image; `clicks` counts its onClick calls.
    engine::Button* MakeButton(const std::string& name, engine::RectTransform* parent, engine::Vec2 position,
                               engine::Vec2 size, int* clicks = nullptr) {
        engine::Image* image = MakeImage(name, parent, position, size);
        auto* button = image->Owner().AddComponent<engine::Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Screen position of a canvas point (1:1 without a scaler, from the lower-left corner).
    static engine::Vec2 At(float x, float y) { return {x, y}; }
    static engine::Vec2 CenterOf(const engine::RectTransform& rt) { return rt.ScreenRect().Center(); }

    void Tap(engine::Vec2 p) {
        engine::Input::PointerDown(p);
        StepFrames(1);
        engine::Input::PointerUp(p);
        StepFrames(1);
    }
    void PressAt(engine::Vec2 p) {
        engine::Input::PointerDown(p);
        StepFrames(1);
    }
    void ReleaseAt(engine::Vec2 p) {
        engine::Input::PointerUp(p);
        StepFrames(1);
    }
    // Presses at `from`, moves in `frames` even steps to `to` (one move a frame) and releases there.
    void DragPointer(engine::Vec2 from, engine::Vec2 to, int frames = 5) {
        PressAt(from);
        for (int i = 1; i <= frames; ++i) {
            engine::Input::PointerMove(from +
                                       (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            StepFrames(1);
        }
        ReleaseAt(to);
    }

    engine::EventSystem* events = nullptr;
};

inline void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected,
                           float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.width, expected.width, tolerance) << "width";
    EXPECT_NEAR(actual.height, expected.height, tolerance) << "height";
}
