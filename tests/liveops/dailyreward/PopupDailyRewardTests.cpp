/*
 * Drives the reward calendar popup through its real screen and claim paths and reads back what a
 * player would see and what was saved. A test first arranges the saved progress, clock or
 * settings, then usually has a manager process the day, and then opens the popup; the order
 * matters because the popup shows the state it finds at opening. Claims go through simulated taps
 * or direct calls, and results are read from the cards, the gem balance, the saved values and the
 * log. The later tests set up single cards, markers and icons by hand to check layout, animation
 * and text.
 */
#include "DailyRewardWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/dailyreward/PopupDailyReward.h"
#include "liveops/dailyreward/ui/DailyRewardItemUI.h"
#include "liveops/dailyreward/ui/MilestoneRewardUI.h"
#include "liveops/panels/PopupClaimItem.h"

#include <string>
#include <vector>

using engine::DateTime;
using RerozEvavLiveOps::DailyReward::Configs::DailyRewardDisplayMode;
using RerozEvavLiveOps::DailyReward::UI::DailyRewardItemUI;
using RerozEvavLiveOps::DailyReward::UI::MilestoneRewardUI;
using RerozEvavLiveOps::DailyReward::UI::RewardIconUI;
using RerozEvavLiveOps::DailyReward::UI::RewardItemSlot;
using RerozEvavLiveOps::Models::DailyRewardDayData;
using RerozEvavLiveOps::UI::PopupClaimItem;
using RerozEvavLiveOps::UI::PopupDailyReward;

namespace {

// Turns the popup into short strings and simple actions, so a whole calendar state can be compared
// in one line.
class PopupDailyRewardTest : public DailyRewardWorld {
protected:
    // Half a second is stepped after showing, so opening work spread over frames has run before a
    // test looks. The result is null when the popup could not open, and callers that expect that
    // check for it.
    PopupDailyReward* Open() {
        PopupDailyReward* popup = PopupDailyReward::Show();
        StepSeconds(0.5f);
        return popup;
    }
    // Days count from 1 while the card list counts from 0, so day 2 reads index 1. There is no
    // range check; the day must have a card.
    DailyRewardItemUI* Card(PopupDailyReward* popup, int day) {
        return popup->GetDailyRewardItems()[day - 1].Get();
    }
    // A missing object counts as off, so an EXPECT_FALSE on this cannot tell a hidden indicator
    // from one that was not wired up.
    static bool On(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveSelf(); }
    // The card's indicators: C claimed, T claimable (today), L locked, - none.
    static std::string Looks(DailyRewardItemUI* card) {
        // The order is a priority: a card showing both its checkmark and its claimable icon reads
        // as claimed.
        if (On(card->claimedCheckmark)) return "C";
        if (On(card->claimableIcon)) return "T";
        if (On(card->lockIcon)) return "L";
        return "-";
    }
    // One letter per card in day order, so "CT-----" means day 1 claimed, day 2 claimable today
    // and five later days with no indicator.
    std::string Calendar(PopupDailyReward* popup) {
        std::string s;
        for (auto& card : popup->GetDailyRewardItems())
            s += Looks(card.Get());
        return s;
    }
    // Presses the middle of the button through simulated input, so the button's interactable state
    // counts here, unlike in a direct call to ClaimNormal.
    void TapClaim(PopupDailyReward* popup) {
        Tap(CenterOf(*popup->claimNormalBtn->GetComponent<engine::RectTransform>()));
    }
    std::string Timer(PopupDailyReward* popup) { return popup->nextRewardTimerText->text; }
    // Reads the claim popup that is currently open; with none open the list is empty, which is
    // also what a claim that paid nothing leaves.
    std::vector<std::string> Listed() {
        std::vector<std::string> listed;
        if (PopupClaimItem* claim = PopupClaimItem::Instance())
            for (const auto& item : claim->CurrentRewards())
                listed.push_back(item.registryItemId + " x" + std::to_string(item.amount));
        return listed;
    }
};

using Strings = std::vector<std::string>;

TEST_F(PopupDailyRewardTest, TheSecondDayOfTheSecondCycleIsTodaysCardAndATapClaimsIt) {
    // The last claim was at 21:00 the evening before and the clock stands at 10:00, only 13 hours
    // later. The streak still moves from 8 to 9 because calendar days count, not 24-hour spans.
    // With seven cards, day 9 is (9 - 1) % 7 + 1 = 2.
    Saved(8, 2, DateTime(2026, 3, 1, 21, 0, 0));
    StartApp();
    ASSERT_EQ(DailyRewardData::CurrentStreak(), 9);
    PopupDailyReward* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetDailyRewardItems().size(), 7u);
    EXPECT_EQ(popup->titleText->text, "REWARD CALENDAR");
    EXPECT_EQ(Calendar(popup), "CT-----");
    // Asserted before use, since the checks below dereference these parts and a missing one would
    // crash the run instead of failing the test.
    ASSERT_TRUE(Card(popup, 2)->dayText);
    ASSERT_TRUE(Card(popup, 2)->cardButton);
    ASSERT_TRUE(Card(popup, 3)->cardButton);
    ASSERT_TRUE(popup->claimNormalBtn);
    ASSERT_TRUE(popup->claimNormalCG);
    EXPECT_EQ(Card(popup, 2)->dayText->text, "DAY 2");
    EXPECT_EQ(Card(popup, 2)->dayText->font, "Bold");
    EXPECT_EQ(Card(popup, 3)->dayText->font, "Regular");
    EXPECT_TRUE(On(Card(popup, 2)->vfxClaimable));
    EXPECT_TRUE(Card(popup, 2)->cardButton->IsInteractable());
    EXPECT_FALSE(Card(popup, 3)->cardButton->IsInteractable());
    EXPECT_TRUE(popup->claimNormalBtn->IsInteractable());
    EXPECT_FLOAT_EQ(popup->claimNormalCG->alpha, 1.0f);
    EXPECT_EQ(Card(popup, 2)->RewardSlots()[0].valueText->text, "x5");

    TapClaim(popup);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 2) << "the saved streak becomes the day within the cycle";
    EXPECT_TRUE(DailyRewardData::ClaimedToday());
    EXPECT_EQ(Listed(), (Strings{"gem x5"}));
    EXPECT_EQ(Calendar(popup), "CC-----");
    EXPECT_FALSE(Card(popup, 2)->cardButton->IsInteractable());
    EXPECT_FALSE(popup->claimNormalBtn->IsInteractable());
    EXPECT_FLOAT_EQ(popup->claimNormalCG->alpha, 0.5f);

    // The second attempt is made both ways: the tap meets the disabled button, while ClaimNormal
    // goes past it, so the once-a-day rule must also hold inside the claim itself.
    TapClaim(popup);
    popup->ClaimNormal();
    EXPECT_EQ(Gems(), 5) << "one claim a day";
}

TEST_F(PopupDailyRewardTest, OnlyTodaysCardCanBeClaimed) {
    Saved(1, 1, DateTime(2026, 3, 1, 21, 0, 0));
    StartApp(); // today is day 2
    PopupDailyReward* popup = Open();
    // Index 4 is day 5. Its isAvailable flag is true although the day lies ahead, so that flag
    // alone does not permit a claim. Passing the data straight to the click handler skips the
    // card's disabled button and tests the handler's own check.
    const DailyRewardDayData later = popup->CurrentRewardData()[4];
    ASSERT_TRUE(later.isAvailable);
    popup->OnDailyItemClicked(later); // day 5: 300 coins and 10 gems
    EXPECT_EQ(Gems(), 0);
    EXPECT_FALSE(DailyRewardData::ClaimedToday());
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 2);
    EXPECT_EQ(Calendar(popup), "CT-----");
    // The refused click must leave today untouched, so the real card for day 2 still pays its 5
    // gems.
    Tap(CenterOf(*Card(popup, 2)->GetComponent<engine::RectTransform>()));
    EXPECT_EQ(Gems(), 5) << "today's card takes a tap";
    EXPECT_EQ(Calendar(popup), "CC-----");
}

TEST_F(PopupDailyRewardTest, ShowingOnlyCurrentAndPreviousDaysLocksTheRest) {
    Configure([](DailyRewardConfig& c) { c.displayMode = DailyRewardDisplayMode::CurrentAndPrevious; });
    Saved(8, 2, DateTime(2026, 3, 1, 21, 0, 0), false);
    // Initialize runs on the existing manager because StartApp would build a new one with the
    // authored settings and lose the changed display mode. The later days then read L, where the
    // authored mode leaves them without an indicator.
    daily->Initialize();
    PopupDailyReward* popup = Open();
    EXPECT_EQ(Calendar(popup), "CTLLLLL");
}

TEST_F(PopupDailyRewardTest, ADayThatGrantsNothingIsNeitherSavedNorListed) {
    // Day 1 is today here, as no earlier progress is saved, so clearing index 0 empties the very
    // day being claimed.
    Configure([](DailyRewardConfig& c) { c.dailyRewards[0].rewards.clear(); });
    daily->Initialize();
    PopupDailyReward* popup = Open();
    // The placeholder exists in the displayed data alone. The claim goes by the configured
    // rewards, finds none, and so leaves the day unsaved and its card claimable.
    const auto& model = popup->CurrentRewardData()[0];
    ASSERT_EQ(model.rewards.size(), 1u);
    EXPECT_EQ(model.rewards[0].registryItemId, "day_1") << "a placeholder stands in for the empty day";
    EXPECT_EQ(model.rewards[0].amount, 100);
    TapClaim(popup);
    EXPECT_FALSE(DailyRewardData::ClaimedToday());
    EXPECT_EQ(PopupClaimItem::Instance(), nullptr);
    EXPECT_EQ(Calendar(popup), "T------");
    EXPECT_TRUE(log.Contains("[PopupDailyReward] The claim of day 1 granted nothing"));
}

TEST_F(PopupDailyRewardTest, ReachedMilestonesClaimThemselvesOncePerOpening) {
    Saved(20, 21, DateTime(2026, 3, 1, 21, 0, 0));
    StartApp(); // counter 22: milestones 8, 15 and 22 reached
    std::vector<std::string> milestones;
    // Subscribed before opening, because reached milestones are claimed while the popup opens and
    // a later handler would miss them.
    DailyRewardManager::OnClaimMilestone.Add(
        [&](const MilestoneReward& m) { milestones.push_back(std::to_string(m.dayThreshold)); });
    PopupDailyReward* popup = Open();
    EXPECT_EQ(milestones, (Strings{"8", "15", "22"}));
    EXPECT_EQ(DailyRewardData::ClaimedMilestones(), "8,15,22");
    EXPECT_EQ(Listed(), (Strings{"coins x2000", "Hammer x5"})) << "the last claim's items are on show";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(On(popup->GetMilestoneItems()[i]->claimedIndicator)) << i;
    EXPECT_FALSE(On(popup->GetMilestoneItems()[3]->claimedIndicator));
    EXPECT_TRUE(On(popup->GetMilestoneItems()[3]->vfxNextToClaim)) << "28 is next";
    EXPECT_FALSE(On(popup->GetMilestoneItems()[2]->vfxNextToClaim));

    popup->Close();
    // Gives the close time to finish before reopening. The list is then cleared so that it holds
    // just what the second opening claims.
    StepSeconds(3.0f);
    milestones.clear();
    popup = Open();
    EXPECT_TRUE(milestones.empty()) << "saved as claimed";
}

TEST_F(PopupDailyRewardTest, TheCountdownRunsToLocalMidnightAndADayPassingWhileOpenWaitsForTheNextStart) {
    // One minute before local midnight, so the countdown starts at exactly 00:01:00.
    SetLocalTime(DateTime(2026, 3, 2, 23, 59, 0));
    daily->Initialize();
    PopupDailyReward* popup = Open();
    EXPECT_EQ(Timer(popup), "Next reward in 00:01:00");
    TapClaim(popup);
    ASSERT_EQ(Gems(), 0) << "day 1 is coins";
    ASSERT_TRUE(DailyRewardData::ClaimedToday());

    // Half a second is left, and the timer drops the fraction to show 00:00:00. Half a second past
    // midnight, 23:59:59.5 remains and reads 23:59:59. The half seconds keep both readings clear
    // of a whole-second edge.
    SetLocalTime(DateTime(2026, 3, 2, 23, 59, 59).AddMilliseconds(500));
    StepSeconds(0.2f);
    EXPECT_EQ(Timer(popup), "Next reward in 00:00:00");
    SetLocalTime(DateTime(2026, 3, 3, 0, 0, 0).AddMilliseconds(500));
    StepSeconds(0.2f);
    EXPECT_EQ(Timer(popup), "Next reward in 23:59:59");
    // A refresh redraws from the saved state and does not start a new day; that happens in the
    // manager's Initialize. Day 1 therefore still counts as claimed, and the tap changes nothing.
    popup->RefreshRewardData();
    TapClaim(popup);
    EXPECT_EQ(Gems(), 0) << "the new day is not noticed while the app runs";
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 1);

    popup->Close();
    StepSeconds(3.0f);
    // A new manager on 3 March moves the streak from 1 to 2, which makes day 2's 5 gems claimable.
    SetLocalTime(DateTime(2026, 3, 3, 8, 0, 0));
    StartApp();
    popup = Open();
    EXPECT_EQ(Calendar(popup), "CT-----");
    TapClaim(popup);
    EXPECT_EQ(Gems(), 5);
}

TEST_F(PopupDailyRewardTest, TheProgressBarShowsYesterdaysCounterThenCatchesUpAfterTheClaimPopup) {
    daily->Initialize(); // counter 1
    PopupDailyReward* popup = Open();
    // The bar opens at the counter before today's step: (1 - 1) / 28 = 0, with 28 as the last
    // threshold.
    EXPECT_FLOAT_EQ(popup->streakProgressImage->FillAmount(), 0.0f);
    TapClaim(popup);
    ASSERT_NE(PopupClaimItem::Instance(), nullptr);
    // The claim popup closes by itself, and the bar waits for that before it moves. Half a second
    // later it is part-way to 1 / 28; after another 0.6 seconds it has settled at 0.0357143.
    ASSERT_TRUE(StepUntil([] { return PopupClaimItem::Instance() == nullptr; }, 5.0f));
    StepSeconds(0.5f);
    const float half = popup->streakProgressImage->FillAmount();
    EXPECT_GT(half, 0.01f);
    EXPECT_LT(half, 1.0f / 28.0f);
    StepSeconds(0.6f);
    EXPECT_NEAR(popup->streakProgressImage->FillAmount(), 0.0357143f, 1e-5f);
}

TEST_F(PopupDailyRewardTest, WithoutAMilestoneThresholdTheBarStaysEmpty) {
    // With -1 the milestone list is empty; with 0 it holds one milestone at day 0. Either way
    // there is no positive last threshold to divide the counter by, and the bar must read 0.
    for (int last : {-1, 0}) {
        Configure([&](DailyRewardConfig& c) {
            auto milestones = std::make_shared<MilestoneRewardConfig>();
            if (last == 0) milestones->milestoneRewards = {MilestoneReward(0, TRXItemConfig("gem", 1, ""))};
            c.milestoneRewardConfig = milestones;
        });
        Saved(3, 3, DateTime(2026, 3, 1, 21, 0, 0), false);
        PopupDailyReward* popup = Open();
        // A non-zero fill is planted before the refresh, so the bar does not start out at the
        // expected answer.
        popup->streakProgressImage->SetFillAmount(0.4f);
        popup->RefreshRewardData();
        popup->Close();
        StepSeconds(2.0f);
        popup = Open();
        StepSeconds(1.5f);
        EXPECT_EQ(popup->streakProgressImage->FillAmount(), 0.0f) << "last threshold " << last;
        popup->Close();
        StepSeconds(2.0f);
    }
}

TEST_F(PopupDailyRewardTest, MissingPartsAreLoggedAndNothingOpensOrCrashes) {
    // The settings are shared, so the entry is erased from a copy and the original stays intact.
    auto config =
        std::make_shared<RerozEvavLiveOps::Config::RerozEvavLiveOpsConfig>(*manager->rerozEvavLiveOpsConfig);
    config->uiPanelTypeDict.erase(UiPanelType::PopupDailyReward);
    manager->rerozEvavLiveOpsConfig = config;
    world().Destroy(&manager->Owner());
    StepFrames(1);
    EXPECT_EQ(PopupDailyReward::Show(), nullptr);
    EXPECT_TRUE(log.Contains("[PopupDailyReward] No TarvoGuiManager: the popup cannot open"));

    // The second failure differs from the first: a manager exists again, but its settings have no
    // entry for this popup.
    manager = MakeManager();
    manager->rerozEvavLiveOpsConfig = config;
    StepFrames(1);
    EXPECT_EQ(PopupDailyReward::Show(), nullptr) << "no calendar template";
}

TEST_F(PopupDailyRewardTest, WithoutTheRulesTheCalendarKeepsItsCardsAndClaimsNothing) {
    // Removes the daily-reward manager before the popup opens, so the popup has to cope without
    // its rules. The frame step lets the removal take effect.
    world().Destroy(&daily->Owner());
    StepFrames(1);
    PopupDailyReward* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains("[PopupDailyReward] DailyRewardConfig is null. Cannot load reward data."));
    EXPECT_TRUE(popup->CurrentRewardData().empty());
    popup->ClaimNormal();
    EXPECT_FALSE(DailyRewardData::ClaimedToday());

    // A marker refreshed with no manager shows no next-milestone effect.
    MilestoneRewardUI* marker = popup->GetMilestoneItems()[0].Get();
    marker->SetupMilestone(MilestoneReward(8, TRXItemConfig("gem", 3, "")), false, false);
    EXPECT_EQ(marker->dayNumberText->text, "8");
    EXPECT_FALSE(On(marker->vfxNextToClaim));
    EXPECT_EQ(marker->GetCurrentStatus(), "Locked");
}

TEST_F(PopupDailyRewardTest, CardsLayOutTheirRewardsBySlotCount) {
    daily->Initialize();
    PopupDailyReward* popup = Open();
    DailyRewardItemUI* card = Card(popup, 4);
    auto* layout = card->rewardsContainer->GetComponent<engine::HorizontalLayoutGroup>();
    // Five rewards fill the four slots and shrink the row to 0.8; four fit at full size with tight
    // spacing. The same card is reused with falling counts, so slots left over from the previous
    // case must be hidden again.
    const struct {
        int rewards;
        int shown;
        float spacing;
        float scale;
    } cases[] = {
        {5, 4, 5.0f, 0.8f}, {4, 4, 5.0f, 1.0f}, {3, 3, 10.0f, 1.0f}, {2, 2, 10.0f, 1.0f}, {1, 1, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        std::vector<TRXItemConfig> rewards;
        for (int i = 0; i < c.rewards; ++i)
            rewards.emplace_back("gem", i + 1, "");
        card->SetupItem(DailyRewardDayData(4, rewards));
        int shown = 0;
        for (const RewardItemSlot& slot : card->RewardSlots())
            shown += On(slot.slotObject) ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.rewards;
        EXPECT_FLOAT_EQ(layout->spacing, c.spacing) << c.rewards;
        EXPECT_FLOAT_EQ(card->rewardsContainer->transform.LocalScale().x, c.scale) << c.rewards;
    }
    // A custom picture asked for but missing everywhere: the slots show instead.
    DailyRewardDayData noPicture(4, std::vector<TRXItemConfig>{TRXItemConfig("gem", 2, "")}, nullptr, true);
    card->SetupItem(noPicture);
    EXPECT_TRUE(On(card->rewardsContainer));
    EXPECT_FALSE(card->customAvatarImg->Owner().ActiveSelf());
    // Day 7 is authored with its own picture.
    EXPECT_TRUE(Card(popup, 7)->customAvatarImg->Owner().ActiveSelf());
    EXPECT_FALSE(On(Card(popup, 7)->rewardsContainer));
}

TEST_F(PopupDailyRewardTest, AClaimAnimationStartedTwiceEndsAtTheRestingScale) {
    daily->Initialize();
    PopupDailyReward* popup = Open();
    DailyRewardItemUI* card = Card(popup, 3);
    MilestoneRewardUI* marker = popup->GetMilestoneItems()[1].Get();
    card->PlayClaimAnimation();
    marker->PlayClaimAnimation();
    // Stops mid-animation, while the card is enlarged. Restarting from here would leave it too big
    // if the current scale were taken as the resting one, and restarting during the unlock could
    // leave it too small.
    StepSeconds(0.15f);
    EXPECT_GT(card->Owner().transform.LocalScale().x, 1.05f);
    card->PlayClaimAnimation();
    marker->PlayClaimAnimation();
    card->PlayUnlockAnimation();
    card->PlayClaimAnimation();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(card->Owner().transform.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(marker->Owner().transform.LocalScale().x, 1.0f);

    card->PlayClaimAnimation();
    StepSeconds(0.05f);
    card->PlayUnlockAnimation();
    StepFrames(2);
    EXPECT_FLOAT_EQ(card->Owner().transform.LocalScale().x, 0.0f)
        << "the unlock waits at scale 0: the claim it replaced no longer runs";
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(card->Owner().transform.LocalScale().x, 1.0f);
}

TEST_F(PopupDailyRewardTest, AMarkerClaimsItselfOnceUntilItIsSetUpAgain) {
    // The claim is dated earlier the same day and no manager processes it, so the counter stays at
    // 8 and just the first milestone is reached.
    Saved(8, 8, DateTime(2026, 3, 2, 9, 0, 0));
    PopupDailyReward* popup = Open(); // claims milestone 8 at once
    ASSERT_EQ(DailyRewardData::ClaimedMilestones(), "8");
    MilestoneRewardUI* marker = popup->GetMilestoneItems()[1].Get();
    int raised = 0;
    marker->OnAutoClaimTriggered.Add([&](const MilestoneReward&) { ++raised; });
    // Setting up a reached, unclaimed milestone raises the event at once, which is why the handler
    // is added first. Later UpdateState calls do not raise it again, even with the same flags.
    marker->SetupMilestone(MilestoneReward(15, TRXItemConfig("gem", 3, "")), true, false);
    EXPECT_EQ(raised, 1);
    marker->UpdateState(true, false);
    marker->UpdateState(false, false);
    EXPECT_EQ(raised, 1) << "the marker claims itself once between set-ups";
    EXPECT_TRUE(On(marker->vfxNextToClaim)) << "15 is the next milestone after 8";
}

TEST_F(PopupDailyRewardTest, TheMarkerPreviewListsItsItemsAndClosesItselfAfterTwoSeconds) {
    daily->Initialize();
    PopupDailyReward* popup = Open();
    MilestoneRewardUI* first = popup->GetMilestoneItems()[0].Get();
    MilestoneRewardUI* third = popup->GetMilestoneItems()[2].Get();
    Tap(CenterOf(*third->GetComponent<engine::RectTransform>()));
    ASSERT_TRUE(On(third->previewPanel));
    // Passing true includes inactive cells, so the unused third one is counted. This milestone has
    // two items, which leaves that cell hidden.
    auto cells = third->previewPanel->GetComponentsInChildren<RerozEvavLiveOps::UI::PreviewItem>(true);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(cells[0]->Owner().ActiveSelf());
    EXPECT_TRUE(cells[1]->Owner().ActiveSelf());
    EXPECT_FALSE(cells[2]->Owner().ActiveSelf());
    EXPECT_EQ(cells[1]->amountText->text, "x5") << "the hammer's amount";
    first->PreviewMilestoneReward();
    // Half a second is well short of the two-second timeout, so the third marker's panel closes
    // because the first one opened.
    StepSeconds(0.5f);
    EXPECT_FALSE(On(third->previewPanel)) << "another bubble closes this one";
    StepSeconds(2.0f);
    EXPECT_FALSE(On(first->previewPanel)) << "closed after two seconds";
}

TEST_F(PopupDailyRewardTest, RewardIconsFormatAmountsAndTintByRarity) {
    const struct {
        int amount;
        const char* text;
    } amounts[] = {{999, "999"}, {1000, "1.0K"}, {1500, "1.5K"}, {999999, "1000.0K"}, {2000000, "2.0M"}};
    // The unit is chosen before rounding: 999999 is below a million, so it becomes 999.999
    // thousand and rounds to "1000.0K".
    for (const auto& a : amounts)
        EXPECT_EQ(RewardIconUI::FormatAmount(a.amount), a.text) << a.amount;
    EXPECT_EQ(RewardItemSlot::FormatRewardAmount(1500), "x1.5K");
    EXPECT_EQ(RewardItemSlot::FormatRewardAmount(12), "x12");
    const struct {
        const char* category;
        engine::Color colour;
    } rarities[] = {{"Epic", {0.6f, 0.2f, 1.0f, 1.0f}},    {"LEGENDARY", {1.0f, 0.5f, 0.0f, 1.0f}},
                    {"rare", {0.2f, 0.6f, 1.0f, 1.0f}},    {"Uncommon", {0.2f, 1.0f, 0.2f, 1.0f}},
                    {"General", {1.0f, 1.0f, 1.0f, 1.0f}}, {"", {1.0f, 1.0f, 1.0f, 1.0f}}};
    // Matching ignores letter case, and a category outside the coloured rarities, or an empty one,
    // gives white.
    for (const auto& r : rarities) {
        const engine::Color c = RewardIconUI::RarityColor(r.category);
        EXPECT_FLOAT_EQ(c.r, r.colour.r) << r.category;
        EXPECT_FLOAT_EQ(c.g, r.colour.g) << r.category;
        EXPECT_FLOAT_EQ(c.b, r.colour.b) << r.category;
    }

    // Built by hand with just an amount text attached, so SetupReward has to work without the rest
    // of a prefab.
    auto* icon = world().CreateObject("Icon")->AddComponent<RewardIconUI>();
    icon->amountText = world().CreateObject("Amount")->AddComponent<engine::Text>();
    TRXItemConfig one("gem", 1, "");
    icon->SetupReward(&one);
    EXPECT_FALSE(icon->amountText->Owner().ActiveSelf()) << "no amount text for one";
    TRXItemConfig many("gem", 1500, "");
    icon->SetupReward(&many);
    EXPECT_EQ(icon->amountText->text, "1.5K");
}

TEST_F(PopupDailyRewardTest, WithoutAnItemManagerAmountsReadAsTheItemsOwn) {
    // With no item manager to consult, the text falls back to "x" and the plain amount.
    world().Destroy(&items->Owner());
    StepFrames(1);
    EXPECT_EQ(RerozEvavLiveOps::DailyReward::UI::RewardAmountText(TRXItemConfig("time", 30, "")), "x30");
}

} // namespace
