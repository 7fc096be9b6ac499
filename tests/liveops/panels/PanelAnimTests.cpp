/*
 * Tests the animation of a panel and its close button on a real claim popup opened through the
 * panel manager. PanelAnim drives the panel's Animator and hides the panel when the way out has
 * finished, while ButtonAnim sets triggers on the button's own Animator. The fixture opens the
 * popup and lets it settle, so each test starts from a shown panel whose button can be tapped.
 */
#include "liveops/LiveOpsTestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "liveops/panels/ButtonAnim.h"
#include "liveops/panels/PanelAnim.h"
#include "liveops/panels/TarvoButton.h"

using namespace engine;
using RerozEvavLiveOps::UI::ButtonAnim;
using RerozEvavLiveOps::UI::PanelAnim;
using RerozEvavLiveOps::UI::TarvoButton;

namespace {

class PanelAnimTest : public LiveOpsTestWorld {
protected:
    // Set in the constructor because SetUp calls the base version first, and the flag has to be in
    // place before that builds the world.
    PanelAnimTest() { plainPanels = true; }
    void SetUp() override {
        LiveOpsTestWorld::SetUp();
        panel = Open(UiPanelType::PopupClaimItem);
        ASSERT_NE(panel, nullptr);
        // Gives the opening time to play, so that the panel has reached "Open" before a test looks
        // at it or taps.
        StepSeconds(0.3f);
        button = panel->GetTransform().Find("Panel/CloseButton")->Owner().GetComponent<TarvoButton>();
        ASSERT_NE(button, nullptr);
    }
    // Tests ask this straight after the call, with no frame in between, so that the Animator has
    // not yet had the chance to consume the trigger.
    bool Triggered(const char* trigger) {
        return button->GetComponent<Animator>()->Parameters().IsTriggerSet(trigger);
    }
    UIPanel* panel = nullptr;
    TarvoButton* button = nullptr;
};

TEST_F(PanelAnimTest, ThePanelIsTheTargetOfItsAnimatorAndOpensIntoTheOpenState) {
    auto* anim = panel->GetComponent<PanelAnim>();
    EXPECT_EQ(anim->Target(), panel);
    EXPECT_EQ(panel->GetComponent<Animator>()->GetCurrentStateName(0), "Open");
    // The Animator drives the button's look, so a built-in transition running beside it would
    // compete for the same visuals.
    EXPECT_EQ(button->transition, Transition::None) << "the button's own transition is off";
    EXPECT_EQ(button->buttonAnim.Get(), button->GetComponent<ButtonAnim>());
}

TEST_F(PanelAnimTest, APanelWithoutAnAnimatorWarnsAndCompletesAtOnce) {
    auto* anim = panel->GetComponent<PanelAnim>();
    // Only the reference is cleared; the Animator component stays on the panel. Completion must
    // not depend on an animation here, or a panel without one could not be closed.
    anim->panelAnimator = {};
    int opened = 0;
    anim->animInCompletedEvent.AddListener([&] { ++opened; });
    anim->StartAnimIn();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.Contains("No Animator component found for panel animation"));
    anim->StartAnimOut();
    EXPECT_FALSE(Shown(panel)) << "the out completion hides the target";
}

TEST_F(PanelAnimTest, TappingTheCloseButtonPressesItAndClosesThePanel) {
    const Vec2 at = CenterOf(*button->GetComponent<RectTransform>());
    PressAt(at);
    EXPECT_EQ(button->GetComponent<Animator>()->GetCurrentStateName(0), "Pressed");
    // The press alone changes the button's look. The close waits for the release, which is why the
    // panel is still shown at this point.
    EXPECT_TRUE(Shown(panel));
    ReleaseAt(at);
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(manager->GetTopPopup(), nullptr);
}

TEST_F(PanelAnimTest, ANonInteractableButtonIsNotPressed) {
    button->SetInteractable(false);
    Tap(CenterOf(*button->GetComponent<RectTransform>()));
    // Both the trigger and the state are checked: a trigger that was set and already consumed
    // would show in the state instead.
    EXPECT_FALSE(Triggered(ButtonAnim::Pressed));
    EXPECT_EQ(button->GetComponent<Animator>()->GetCurrentStateName(0), "Normal");
    EXPECT_TRUE(Shown(panel));
}

TEST_F(PanelAnimTest, HidingAnAnimatedButtonTriggersHideAndDeactivatesItInTheSameCall) {
    button->Hide();
    EXPECT_TRUE(Triggered(ButtonAnim::Hide));
    // The object is deactivated in the same call that sets the trigger, so callers see the button
    // gone at once and do not wait for the animation.
    EXPECT_FALSE(button->Owner().ActiveSelf());
    button->Show(true);
    EXPECT_TRUE(button->Owner().ActiveSelf());
    EXPECT_FALSE(Triggered(ButtonAnim::Show)) << "an instant show plays nothing";
    button->Show();
    EXPECT_TRUE(Triggered(ButtonAnim::Show));
}

} // namespace
