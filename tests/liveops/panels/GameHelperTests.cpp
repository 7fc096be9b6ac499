/*
 * Tests the panel helper in two parts: telling a panel's kind from the name of its id, and fitting
 * a picture into a preferred size. The first tests call the pure functions with tables and need no
 * world. The last one applies the size calculation to a real image and reads the log for its
 * warnings and result.
 */
#include "liveops/LiveOpsTestWorld.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "liveops/panels/GameHelper.h"

using namespace engine;
using RerozEvavLiveOps::UI::GameHelper;
using RerozEvavLiveOps::UI::PanelType;
using Fit = GameHelper::ImageFitMode;

namespace {

// The match is case-sensitive and can fall anywhere in the name, as "LoadingScreen" shows. A name
// holding both words, "ScreenPopupMix", counts as a screen. "Noti" is enough for a notification.
TEST(LiveOpsGameHelper, PanelKindsComeFromTheIdsName) {
    const struct {
        const char* name;
        PanelType kind;
    } cases[] = {
        {"PopupClaimItem", PanelType::Popup},  {"SdkPlaceHolder", PanelType::None},
        {"ScreenPopupMix", PanelType::Screen}, {"NotiBanner", PanelType::Notification},
        {"popupLowerCase", PanelType::None},   {"None", PanelType::None},
        {"LoadingScreen", PanelType::Screen},  {"PopupWinStreakSmall", PanelType::Popup},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameHelper::GetPanelType(c.name), c.kind) << c.name;
}

// Contain uses the smaller of the two ratios and Cover the larger. For 200x100 in 100x100 these
// are 0.5 and 1, giving 100x50 and 200x100. Stretch ignores the proportions. ScaleDown works like
// Contain but does not enlarge, so 50x50 stays as it is where a ratio of 2 would fit.
TEST(LiveOpsGameHelper, UniformSizesFitThePictureByMode) {
    const struct {
        Fit mode;
        float w, h, pw, ph;
        Vec2 expected;
    } cases[] = {
        {Fit::Contain, 200, 100, 100, 100, {100, 50}},  {Fit::Cover, 200, 100, 100, 100, {200, 100}},
        {Fit::Stretch, 200, 100, 100, 100, {100, 100}}, {Fit::ScaleDown, 200, 100, 100, 100, {100, 50}},
        {Fit::ScaleDown, 50, 50, 100, 100, {50, 50}},   {Fit::Contain, 100, 200, 100, 100, {50, 100}},
        {Fit::Cover, 100, 200, 100, 100, {100, 200}},
    };
    for (const auto& c : cases) {
        Vec2 size = GameHelper::CalculateUniformSize(c.mode, c.w, c.h, c.pw, c.ph);
        EXPECT_FLOAT_EQ(size.x, c.expected.x) << static_cast<int>(c.mode) << " " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(size.y, c.expected.y) << static_cast<int>(c.mode) << " " << c.w << "x" << c.h;
    }
}

class LiveOpsGameHelperWorld : public LiveOpsTestWorld {};

TEST_F(LiveOpsGameHelperWorld, ResizingSetsTheImagesRectangleAndAMissingPictureIsAWarning) {
    RectTransform* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Icon", canvas, {0, 0}, {10, 10});
    // The image exists but has no sprite yet, so there is no picture size to work from and the
    // call warns.
    GameHelper::UniformResizeImage(image, 100, 100, Fit::Contain);
    EXPECT_TRUE(log.Contains("Image or sprite is null. Cannot resize."));
    GameHelper::UniformResizeImage(nullptr, 100, 100, Fit::Contain);

    auto sprite = std::make_shared<Sprite>();
    sprite->size = {200, 100};
    image->sprite = sprite;
    GameHelper::UniformResizeImage(image, 100, 100, Fit::Contain);
    EXPECT_FLOAT_EQ(image->GetComponent<RectTransform>()->SizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(image->GetComponent<RectTransform>()->SizeDelta().y, 50.0f);
    // The message quotes the old 10x10 as well, so the rectangle's size has to be read before the
    // new one is written.
    EXPECT_TRUE(log.Contains(
        "Image resized from (10x10) to (100x50) with preferred size (100x100) using Contain mode"));
}

} // namespace
