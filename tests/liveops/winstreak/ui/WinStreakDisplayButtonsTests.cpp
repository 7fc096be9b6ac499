/*
 * Tests the strip of milestone buttons in the small and large win-streak popups, together with the
 * large popup's title and tooltip. Showing a popup makes its strip take the saved streak and the
 * manager's milestones, fill the buttons one after another and write the progress text last. A
 * test therefore saves its streak before the showing and steps the clock before it looks.
 * Initialize(true) plays a lost streak instead: a quick fill, then emptying from the far end.
 * Other tests act on a single button, on the strip's Show and Hide, or on the manager's static
 * events.
 */
#include "liveops/winstreak/WinStreakTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "liveops/winstreak/ui/PopupWinStreak.h"
#include "liveops/winstreak/ui/WinStreakDisplayButtons.h"
#include "liveops/winstreak/ui/WinStreakMilestoneUI.h"

#include <string>
#include <vector>

using RerozEvavLiveOps::UI::PopupWinStreakLarge;
using RerozEvavLiveOps::UI::PopupWinStreakSmall;
using RerozEvavLiveOps::WinStreak::UI::WinStreakDisplayButtons;

namespace {

class WinStreakStripTest : public WinStreakTestWorld {
protected:
    // A null popup gives a null strip, so one check by the caller covers both.
    WinStreakDisplayButtons* Strip(RerozEvavLiveOps::UI::PopupWinStreakBase* popup) {
        return popup ? popup->winStreakDisplayButtons.Get() : nullptr;
    }
    // Each button as "level:face" with the face "reached", "pending" or "other", and "+fx" while its
    // reached effect shows.
    static std::vector<std::string> Faces(const WinStreakDisplayButtons& strip) {
        std::vector<std::string> faces;
        for (const auto& ref : strip.MilestoneUIElements()) {
            WinStreakMilestoneUI* b = ref.Get();
            // Entries whose button is gone are left out, so a position in the result matches the
            // button's place only while all of them exist.
            if (!b) continue;
            const auto& sprite = b->buttonDisplay->sprite;
            // Sprites are compared by identity. During a cross-fade the old face is still reported
            // until the swap in the middle, while the effect can already be on.
            std::string face = sprite == b->buttonReachedSprite   ? "reached"
                               : sprite == b->buttonPendingSprite ? "pending"
                                                                  : "other";
            if (b->reachedEffect->ActiveSelf()) face += "+fx";
            faces.push_back(std::to_string(b->MilestoneLevel()) + ":" + face);
        }
        return faces;
    }
    static std::string Progress(const WinStreakDisplayButtons& strip) { return strip.progressText->text; }
};

TEST_F(WinStreakStripTest, AShowingFillsTheButtonsUpToTheSavedStreakATenthOfASecondApart) {
    WinStreakData::SetCurrentStreak(6);
    PopupWinStreakLarge* popup = PopupWinStreakLarge::Show("");
    ASSERT_NE(popup, nullptr);
    WinStreakDisplayButtons* strip = Strip(popup);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->MilestoneUIElements().size(), 4u);
    // Four buttons 0.1 s apart take 0.4 s, so the text is still missing at 0.35 s and there at
    // 0.45 s.
    StepSeconds(0.35f);
    EXPECT_NE(Progress(*strip), "6/10"); // the text comes once every button has had its turn
    StepSeconds(0.1f);
    EXPECT_EQ(Progress(*strip), "6/10");
    StepSeconds(0.4f); // the last cross-fades end
    // A streak of 6 covers 3 and 5 but not 7. The faces need the extra wait because a button's
    // cross-fade goes on after its turn.
    EXPECT_EQ(Faces(*strip),
              (std::vector<std::string>{"3:reached+fx", "5:reached+fx", "7:pending", "10:pending"}));
}

TEST_F(WinStreakStripTest, TheProgressTextStopsAtTheTopMilestone) {
    // The text shows the smaller of the streak and the top milestone, so 14 reads as 10/10.
    const struct {
        int streak;
        const char* text;
    } cases[] = {{0, "0/10"}, {9, "9/10"}, {10, "10/10"}, {14, "10/10"}};
    for (const auto& c : cases) {
        WinStreakData::SetCurrentStreak(c.streak);
        // The popup is shown again in each pass without being closed, so a repeated showing must
        // fill the strip from the newly saved streak.
        WinStreakDisplayButtons* strip = Strip(PopupWinStreakSmall::Show());
        ASSERT_NE(strip, nullptr);
        // Longer than the 0.4 s that the four buttons take, after which the text is written.
        StepSeconds(0.5f);
        EXPECT_EQ(Progress(*strip), c.text) << c.streak;
    }
}

TEST_F(WinStreakStripTest, ALostStreakFillsAFrameApartThenEmptiesFromTheLastButton) {
    WinStreakData::SetCurrentStreak(6);
    WinStreakDisplayButtons* strip = Strip(PopupWinStreakSmall::Show());
    ASSERT_NE(strip, nullptr);
    StepSeconds(1.0f);
    // The strip has finished its normal showing by now. The saved streak stays at 6, so the 0/10
    // at the end comes from the loss sequence and not from a changed save.
    strip->Initialize(true);
    StepFrames(4); // one button a frame, the first at once; then the last button is emptied
    EXPECT_EQ(Faces(*strip)[1], "5:pending+fx"); // reached, its face still fading in
    EXPECT_EQ(Faces(*strip)[0], "3:pending+fx");
    // The buttons empty in the order 10, 7, 5, 3, at about 0, 0.1, 0.2 and 0.3 s. After 0.25 s the
    // 5 has lost its effect and the 3 still has it. The face of the 5 may be in mid-fade, so only
    // its level and effect are checked.
    StepSeconds(0.25f);
    // From the last button down, 0.1 s apart.
    EXPECT_EQ(Faces(*strip)[1].substr(0, 2), "5:");
    EXPECT_EQ(Faces(*strip)[1].find("+fx"), std::string::npos);
    EXPECT_NE(Faces(*strip)[0].find("+fx"), std::string::npos);
    // The text waits for the last button to empty, so it still shows the old streak here.
    EXPECT_EQ(Progress(*strip), "6/10");
    // Enough for the 3 to have its turn and for its cross-fade to end.
    StepSeconds(0.5f);
    EXPECT_EQ(Faces(*strip), (std::vector<std::string>{"3:pending", "5:pending", "7:pending", "10:pending"}));
    EXPECT_EQ(Progress(*strip), "0/10");
}

TEST_F(WinStreakStripTest, AtMostFiveButtonsAreBuiltForTheLowestMilestones) {
    world().DestroyNow(&streak->Owner());
    StartManager(ConfigWith({3, 5, 7, 10, 12, 15}));
    // At 14 the next milestone is 15, yet the strip leaves it out: it keeps the five lowest
    // whatever the streak, where the panel's row moves along with the streak.
    WinStreakData::SetCurrentStreak(14);
    WinStreakDisplayButtons* strip = Strip(PopupWinStreakSmall::Show());
    ASSERT_NE(strip, nullptr);
    std::vector<int> levels;
    for (const auto& b : strip->MilestoneUIElements())
        levels.push_back(b->MilestoneLevel());
    EXPECT_EQ(levels, (std::vector<int>{3, 5, 7, 10, 12}));
}

TEST_F(WinStreakStripTest, AMilestoneReachedPlaysTheEffectOnlyOfAButtonWithARewardPreview) {
    // The config is kept in a local so that the same milestones can be passed to the events below.
    // The picture and its flag are set before the manager starts and the popup builds its buttons.
    auto config = ConfigWith({3, 5, 7});
    auto picture = std::make_shared<engine::Sprite>();
    config->milestones[0].customAvatarOverride = picture;
    config->milestones[0].useCustomAvatarOverride = true;
    world().DestroyNow(&streak->Owner());
    StartManager(config);
    WinStreakDisplayButtons* strip = Strip(PopupWinStreakSmall::Show());
    ASSERT_NE(strip, nullptr);
    StepSeconds(1.0f);
    WinStreakMilestoneUI* withPreview = strip->GetMilestoneUI(3);
    WinStreakMilestoneUI* without = strip->GetMilestoneUI(7);
    ASSERT_TRUE(withPreview && without);
    EXPECT_TRUE(withPreview->HasRewardPreview());
    EXPECT_EQ(withPreview->rewardPreviewImage->sprite, picture);
    EXPECT_EQ(withPreview->rewardText->text, "x3"); // the default handler's text for coins
    EXPECT_FALSE(without->HasRewardPreview());
    // The events are raised by hand while the streak stays as it was, so an effect can only come
    // from the event. Milestone 7 has a reward but no preview picture, and its button stays
    // without the effect.
    WinStreakManager::OnMilestoneReached.Raise(7, config->milestones[2]);
    WinStreakManager::OnMilestoneReached.Raise(3, config->milestones[0]);
    EXPECT_FALSE(without->reachedEffect->ActiveSelf());
    EXPECT_TRUE(withPreview->reachedEffect->ActiveSelf());
}

TEST_F(WinStreakStripTest, AnInterruptedCrossFadeFirstShowsTheLastCompletedFaceOpaque) {
    WinStreakDisplayButtons* strip = Strip(PopupWinStreakSmall::Show());
    ASSERT_NE(strip, nullptr);
    StepSeconds(1.0f);
    WinStreakMilestoneUI* button = strip->GetMilestoneUI(3);
    // The cross-fade first fades the old face out, then swaps the sprite and fades the new one in.
    // At 0.1 s it is still on the way out, with the pending face up.
    button->StartSpriteTransition(button->buttonReachedSprite);
    StepSeconds(0.1f);
    EXPECT_LT(button->buttonDisplay->color.a, 0.5f); // halfway out
    // Grey and nearly transparent, so that a restart that kept the current colour would differ
    // from one that resets it.
    button->buttonDisplay->color = engine::Color(0.5f, 0.5f, 0.5f, 0.3f);
    auto other = std::make_shared<engine::Sprite>();
    button->StartSpriteTransition(other);
    // The restart happened on the pending face in white; the new fade starts from there.
    EXPECT_EQ(button->buttonDisplay->sprite, button->buttonPendingSprite);
    EXPECT_FLOAT_EQ(button->buttonDisplay->color.r, 1.0f);
    StepSeconds(0.5f);
    // Only the second target may be left. If the first fade were still running, it could put the
    // reached face back.
    EXPECT_EQ(button->buttonDisplay->sprite, other);
    EXPECT_EQ(button->CurrentSprite(), other);
    EXPECT_FLOAT_EQ(button->buttonDisplay->color.a, 1.0f);
}

TEST_F(WinStreakStripTest, AShowAfterAnAnimatedHideIsAtFullSize) {
    WinStreakDisplayButtons* strip = Strip(PopupWinStreakSmall::Show());
    ASSERT_NE(strip, nullptr);
    StepSeconds(1.0f);
    strip->Hide(true);
    // The hide is still shrinking the strip here. The show has to stop it, or it would go on to
    // switch the strip off.
    StepSeconds(0.25f); // halfway down
    strip->Show(false);
    // Long enough for the interrupted hide to have ended, had it gone on running.
    StepSeconds(0.5f);
    EXPECT_TRUE(strip->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(strip->GetTransform().LocalScale().x, 1.0f);
    strip->Hide(true);
    StepSeconds(0.6f);
    EXPECT_FALSE(strip->Owner().ActiveSelf());
    // This time the hide has finished, so the show must both switch the strip on and undo the
    // scale it was left at.
    strip->Show(false);
    EXPECT_FLOAT_EQ(strip->GetTransform().LocalScale().y, 1.0f);
}

TEST_F(WinStreakStripTest, TheLargeTitleKeepsItsTextWhenShownAgainWithoutOne) {
    PopupWinStreakLarge* popup = PopupWinStreakLarge::Show("Hot streak");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText->text, "Hot streak");
    popup->Close();
    StepSeconds(1.0f);
    // Showing again returns the same popup object, so the earlier title is still there to be kept.
    EXPECT_EQ(PopupWinStreakLarge::Show(""), popup);
    EXPECT_EQ(popup->titleText->text, "Hot streak");
}

TEST_F(WinStreakStripTest, TwoQuickTapsOnTheTooltipRestartItsSequence) {
    PopupWinStreakLarge* popup = PopupWinStreakLarge::Show("");
    ASSERT_NE(popup, nullptr);
    // The popup's entrance must be over before the tooltip's position is taken, or the taps could
    // miss it.
    StepSeconds(1.0f);
    engine::SceneObject* tooltip = popup->Owner().transform.Find("Panel/TooltipButton")
                                       ? &popup->Owner().transform.Find("Panel/TooltipButton")->Owner()
                                       : nullptr;
    ASSERT_NE(tooltip, nullptr);
    const engine::Vec2 at = CenterOf(*tooltip->GetComponent<engine::RectTransform>());
    engine::SceneObject& title = popup->titleText->Owner();
    ASSERT_TRUE(title.ActiveSelf());
    Tap(at); // the sequence runs its first step with the click: the title hides
    EXPECT_FALSE(title.ActiveSelf());
    // This tap comes before the first sequence has run its layout frames, so it must replace that
    // sequence and turn the title back on.
    Tap(at);
    EXPECT_TRUE(title.ActiveSelf());
    // The content is laid out in one frame, the popup in the next, then both are switched off.
    StepFrames(4);
    EXPECT_FALSE(popup->contentCsf->Enabled());
    EXPECT_FALSE(popup->contentVlg->Enabled());
    EXPECT_FALSE(popup->popupCs->Enabled());
    EXPECT_FALSE(popup->popupVlg->Enabled());
    // The title is checked again after the layout steps, because it must stay as the second tap
    // left it.
    EXPECT_TRUE(title.ActiveSelf());
}

class WinStreakStripWithoutManagerTest : public WinStreakTestWorld {
protected:
    void SetUp() override {
        startManager = false;
        WinStreakTestWorld::SetUp();
    }
};

TEST_F(WinStreakStripWithoutManagerTest, WithoutAManagerTheStripWarnsAndStaysEmpty) {
    PopupWinStreakSmall* popup = PopupWinStreakSmall::Show();
    ASSERT_NE(popup, nullptr);
    StepSeconds(1.0f);
    EXPECT_TRUE(log.Contains("WinStreakDisplay: WinStreakManager not found!", engine::LogLevel::Warning));
    // The list and the parent's children are checked separately, since buttons could be left in
    // the scene while the list is empty.
    EXPECT_TRUE(popup->winStreakDisplayButtons->MilestoneUIElements().empty());
    EXPECT_EQ(popup->winStreakDisplayButtons->milestoneParent->transform.ChildCount(), 0);
}

} // namespace
