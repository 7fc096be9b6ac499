// Screen-space canvases as drawn: image fills, a sprite with its aspect kept, canvas-group alpha and
// the canvases' sorting order, all through the canvas scaler's reference size.

#include "AppFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TexturePixels.h"

using namespace engine;

namespace {

// A white page over the scene, with the elements under test on it; the scaler halves the
// 1080 x 1920 reference units on the 540 x 960 screen.
const char* PageJson = R"({"name": "Page", "children": [
  {"name": "Back", "components": [{"type": "Canvas", "sortingOrder": 1}, {"type": "CanvasScaler"}],
   "children": [
    {"name": "White", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      {"type": "Image", "color": [1, 1, 1, 1]}]},
    {"name": "HalfBar", "components": [{"type": "RectTransform", "anchoredPosition": [-250, 600], "sizeDelta": [400, 200]},
      {"type": "Image", "color": [1, 0, 0, 1], "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0.5}]},
    {"name": "Quarter", "components": [{"type": "RectTransform", "anchoredPosition": [250, 600], "sizeDelta": [300, 300]},
      {"type": "Image", "color": [0, 0, 1, 1], "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 0,
       "fillClockwise": true, "fillAmount": 0.25}]},
    {"name": "Faded", "components": [{"type": "RectTransform", "anchoredPosition": [-250, 100], "sizeDelta": [300, 200]},
      {"type": "CanvasGroup", "alpha": 0.5}],
     "children": [{"name": "Black", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                    {"type": "Image", "color": [0, 0, 0, 1]}]}]},
    {"name": "Knob", "components": [{"type": "RectTransform", "anchoredPosition": [250, 100], "sizeDelta": [400, 100]},
      {"type": "Image", "sprite": {"$asset": "Screens/Sprites/SwitchOn"}, "preserveAspect": true}]},
    {"name": "Low", "components": [{"type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [300, 200]},
      {"type": "Image", "color": [0, 1, 0, 1]}]},
    {"name": "Stand", "components": [{"type": "RectTransform", "anchoredPosition": [0, -350], "sizeDelta": [300, 300]}],
     "children": [{"name": "Model", "scale": [200, 200, 200],
                   "components": [{"type": "MeshRenderer", "shape": "Cube", "material": {"name": "Model", "color": "#FF8000"}}]}]}]},
  {"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "CanvasScaler"}],
   "children": [{"name": "High", "components": [{"type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [300, 200]},
      {"type": "Image", "color": [1, 0, 1, 1]}]}]}]})";

class UiDrawing : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (IsSkipped()) return;
        Start({}, false);
        // The page is made before the later canvas in the hierarchy, so only the sorting order can
        // put the front canvas on top.
        page = App().World().Instantiate(Template("page", Json::parse(PageJson)));
        Frames(2);
        frame = Capture();
    }
    Rect ScreenRect(const char* path) {
        return page->transform.Find(path)->Owner().GetComponent<RectTransform>()->ScreenRect();
    }
    Color At(const Rect& r, float fx, float fy) const {
        return frame.At(Vec2{r.x + r.width * fx, r.y + r.height * fy});
    }

    SceneObject* page = nullptr;
    Picture frame;
};

TEST_F(UiDrawing, AHorizontalFillShowsThatFractionFromItsOrigin) {
    Rect r = ScreenRect("Back/HalfBar");
    EXPECT_NEAR(r.width, 200.0f, 0.5f) << "the scaler's reference size";
    EXPECT_TRUE(Near(At(r, 0.25f, 0.5f), Color::Red()));
    EXPECT_TRUE(Near(At(r, 0.45f, 0.5f), Color::Red()));
    EXPECT_TRUE(Near(At(r, 0.55f, 0.5f), Color::White()));
    EXPECT_TRUE(Near(At(r, 0.9f, 0.5f), Color::White()));
}

TEST_F(UiDrawing, ARadialFillSweepsClockwiseFromItsOrigin) {
    Rect r = ScreenRect("Back/Quarter");
    Color blue{0, 0, 1, 1};
    // A quarter turn clockwise from the bottom covers the lower-left quarter.
    EXPECT_TRUE(Near(At(r, 0.2f, 0.2f), blue));
    EXPECT_TRUE(Near(At(r, 0.05f, 0.45f), blue));
    EXPECT_TRUE(Near(At(r, 0.45f, 0.05f), blue));
    for (auto [fx, fy] : {std::pair{0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}})
        EXPECT_TRUE(Near(At(r, fx, fy), Color::White())) << fx << ", " << fy;
}

TEST_F(UiDrawing, ACanvasGroupsAlphaFadesWhatItHolds) {
    Color grey = At(ScreenRect("Back/Faded"), 0.5f, 0.5f);
    EXPECT_TRUE(Near(grey, Color{0.5f, 0.5f, 0.5f}, 2.0f / 255.0f)) << grey;
}

TEST_F(UiDrawing, ASpriteKeepsItsAspectAndShowsItsPicture) {
    Rect r = ScreenRect("Back/Knob");
    auto pixels = Resources::Load<TexturePixels>("Screens/Sprites/SwitchOn");
    ASSERT_NE(pixels, nullptr);
    size_t middle = (static_cast<size_t>(pixels->height / 2) * pixels->width + pixels->width / 2) * 4;
    Color picture{pixels->rgba[middle] / 255.0f, pixels->rgba[middle + 1] / 255.0f,
                  pixels->rgba[middle + 2] / 255.0f};
    EXPECT_TRUE(Near(At(r, 0.5f, 0.5f), picture, 4.0f / 255.0f))
        << At(r, 0.5f, 0.5f) << " against " << picture;
    // A square picture in a 4:1 rectangle takes its middle quarter.
    EXPECT_TRUE(Near(At(r, 0.4f, 0.5f), picture, 4.0f / 255.0f));
    EXPECT_TRUE(Near(At(r, 0.3f, 0.5f), Color::White()));
    EXPECT_TRUE(Near(At(r, 0.7f, 0.5f), Color::White()));
}

TEST_F(UiDrawing, AModelACanvasHoldsShowsOnItsRectangleOverThatCanvasAndUnderALaterOne) {
    Rect stand = ScreenRect("Back/Stand");
    Color middle = At(stand, 0.5f, 0.5f);
    EXPECT_GT(middle.r, 0.6f) << middle;
    EXPECT_LT(middle.b, 0.15f) << middle;
    EXPECT_GT(middle.r - middle.g, 0.25f) << middle << ": the model's orange, lit";
    // The cube is two thirds of its stand: the stand's edge shows the page.
    EXPECT_TRUE(Near(At(stand, 0.5f, 0.97f), Color::White()));
    // Over the green of its own canvas, under the magenta of the later one.
    EXPECT_TRUE(Near(At(ScreenRect("Front/High"), 0.5f, 0.85f), Color{1, 0, 1, 1}));
}

TEST_F(UiDrawing, AHigherSortingOrderDrawsOnTop) {
    EXPECT_TRUE(Near(At(ScreenRect("Front/High"), 0.5f, 0.5f), Color{1, 0, 1, 1}));
}

} // namespace
