/*
 * Tests a slider as a value holder, as a driver of its fill and handle rectangles, and as a target
 * for the pointer. The fixture builds a horizontal track and records each reported change in
 * `changes`, so a test can compare both the value and the exact sequence of notifications.
 */
#include "UiTestWorld.h"

#include "engine/ui/Slider.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

class SliderTest : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        RectTransform* canvas = MakeCanvas("Canvas");
        // A 1000-wide track from x 40 to 1040, at the screen's middle.
        Image* background = MakeImage("Slider", canvas, {0, 0}, {1000, 40});
        slider = background->Owner().AddComponent<Slider>();
        RectTransform* fillArea =
            MakeRect("Fill Area", background->GetRectTransform(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
        // The fill has no size of its own, so any width it shows is the slider's doing.
        fill = MakeRect("Fill", fillArea, {0, 0}, {0, 0}, {0, 0}, {0, 1});
        RectTransform* handleArea =
            MakeRect("Handle Area", background->GetRectTransform(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
        handle = MakeRect("Handle", handleArea, {0, 0}, {20, 0}, {0, 0}, {0, 1});
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

struct ClampCase {
    const char* name;
    bool wholeNumbers;
    float set;
    float expected;
};

TEST_F(SliderTest, ValuesAreClampedToTheRangeAndRoundedForWholeNumbers) {
    // The lower bound is left at 0. NaN fails every comparison, so a plain clamp could let it
    // through; it has to end at the lower bound.
    const ClampCase cases[] = {
        {"below", false, -5.0f, 0.0f},      {"above", false, 15.0f, 10.0f},
        {"inside", false, 3.25f, 3.25f},    {"rounded up", true, 3.6f, 4.0f},
        {"rounded down", true, 3.4f, 3.0f}, {"not a number", false, NAN, 0.0f},
    };
    slider->SetMaxValue(10);
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        slider->SetWholeNumbers(c.wholeNumbers);
        // Starts away from all expected results, so a SetValue that did nothing would fail the
        // case.
        slider->SetValueWithoutNotify(5.5f);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected);
    }
}

TEST_F(SliderTest, OnlyChangesAreReportedAndNarrowingTheRangeReClamps) {
    slider->SetMaxValue(10);
    slider->SetValue(8);
    slider->SetValue(8);
    slider->SetValue(12);
    slider->SetValueWithoutNotify(2);
    // The repeated 8 and the silent 2 leave no entry, and 12 is reported as the clamped 10.
    EXPECT_EQ(changes, (std::vector<float>{8, 10}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.2f);
    slider->SetValue(9);
    slider->SetMaxValue(5);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    EXPECT_EQ(changes.back(), 5);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetValue(0.25f);
    ExpectRectNear(fill->CanvasRect(), {40, 940, 250, 40});
    EXPECT_NEAR(handle->CanvasRect().Center().x, 40 + 250, 1e-3f);
    slider->direction = SliderDirection::RightToLeft;
    // Setting 0.25 over 0.25 would be no change, so the value takes a detour through 0.5 to make
    // the last call count after the direction switch. The fill then ends at the right edge: 1040 -
    // 250 = 790.
    slider->SetValue(0.5f);
    slider->SetValue(0.25f);
    ExpectRectNear(fill->CanvasRect(), {790, 940, 250, 40});
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // The value is the pointer's share of the track times the range: (540 - 40) / 1000 * 10 = 5.
    PressAt(At(540, 960));
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    Input::PointerMove(At(340, 960));
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    Input::PointerMove(At(1200, 300)); // past the end and off the track
    StepFrames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    ReleaseAt(At(1200, 300));
    // Releasing where the last move ended adds no further entry.
    EXPECT_EQ(changes, (std::vector<float>{5, 3, 10}));
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider->interactable = false;
    DragPointer(At(540, 960), At(900, 960));
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    EXPECT_TRUE(changes.empty());
}

} // namespace
