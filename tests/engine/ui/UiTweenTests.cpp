/*
 * Runs the UI tweens against real components and checks the values halfway, at the end, and after
 * the target is destroyed. Each tween is started on a component, advanced by fixed quarter-second
 * frames, and read back from that component or through its Tween handle.
 */
#include "UiTestWorld.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

class UiTweenTest : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        canvas = MakeCanvas("Canvas");
        image = MakeImage("Image", canvas, {0, 0}, {100, 100});
    }
    // Quarter-second frames keep the linear values exact.
    void Frame() { StepFrames(1, 0.25f); }

    RectTransform* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(UiTweenTest, RectangleTweensMoveAndResizeThroughTheRectTransform) {
    RectTransform* rt = image->GetRectTransform();
    UiTweens::AnchorPos(*rt, {100, -200}, 1.0f).SetEase(Ease::Linear);
    UiTweens::Size(*rt, {300, 100}, 1.0f).SetEase(Ease::Linear);
    Frame();
    Frame();
    // Half of the one-second tweens has passed: the position is halfway to (100, -200) and the
    // width halfway from 100 to 300.
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{50, -100}));
    EXPECT_EQ(rt->SizeDelta(), (Vec2{200, 100}));
    EXPECT_EQ(rt->GetTransform().LocalPosition(), (Vec3{50, -100, 0}));
    // Both tweens now write y. The later one has to win, or y would end at -200.
    UiTweens::AnchorPosY(*rt, 0, 0.5f).SetEase(Ease::Linear);
    Frame();
    Frame();
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{100, 0})) << "x from the first tween, y from the last";
    EXPECT_TRUE(TweenSystem::Of(world()).KillAll(&rt->Owner()) == 0);
}

TEST_F(UiTweenTest, ColourFadeAndFillTweensTargetTheirComponents) {
    image->SetFillAmount(0);
    // The target of 2 is beyond the full amount on purpose: a quarter of the way gives 0.5, while
    // the second half runs against the limit.
    Tween fill = UiTweens::FillAmount(*image, 2.0f, 1.0f).SetEase(Ease::Linear);
    Tween fade = UiTweens::Fade(*image, 0.0f, 1.0f).SetEase(Ease::Linear);
    auto* group = image->Owner().AddComponent<CanvasGroup>();
    UiTweens::Fade(*group, 0.5f, 0.5f).SetEase(Ease::Linear);
    Text* label = MakeRect("Label", canvas, {0, 0}, {10, 10})->Owner().AddComponent<Text>();
    UiTweens::Color(*label, Color::Black(), 0.5f).SetEase(Ease::Linear);
    Frame();
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    EXPECT_EQ(label->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    Frame();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f) << "the fill stays clamped while its tween runs past 1";
    EXPECT_FALSE(fill.IsActive());

    Tween again = UiTweens::Fade(*image, 1.0f, 1.0f);
    // The first fill and fade have finished by now, so only the new fade is left to be counted.
    EXPECT_EQ(TweenSystem::Of(world()).KillAll(image), 1);
    EXPECT_FALSE(again.IsActive());
    (void)fade;
}

TEST_F(UiTweenTest, ATweenOfADestroyedImageEndsQuietly) {
    Tween fade = UiTweens::Fade(*image, 0.0f, 1.0f);
    // The tween is still running here, and `image` must not be used from this point on.
    world().Destroy(&image->Owner());
    Frame();
    Frame();
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
