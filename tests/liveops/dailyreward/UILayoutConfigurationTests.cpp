/*
 * Checks how the daily reward screen is laid out, by running the static configuration calls on
 * bare rectangles in a UI test world and reading back the components and values they leave. The
 * expected numbers come from a default-constructed Settings, so a changed default shows up here as
 * a failure. Most checks need no frame, because the configuration takes effect within the call.
 * The icon entry at the end is the exception and has to be stepped through time.
 */
#include "engine/ui/UiTestWorld.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "liveops/dailyreward/utils/UILayoutConfiguration.h"

using RerozEvavLiveOps::DailyReward::Utils::UILayoutConfiguration;
using Settings = UILayoutConfiguration::LayoutSettings;

namespace {

class UILayoutConfigurationTest : public UiTestWorld {
protected:
    engine::RectTransform* Rect(const char* name) { return MakeRect(name, nullptr, At(0, 0), At(500, 500)); }
};

// The scale is a base for the icon count, times 1.1 for the main icon once there is more than one.
// Four icons give 0.85 * 1.1 = 0.935 and six give 0.7 * 1.1 = 0.77. A lone icon stays at 1.0 even
// as the main one, since it has nothing to stand out from.
TEST_F(UILayoutConfigurationTest, RewardIconsShrinkWithTheirCountAndTheMainOneStandsOut) {
    const struct {
        int total;
        bool main;
        float scale;
    } cases[] = {{1, false, 1.0f},  {1, true, 1.0f},   {2, false, 1.0f}, {2, true, 1.1f},
                 {3, false, 0.85f}, {4, true, 0.935f}, {5, false, 0.7f}, {6, true, 0.77f}};
    engine::RectTransform* icon = Rect("Icon");
    for (const auto& c : cases) {
        // The same icon is reused for each case, so the scale has to be set outright. Multiplying
        // it onto the previous one would drift from the second shrunken case on.
        UILayoutConfiguration::ConfigureRewardIcon(icon, c.main, c.total);
        EXPECT_FLOAT_EQ(icon->Owner().transform.LocalScale().x, c.scale) << c.total << " main " << c.main;
    }
    // A null icon has to be ignored; the test passes this line simply by returning from it.
    UILayoutConfiguration::ConfigureRewardIcon(nullptr, true, 3);
}

TEST_F(UILayoutConfigurationTest, OnlyTheSeventhDayCardIsWidened) {
    engine::RectTransform* card = Rect("Card");
    // Days on both sides of 7 go through the same card, so a LayoutElement added for even one of
    // them would still be there for the null check.
    for (int day : {1, 6, 8})
        UILayoutConfiguration::ConfigureSpecialDayCard(card, day, Settings{});
    EXPECT_EQ(card->GetComponent<engine::LayoutElement>(), nullptr);
    UILayoutConfiguration::ConfigureSpecialDayCard(card, 7, Settings{});
    auto* element = card->GetComponent<engine::LayoutElement>();
    ASSERT_NE(element, nullptr);
    // 252 is more than twice the 120 of a normal grid cell, while the height stays at the cell's
    // own 150, so the card grows sideways only.
    EXPECT_FLOAT_EQ(element->preferredWidth, 252.0f);
    EXPECT_FLOAT_EQ(element->preferredHeight, 150.0f);
}

TEST_F(UILayoutConfigurationTest, ContainersTakeTheirLayoutFromTheSettings) {
    engine::RectTransform* strip = Rect("Milestones");
    engine::RectTransform* grid = Rect("Days");
    UILayoutConfiguration::ConfigureMilestoneLayout(strip, Settings{});
    UILayoutConfiguration::ConfigureDailyRewardsGrid(grid, Settings{});
    auto* row = strip->GetComponent<engine::HorizontalLayoutGroup>();
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->spacing, 15.0f);
    EXPECT_FALSE(row->childForceExpandWidth);
    // The strip gets a fixed size from the settings, whereas the grid below gets a fitter that
    // derives its height from its content.
    EXPECT_EQ(strip->SizeDelta(), engine::Vec2(400.0f, 80.0f));
    auto* cells = grid->GetComponent<engine::GridLayoutGroup>();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->cellSize, engine::Vec2(120.0f, 150.0f));
    EXPECT_EQ(cells->constraint, engine::GridConstraint::FixedColumnCount);
    // With three fixed columns the number of rows follows from the number of cards, which is why
    // the vertical fit has to be PreferredSize.
    EXPECT_EQ(cells->constraintCount, 3);
    ASSERT_NE(grid->GetComponent<engine::ContentSizeFitter>(), nullptr);
    EXPECT_EQ(grid->GetComponent<engine::ContentSizeFitter>()->verticalFit, engine::FitMode::PreferredSize);

    UILayoutConfiguration::SetupCompleteRewardCalendarLayout(grid, Settings{});
    // The grid is reused as the parent here. Exactly one child proves that configuring it earlier
    // added components to it and no child objects.
    ASSERT_EQ(grid->GetTransform().ChildCount(), 1);
    engine::SceneObject& main = grid->GetTransform().Child(0)->Owner();
    EXPECT_EQ(main.Name(), "MainContainer");
    auto* column = main.GetComponent<engine::VerticalLayoutGroup>();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->padding.top, 20);
    EXPECT_FLOAT_EQ(column->spacing, 15.0f);
    EXPECT_EQ(main.GetComponent<engine::RectTransform>()->AnchorMax(), engine::Vec2(1.0f, 1.0f));
}

TEST_F(UILayoutConfigurationTest, TheGradientRunsFromTheBottomColourUpwards) {
    // The first colour belongs to the top and the second to the bottom. Two by four pixels of four
    // bytes each make the 32 bytes.
    auto texture = UILayoutConfiguration::CreateGradientTexture({1, 1, 1, 1}, {0, 0, 0, 1}, 2, 4);
    ASSERT_EQ(texture->rgba.size(), 32u);
    // Stored from the top: the top row is 3/4 of the way, the bottom row the bottom colour.
    EXPECT_EQ(texture->rgba[0], 191);
    // The index is 4 bytes * 2 pixels * the row. A row's share of the top colour is its height
    // above the bottom over 4, so this one has 2/4, and 127.5 rounds to 128. The full top colour
    // is not reached, as the highest row stops at 3/4.
    EXPECT_EQ(texture->rgba[4 * 2 * 1], 128);
    EXPECT_EQ(texture->rgba[4 * 2 * 2], 64);
    EXPECT_EQ(texture->rgba[4 * 2 * 3], 0);
    // Offset 3 is the alpha byte. Both colours are opaque, so blending leaves it at 255.
    EXPECT_EQ(texture->rgba[4 * 2 * 3 + 3], 255);

    engine::Image* background = MakeImage("Background", nullptr, At(0, 0), At(100, 100));
    UILayoutConfiguration::SetupBackgroundGradient(background, Settings{});
    ASSERT_NE(background->sprite, nullptr);
    ASSERT_NE(UILayoutConfiguration::BackgroundGradient(), nullptr);
    EXPECT_EQ(UILayoutConfiguration::BackgroundGradient()->width, 256);
    // The bottom row is (0.1, 0.2, 0.4).
    const auto& pixels = UILayoutConfiguration::BackgroundGradient()->rgba;
    // The rows are stored from the top, so the last of the 256 rows starts after 255 full rows of
    // 256 pixels with 4 bytes each.
    const size_t bottom = 255u * 256u * 4u;
    // 0.1 * 255 is 25.5 and rounds up to 26; the other two channels come out whole, 51 and 102.
    EXPECT_EQ(pixels[bottom], 26);
    EXPECT_EQ(pixels[bottom + 1], 51);
    EXPECT_EQ(pixels[bottom + 2], 102);
}

TEST_F(UILayoutConfigurationTest, TextsAndTheIconEntryFollowTheSettings) {
    auto* timer = Rect("Timer")->Owner().AddComponent<engine::Text>();
    auto* title = Rect("Title")->Owner().AddComponent<engine::Text>();
    UILayoutConfiguration::ConfigureTimerText(timer, Settings{});
    UILayoutConfiguration::ConfigureTitleText(title, Settings{});
    EXPECT_EQ(timer->fontSize, 24);
    // This is 235 / 255, a colour given in bytes and held as a float.
    EXPECT_FLOAT_EQ(timer->color.g, 0.92156863f);
    EXPECT_EQ(title->fontSize, 32);
    EXPECT_EQ(title->alignment, engine::TextAnchor::MiddleCenter);

    engine::RectTransform* icon = Rect("Icon");
    // The icon is scaled to zero within the call, before the 0.2 s delay starts to count, so it
    // does not flash at full size while it waits its turn.
    UILayoutConfiguration::AnimateRewardIconEntry(icon, icon, 0.2f);
    EXPECT_FLOAT_EQ(icon->Owner().transform.LocalScale().x, 0.0f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(icon->Owner().transform.LocalScale().x, 0.0f) << "still waiting";
    // 0.85 s have passed in all, so the entry has had 0.65 s after its delay to grow to exactly 1.
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(icon->Owner().transform.LocalScale().x, 1.0f);
}

} // namespace
