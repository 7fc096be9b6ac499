/*
 * Exercises the shared ad-break panel through its static Show, Hide and Instance. The first Show
 * builds a panel from the template that fits the screen shape, Hide only deactivates it, and later
 * Shows reuse it until it is destroyed. Tests set the screen size before the first Show, since
 * that is when the template is picked.
 */
#include "foundation/ads/controllers/TRXAdBreakPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <vector>

using RerozevavFoundation::Ads::TRXAdBreakPanel;

namespace {

class TRXAdBreakPanelTest : public TestWorld {
protected:
    void TearDown() override {
        TestWorld::TearDown();
        // The size set by a test is static state and would decide the template in the next one.
        engine::Screen::Reset();
    }
    static bool Visible() {
        const TRXAdBreakPanel* panel = TRXAdBreakPanel::Instance();
        return panel && panel->Owner().ActiveInHierarchy();
    }
    // Searches the world instead of asking Instance(), so a duplicate that Instance() does not
    // return would still be counted.
    int Panels() { return static_cast<int>(world().FindObjectsOfType<TRXAdBreakPanel>(true).size()); }
};

TEST_F(TRXAdBreakPanelTest, TheTemplateFollowsTheScreenShapeAndASquareIsPortrait) {
    struct Case {
        int width, height;
        const char* root;
    };
    // Landscape needs a width greater than the height: 1920 by 1080 qualifies, while 1200 by 1200
    // falls to portrait.
    for (const Case c : {Case{1080, 1920, "TRXAdBreakPortrait"}, Case{1920, 1080, "TRXAdBreakLandscape"},
                         Case{1200, 1200, "TRXAdBreakPortrait"}}) {
        SCOPED_TRACE(c.root);
        engine::Screen::SetSize(c.width, c.height);
        TRXAdBreakPanel::Show();
        ASSERT_TRUE(TRXAdBreakPanel::Instance());
        EXPECT_EQ(TRXAdBreakPanel::Instance()->Owner().Name(), c.root);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
        // An existing panel would be reused whatever the next size, so each case has to remove its
        // own. The frame after it lets the destruction take effect before Instance() is checked.
        world().Destroy(&TRXAdBreakPanel::Instance()->Owner());
        StepFrames(1);
        EXPECT_FALSE(TRXAdBreakPanel::Instance()) << "a destroyed panel is forgotten";
    }
}

TEST_F(TRXAdBreakPanelTest, ThePanelCoversTheWholeScreenAboveTheScreensAndTakesTheTouches) {
    engine::Screen::SetSize(1080, 2400);
    TRXAdBreakPanel::Show();
    engine::SceneObject& panel = TRXAdBreakPanel::Instance()->Owner();
    // No frame is stepped after Show, so the layout is rebuilt by hand before the rectangle is
    // read.
    engine::LayoutRebuilder::RebuildAll(world());
    EXPECT_GT(panel.GetComponent<engine::Canvas>()->sortingOrder, 10000) << "over every screen's order";
    // The result of Find is used unchecked, so the template's child must keep the name "Dim" for
    // this test to run.
    engine::SceneObject& dim = panel.transform.Find("Dim")->Owner();
    const engine::Rect rect = dim.GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(rect.width, 1080, 0.5);
    EXPECT_NEAR(rect.height, 2400, 0.5);
    EXPECT_TRUE(dim.GetComponent<engine::Image>()->raycastTarget);
}

TEST_F(TRXAdBreakPanelTest, HideBeforeAnyShowDoesNothing) {
    TRXAdBreakPanel::Hide();
    EXPECT_FALSE(TRXAdBreakPanel::Instance());
    // Hide must not build a panel just to hide it.
    EXPECT_EQ(Panels(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TRXAdBreakPanelTest, ShowTwiceLeavesOneVisiblePanelAndHideKeepsItForTheNextShow) {
    TRXAdBreakPanel::Show();
    TRXAdBreakPanel* first = TRXAdBreakPanel::Instance();
    TRXAdBreakPanel::Show();
    EXPECT_EQ(Panels(), 1);
    EXPECT_TRUE(Visible());

    TRXAdBreakPanel::Hide();
    EXPECT_FALSE(Visible());
    // Comparing the pointer shows that the same object survives Hide, so the next Show has nothing
    // to build.
    EXPECT_EQ(TRXAdBreakPanel::Instance(), first) << "hidden, not destroyed";

    // The orientation is chosen once: a rotated screen reuses the portrait panel.
    engine::Screen::SetSize(1920, 1080);
    TRXAdBreakPanel::Show();
    EXPECT_EQ(TRXAdBreakPanel::Instance(), first);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Panels(), 1);
}

TEST_F(TRXAdBreakPanelTest, APanelLostWithItsSceneIsMadeAgain) {
    TRXAdBreakPanel::Show();
    TRXAdBreakPanel::Hide();
    // Walks a copy of the root list, because destroying roots can change the list being iterated.
    // The hidden panel goes with them.
    for (engine::SceneObject* root : std::vector<engine::SceneObject*>(world().Roots()))
        world().Destroy(root);
    StepFrames(1);
    // Instance() has to turn null and not keep a pointer to the destroyed panel; the next Show
    // relies on that to build a new one.
    EXPECT_FALSE(TRXAdBreakPanel::Instance());
    TRXAdBreakPanel::Show();
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Panels(), 1);
}

} // namespace
