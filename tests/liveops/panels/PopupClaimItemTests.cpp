/*
 * Follows the reward popup from Show to its close callback, with amounts supplied by a live item
 * manager. One cell appears at once and one more each frame; after the last one a 1.5 s wait
 * begins, and then the popup closes itself and reports it. Showing it again restarts that sequence
 * on the same instance, and closing by hand ends it early. The final tests take away a manager to
 * see how the popup behaves without it, and open the wait popup that shares the same route.
 */
#include "liveops/items/ItemTestWorld.h"

#include "engine/ui/Text.h"
#include "liveops/panels/ClaimItem.h"
#include "liveops/panels/PopupClaimItem.h"

#include <string>
#include <vector>

using namespace engine;
using RerozEvavLiveOps::DailyReward::UI::ClaimItem;
using RerozEvavLiveOps::UI::PopupClaimItem;
using RerozEvavLiveOps::UI::PopupWaitToValidate;

namespace {

class PopupClaimItemTest : public ItemTestWorld {
protected:
    static std::vector<TRXItemConfig> Rewards(std::initializer_list<std::pair<const char*, int>> list) {
        std::vector<TRXItemConfig> rewards;
        for (auto& [id, amount] : list)
            rewards.emplace_back(id, amount, "");
        return rewards;
    }
    // Hidden cells stay in the list and are reused, so its size says nothing about how many
    // rewards are on view; only the active ones count.
    int ShownCells(PopupClaimItem* popup) {
        int n = 0;
        for (auto& cell : popup->claimItems)
            n += cell->Owner().ActiveSelf() ? 1 : 0;
        return n;
    }
    std::string AmountOf(PopupClaimItem* popup, int cell) {
        return popup->claimItems[cell]->ItemAmount()->text;
    }
};

TEST_F(PopupClaimItemTest, CellsAppearOneAFrameAndThePopupClosesOneAndAHalfSecondsAfterTheLast) {
    int closed = 0;
    PopupClaimItem* popup = PopupClaimItem::Show(
        Rewards({{"coins", 50}, {"time", 30}, {"Hammer", 2}}), "", [&] { ++closed; }, "YOU GOT");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopupClaimItem::Instance(), popup);
    EXPECT_EQ(ShownCells(popup), 1) << "the first cell at once";
    StepFrames(1);
    EXPECT_EQ(ShownCells(popup), 2);
    StepFrames(1);
    EXPECT_EQ(ShownCells(popup), 3);
    EXPECT_EQ(AmountOf(popup, 0), "x50");
    EXPECT_EQ(AmountOf(popup, 1), "+30s") << "the time handler's text";
    EXPECT_EQ(AmountOf(popup, 2), "x2");
    EXPECT_EQ(popup->titleText->text, "YOU GOT");
    EXPECT_TRUE(popup->titleText->Owner().ActiveSelf());

    // 1.4 s stays short of the 1.5 s wait and the next 0.2 s crosses it, which pins the closing to
    // a narrow window.
    StepSeconds(1.4f);
    EXPECT_EQ(closed, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(closed, 1);
    // The popup stops being the published instance as soon as it closes, although its object stays
    // active until the close animation is over.
    EXPECT_EQ(PopupClaimItem::Instance(), nullptr);
    StepSeconds(0.5f);
    EXPECT_FALSE(popup->Owner().ActiveSelf()) << "hidden once its close state has played";
}

TEST_F(PopupClaimItemTest, AnEmptyTitleIsHiddenAndNoRewardsStillClose) {
    int closed = 0;
    PopupClaimItem* popup = PopupClaimItem::Show(
        {}, "", [&] { ++closed; }, "");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->titleText->Owner().ActiveSelf());
    EXPECT_EQ(ShownCells(popup), 0);
    // With no cell to reveal, the wait starts from the opening, so the callback still comes after
    // 1.5 s and a caller waiting for it is not stuck.
    StepSeconds(1.6f);
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupClaimItemTest, ShowingAgainRestartsTheRevealAndTheEarlierOneNoLongerCloses) {
    PopupClaimItem* popup = PopupClaimItem::Show(Rewards({{"coins", 1}, {"coins", 2}}), "", nullptr, "A");
    // The first reveal would close at about 1.5 s. The second Show comes at 1.0 s and moves that
    // to 2.5 s, so the popup must still be open at 2.0 s and closed at 2.6 s.
    StepSeconds(1.0f);
    int closed = 0;
    EXPECT_EQ(PopupClaimItem::Show(
                  Rewards({{"time", 5}}), "", [&] { ++closed; }, "B"),
              popup);
    // The first call had both of its cells on view by now. One shown cell proves that the old ones
    // were hidden before the new reward was filled in.
    EXPECT_EQ(ShownCells(popup), 1) << "the cells are hidden and the new reward shown";
    EXPECT_EQ(AmountOf(popup, 0), "+5s");
    StepSeconds(1.0f);
    EXPECT_EQ(closed, 0) << "the first reveal would have closed it by now";
    EXPECT_TRUE(popup->Owner().ActiveSelf());
    StepSeconds(0.6f);
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupClaimItemTest, AManualCloseStopsTheReveal) {
    int closed = 0;
    PopupClaimItem* popup = PopupClaimItem::Show(
        Rewards({{"coins", 1}, {"coins", 2}, {"coins", 3}}), "", [&] { ++closed; }, "");
    // Closed in the same frame as Show, while two of the three cells are still to come.
    popup->Close();
    EXPECT_EQ(closed, 1);
    // Longer than the rest of the reveal plus the 1.5 s wait, so a sequence left running would
    // have called back a second time.
    StepSeconds(3.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ShownCells(popup), 1) << "no cell is revealed after the close";
}

TEST_F(PopupClaimItemTest, WithoutAnItemManagerAmountsReadAsTimesTheAmount) {
    // Destroyed at once and not at the end of the frame, because the popup below is filled right
    // away and must find no manager.
    world().DestroyNow(&items->Owner());
    ASSERT_EQ(ItemManager::Instance(), nullptr);
    PopupClaimItem* popup = PopupClaimItem::Show(Rewards({{"time", 30}}), "", nullptr, "");
    ASSERT_NE(popup, nullptr);
    // The "+30s" form belongs to the time handler. Without a manager to find that handler, the
    // cell falls back to "x" and the number.
    EXPECT_EQ(AmountOf(popup, 0), "x30");
    popup->claimItems[0]->SetupItem(nullptr);
    EXPECT_TRUE(log.Contains("[ClaimItem] Reward is null"));
}

// Zero reads "0" here, where the item amounts of FormatCompactAmount leave it empty, so the two
// cannot be swapped. The larger values do agree, including "1000.0K" for 999999.
TEST_F(PopupClaimItemTest, CellAmountsUseTheCompactForm) {
    const struct {
        int amount;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1.0K"}, {999999, "1000.0K"}, {1000000, "1.0M"}};
    for (const auto& c : cases)
        EXPECT_EQ(ClaimItem::FormatAmount(c.amount), c.text) << c.amount;
}

TEST_F(PopupClaimItemTest, WithoutAPanelManagerNothingOpens) {
    world().DestroyNow(&manager->Owner());
    // Show returns null when nothing can open, so its callers have to check the result before they
    // use the popup.
    EXPECT_EQ(PopupClaimItem::Show(Rewards({{"coins", 1}}), "", nullptr, ""), nullptr);
    EXPECT_TRUE(log.Contains("[PopupClaimItem] No TarvoGuiManager: the popup cannot open"));
    EXPECT_EQ(PopupWaitToValidate::Show(), nullptr);
}

TEST_F(PopupClaimItemTest, TheWaitPopupOpensAsAPopup) {
    PopupWaitToValidate* wait = PopupWaitToValidate::Show();
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(PopupWaitToValidate::Instance(), wait);
    EXPECT_EQ(manager->GetTopPopup(), wait);
    wait->Close();
    // The popup leaves the manager's stack within Close, without waiting for a frame or its close
    // animation.
    EXPECT_EQ(manager->GetTopPopup(), nullptr);
}

} // namespace
