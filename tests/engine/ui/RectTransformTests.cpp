/*
 * Checks how anchors, pivot, position and size resolve to canvas and screen rectangles, and how a
 * canvas scaler maps canvas units to pixels. The tests build a small hierarchy under a fresh
 * 1080x1920 canvas, set values and read the resolved rectangles back, counting from the lower-left
 * corner with y upwards. Rectangles are read straight after a change, with no frame in between;
 * only the Transform's copy of the position is given a frame to catch up.
 */
#include "UiTestWorld.h"

#include "engine/ui/CanvasScaler.h"

using namespace engine;

namespace {

class RectTransformTest : public UiTestWorld {};

struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeResolveToCanvasRectangles) {
    // The resolved size is the anchor span times the parent's size plus `size`, so a negative
    // `size` acts as a margin: 1080 - 40 = 1040 wide when stretched. The pivot point lies at the
    // anchors, blended by the pivot, plus `position`, and the rectangle is laid around it: the
    // top-right case starts at 1080 - 20 - 100 = 960.
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1040, 1860}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {960, 1840, 100, 50}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 150}, {0, 10, 1080, 150}},
        {"lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 100}, {550, 980, 100, 100}},
        {"half-width band", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 80}, {270, 920, 540, 80}},
    };
    RectTransform* canvas = MakeCanvas("Canvas");
    ExpectRectNear(canvas->CanvasRect(), {0, 0, 1080, 1920});
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = MakeRect(c.name, canvas, c.position, c.size, c.anchorMin, c.anchorMax, c.pivot);
        ExpectRectNear(rt->CanvasRect(), c.expected);
        // Without a scaler one canvas unit is one pixel, so both rectangles must agree.
        ExpectRectNear(rt->ScreenRect(), c.expected);
        EXPECT_NEAR(rt->Size().x, c.expected.width, 1e-3f);
    }
}

TEST_F(RectTransformTest, ChildRectanglesFollowTheParentsRectangleAndScale) {
    RectTransform* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
    panel->GetTransform().SetLocalScale({2, 2, 1});
    RectTransform* corner = MakeRect("Corner", panel, {0, 0}, {100, 100}, {0, 1}, {0, 1}, {0, 1});
    // The panel spans 800x800 on screen around the canvas centre; its upper-left child doubles too.
    ExpectRectNear(panel->CanvasRect(), {140, 560, 800, 800});
    // Its upper-left pivot is pinned to the panel's upper-left corner at (140, 1360), and its
    // height of 100 doubles: 1360 - 200 = 1160.
    ExpectRectNear(corner->CanvasRect(), {140, 1160, 200, 200});

    Vec2 local;
    // Local points count from the pivot in unscaled units: (240 - 140, 1260 - 1360) halved gives
    // (50, -50).
    ASSERT_TRUE(corner->ScreenToLocalPoint({240, 1260}, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, -50, 1e-3f);
}

TEST_F(RectTransformTest, TheTransformCarriesThePivotAndMovesThroughItAreKept) {
    RectTransform* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Box", canvas, {10, 20}, {100, 100}, {0, 0}, {0, 0});
    Transform& t = rt->GetTransform();
    // The local position runs from the parent's pivot to this one's. The canvas pivot is its
    // centre, which puts the lower-left anchor at (-540, -960).
    EXPECT_EQ(t.LocalPosition(), (Vec3{-540 + 10, -960 + 20, 0}));

    t.SetLocalPosition(t.LocalPosition() + Vec3{5, -4, 0});
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{15, 16}));
    ExpectRectNear(rt->CanvasRect(), {15 - 50, 16 - 50, 100, 100});

    // Anchored to the middle of a parent that grows, the Transform follows after the layout pass.
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {200, 200});
    RectTransform* child = MakeRect("Child", panel, {0, 0}, {10, 10}, {1, 1}, {1, 1});
    EXPECT_EQ(child->GetTransform().LocalPosition(), (Vec3{100, 100, 0}));
    panel->SetSizeDelta({400, 200});
    // The rectangle already uses the new panel width, although the child's Transform has not been
    // refreshed yet.
    ExpectRectNear(child->CanvasRect(), {540 + 200 - 5, 960 + 100 - 5, 10, 10});
    StepFrames(1);
    EXPECT_EQ(child->GetTransform().LocalPosition(), (Vec3{200, 100, 0}));
    // The layout pass moved the Transform by 100, but that must not be taken for a move by the
    // caller, which would end up in the anchored position as the (5, -4) above did.
    EXPECT_EQ(child->AnchoredPosition(), (Vec2{0, 0}));
}

TEST_F(RectTransformTest, OffsetsAndSizeSettersKeepTheOtherValues) {
    RectTransform* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Band", canvas, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRectNear(rt->CanvasRect(), {10, 20, 1080 - 40, 1920 - 60});
    // Axis 0 is the width. The anchors still span the full 1080, so a width of 100 needs a size
    // delta of 100 - 1080 = -980.
    rt->SetSizeWithCurrentAnchors(0, 100);
    EXPECT_NEAR(rt->Size().x, 100, 1e-3f);
    EXPECT_NEAR(rt->CanvasRect().Center().x, (10 + 1050) / 2.0f, 1e-3f)
        << "resizing keeps the pivot in place";
}

struct ScalerCase {
    const char* name;
    int screenWidth, screenHeight;
    ScreenMatchMode mode;
    float match;
    float scale;
};

TEST_F(RectTransformTest, TheCanvasScalerFitsTheReferenceResolutionToTheScreen) {
    // The reference is 1080x1920. Matching blends the two ratios by powers, not by their mean:
    // ratios 2 and 1 at 0.5 give the square root of 2 rather than 1.5. Expand takes the smaller
    // ratio, Shrink the larger.
    const ScalerCase cases[] = {
        {"half-size screen", 540, 960, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.5f},
        {"taller screen, match width", 1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {"taller screen, match height", 1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 1.0f,
         2340.0f / 1920.0f},
        {"double width, halfway", 2160, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {"double width, expand", 2160, 1920, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {"double width, shrink", 2160, 1920, ScreenMatchMode::Shrink, 0.0f, 2.0f},
    };
    RectTransform* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->Owner().AddComponent<CanvasScaler>();
    RectTransform* box = MakeRect("Box", canvas, {0, 0}, {200, 100});
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.screenWidth, c.screenHeight);
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        // No frame is stepped after the changes, so the scale has to reflect the current screen
        // and scaler settings when read.
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->Size().x, static_cast<float>(c.screenWidth) / c.scale, 1e-2f);
        EXPECT_NEAR(canvas->Size().y, static_cast<float>(c.screenHeight) / c.scale, 1e-2f);
        // A centred box keeps its canvas size and scales on screen.
        ExpectRectNear(box->ScreenRect(),
                       {c.screenWidth / 2.0f - 100 * c.scale, c.screenHeight / 2.0f - 50 * c.scale,
                        200 * c.scale, 100 * c.scale},
                       1e-2f);
    }
}

TEST_F(RectTransformTest, UiComponentsBringTheirRectTransform) {
    SceneObject* o = world().CreateObject("Loose");
    o->AddComponent<Image>();
    ASSERT_NE(o->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(o->GetComponents<RectTransform>().size(), 1u);
    // A button needs a rectangle too, but has to share the one that came with the image instead of
    // adding a second.
    o->AddComponent<Button>();
    EXPECT_EQ(o->GetComponents<RectTransform>().size(), 1u);
}

} // namespace
