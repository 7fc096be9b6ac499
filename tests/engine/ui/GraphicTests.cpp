/*
 * Checks how images and texts turn their settings into what is drawn: fill, colour through nested
 * canvas groups, sprite fitting and rich-text parsing. Tests that load assets first call
 * UseOwnAssets to point Resources at their own folder, then write files there and load them by a
 * path without extension. A failed load is judged by a null result together with an error in the
 * log.
 */
#include "UiTestWorld.h"

#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TexturePixels.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// A 4x2 RGBA PNG: a red top row and a half-transparent blue bottom row.
const unsigned char Png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                             0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06,
                             0x00, 0x00, 0x00, 0x7f, 0xa8, 0x7d, 0x63, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44,
                             0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x19, 0x33, 0x00,
                             0x71, 0x03, 0x32, 0x06, 0x00, 0xf9, 0x36, 0x0d, 0xf5, 0x2c, 0x9b, 0xf1, 0x86,
                             0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class GraphicTest : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // A fresh assets folder under the data folder.
    std::string UseOwnAssets() {
        std::string root = dataDir + "/assets";
        std::filesystem::create_directories(root + "/Sprites");
        // Resource paths are resolved against this folder from here on, so it has to be set before
        // the first Load. The Sprites folder is made above because an ofstream creates no folders.
        Resources::SetRoot(root);
        return root;
    }
    RectTransform* canvas = nullptr;
};

TEST_F(GraphicTest, FillAmountStaysWithinZeroAndOne) {
    // NaN is neither below 0 nor above 1, so a clamp made of those two comparisons would let it
    // through; it has to come out as 0.
    const std::pair<float, float> cases[] = {
        {-1.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {NAN, 0.0f}};
    Image* image = MakeImage("Bar", canvas, {0, 0}, {100, 10});
    for (auto [set, expected] : cases) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->FillAmount(), expected) << set;
    }
}

TEST_F(GraphicTest, NestedCanvasGroupsMultiplyTheirAlpha) {
    RectTransform* outer = MakeRect("Outer", canvas, {0, 0}, {10, 10});
    auto* outerGroup = outer->Owner().AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    RectTransform* inner = MakeRect("Inner", outer, {0, 0}, {10, 10});
    auto* innerGroup = inner->Owner().AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* image = MakeImage("Image", inner, {0, 0}, {10, 10});
    image->color = {1, 0, 0, 0.8f};
    // The image's own 0.8 times 0.5 times 0.5 is 0.2; the groups leave red, green and blue alone.
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.2f);
    EXPECT_FLOAT_EQ(image->EffectiveColor().r, 1.0f);
    // The inner group still applies its own 0.5, but the outer one is no longer reached: 0.8 * 0.5
    // = 0.4.
    innerGroup->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.4f);
    // This also voids its ignoreParentGroups, so the outer group's 0.5 applies instead and gives
    // the same 0.4 by another way.
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.4f) << "a disabled group counts for nothing";
}

TEST_F(GraphicTest, AMissingSpriteIsALoggedErrorAndABlankImage) {
    std::string root = UseOwnAssets();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load reads it.
    std::ofstream(root + "/Screens.json") << R"({"name": "Icon", "components": [
        {"type": "Image", "sprite": {"$asset": "Sprites/Nowhere"}, "color": [1, 1, 1, 1]}]})";
    auto tpl = Resources::Load<Template>("Screens");
    ASSERT_TRUE(tpl);
    SceneObject* icon = world().Instantiate(*tpl, &canvas->GetTransform());
    ASSERT_NE(icon, nullptr);
    Image* image = icon->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_TRUE(log.Contains("Sprites/Nowhere", LogLevel::Error));
    StepFrames(2);
    EXPECT_EQ(world().GetSystem<UiSystem>().DrawList().size(), 1u) << "the image is still drawn, blank";
}

TEST_F(GraphicTest, SpritesAndTheirPixelsLoadFromPngs) {
    std::string root = UseOwnAssets();
    // Binary mode matters on Windows, where a text stream would write each 0x0a byte as two and
    // damage the picture.
    std::ofstream(root + "/Sprites/Dot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(Png), sizeof Png);
    auto sprite = Resources::Load<Sprite>("Sprites/Dot");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size, (Vec2{4, 2}));
    auto pixels = Resources::Load<TexturePixels>(sprite->texture);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 4);
    EXPECT_EQ(pixels->height, 2);
    ASSERT_EQ(pixels->rgba.size(), 4u * 2u * 4u);
    EXPECT_EQ(pixels->rgba[0], 255);      // red, top-left
    // A row is 4 pixels of 4 bytes, so offset 16 starts the second row; rows are stored from the
    // top.
    EXPECT_EQ(pixels->rgba[16 + 2], 255); // blue, bottom-left
    EXPECT_EQ(pixels->rgba[16 + 3], 128);

    Image* image = MakeImage("Dot", canvas, {0, 0}, {400, 400});
    image->sprite = sprite;
    image->preserveAspect = true;
    // The 2:1 sprite keeps the full width of the 400 by 400 box and gets 400 / 2 = 200 of height,
    // centred, so y starts at -100.
    ExpectRectNear(image->DrawRect(), {-200, -100, 400, 200});
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->Size(), (Vec2{4, 2}));
}

TEST_F(GraphicTest, BrokenOrMissingPixelsAreLoggedErrors) {
    std::string root = UseOwnAssets();
    std::ofstream(root + "/Sprites/Broken.png") << "not a picture";
    // A file that does not decode and one that does not exist both give null, and the error names
    // the file with the extension that the caller left out.
    EXPECT_EQ(Resources::Load<TexturePixels>("Sprites/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("assets/Sprites/Broken.png", LogLevel::Error));
    EXPECT_EQ(Resources::Load<TexturePixels>("Sprites/Gone"), nullptr);
    EXPECT_TRUE(log.Contains("assets/Sprites/Gone.png", LogLevel::Error));
    EXPECT_EQ(Resources::Load<TexturePixels>("../outside"), nullptr);
    EXPECT_TRUE(log.Contains("unsafe", LogLevel::Error));
}

TEST_F(GraphicTest, RichTextTagsAreStrippedAndOtherBracketsKept) {
    // The odd case is the empty colour value: its opening tag is not recognised and stays as text,
    // while the closing tag is stripped although nothing opened it.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>Bold</b> and <i>it</i>", "Bold and it"},
        {"<color=#FF0000>Red</color>\n<size=40>Big</size>", "Red\nBig"},
        {"a < b > c", "a < b > c"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<color=>empty</color>", "<color=>empty"},
        {"open <b", "open <b"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(RichText::Strip(in), out) << in;
    Text* text = MakeRect("Label", canvas, {0, 0}, {10, 10})->Owner().AddComponent<Text>();
    text->text = "<b>x</b>";
    EXPECT_EQ(text->DisplayText(), "x");
    text->richText = false;
    EXPECT_EQ(text->DisplayText(), "<b>x</b>");
}

TEST_F(GraphicTest, RichTextRunsCarryTheNestedTagsLook) {
    // A new run starts wherever the look changes, which gives r, g, b, bi, s and n. The tag with
    // the unknown colour name is removed like a valid one, unlike the one with an empty value,
    // which stays in the text.
    std::vector<RichTextRun> runs =
        RichText::Parse("<color=red>r<color=#00FF0080>g</color><b>b<i>bi</i></b></color><size=40>s</size>"
                        "<color=nosuch>n</color>");
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "r");
    EXPECT_TRUE(runs[0].hasColor);
    EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[1].text, "g");
    // The last two hex digits are the alpha, 0x80 = 128.
    EXPECT_EQ(runs[1].color, (Color{0, 1, 0, 128 / 255.0f}));
    EXPECT_EQ(runs[2].text, "b");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_FALSE(runs[2].italic);
    EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1})) << "the outer colour is back after </color>";
    EXPECT_EQ(runs[3].text, "bi");
    EXPECT_TRUE(runs[3].bold && runs[3].italic);
    EXPECT_EQ(runs[4].text, "s");
    EXPECT_FALSE(runs[4].hasColor);
    EXPECT_EQ(runs[4].size, 40);
    EXPECT_EQ(runs[5].text, "n");
    EXPECT_FALSE(runs[5].hasColor) << "an unknown colour name keeps the text's colour";
    // Size 0 means the run sets none of its own; the 40 ended with its closing tag.
    EXPECT_EQ(runs[5].size, 0);
}

} // namespace
