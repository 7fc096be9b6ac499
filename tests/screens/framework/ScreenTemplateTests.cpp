/*
 * Checks the table of screen templates and then each template that can be loaded. The table test
 * pins its size and the rule that a path equals its screen's name. The other test creates each
 * present template, checks its canvas and fade lists, and runs it through one show and one close.
 */
#include "screens/ScreenTestWorld.h"

#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "screens/framework/ScreenTemplates.h"

using namespace engine;

namespace {

class ScreenTemplateTest : public ScreenTestWorld {};

// Every screen template the game has so far, and the test ones.
std::vector<std::string> PresentTemplates() {
    // The two test templates are listed without a check, so the loop over the templates has work
    // even if no file from the table exists.
    std::vector<std::string> paths = {"TestScreen", "TestPopup"};
    for (auto& [screen, path] : ScreenTemplates::All())
        if (Resources::Exists(BaseBox::TemplateFolder + path)) paths.push_back(path);
    return paths;
}

TEST_F(ScreenTemplateTest, TheTableNamesSixteenScreensWithTheSharedPaths) {
    auto all = ScreenTemplates::All();
    EXPECT_EQ(all.size(), 16u);
    EXPECT_EQ(ScreenTemplates::PopupFail, "PopupFail");
    EXPECT_EQ(ScreenTemplates::PopupNewCharacter, "PopupNewCharacter");
    EXPECT_EQ(ScreenTemplates::PopupSuggestModeSpecial, "PopupSuggestModeSpecial");
    EXPECT_EQ(ScreenTemplates::PopupLevelSpecial, "PopupLevelSpecial");
    EXPECT_EQ(ScreenTemplates::PopupSpecialLevelCompleted, "PopupSpecialLevelCompleted");
    for (auto& [screen, path] : all)
        EXPECT_EQ(screen, path) << "every screen's template is named after it";
}

TEST_F(ScreenTemplateTest, EveryScreenTemplateIsAHiddenCanvasWithABaseBoxAndItsFade) {
    for (const std::string& path : PresentTemplates()) {
        SCOPED_TRACE(path);
        // A new, empty Ref for each pass keeps one template's box from being taken for the next
        // one's.
        Ref<BaseBox> instance;
        BaseBox* box = BaseBox::FindOrCreate(instance, path);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->Owner().ActiveSelf());
        EXPECT_NE(box->GetComponent<Canvas>(), nullptr);
        auto* fade = box->GetComponent<UIAnimation>();
        ASSERT_NE(fade, nullptr);
        // The colour lists run parallel to the element lists: entry i of one belongs to entry i of
        // the other, so their sizes must match.
        EXPECT_EQ(fade->listColorImage.size(), fade->listImage.size());
        EXPECT_EQ(fade->listColorText.size(), fade->listText.size());
        for (auto& image : fade->listImage)
            EXPECT_TRUE(image);
        for (auto& text : fade->listText)
            EXPECT_TRUE(text);
        ShowAndSettle(box);
        EXPECT_TRUE(box->Owner().ActiveSelf());
        CloseAndSettle(box);
        EXPECT_FALSE(box->Owner().ActiveSelf());
    }
    // Checked once after the loop, so a warning or error logged while making, showing or closing a
    // template fails the test.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

} // namespace
