/*
 * Loads a popup from a JSON template and checks that its fields, references and event bindings
 * work on the live objects. The fixture registers the logic component, writes the template to
 * disk, loads it through Resources and instantiates it into the test world. The tests then look
 * objects up by path, compare their rectangles and values, or tap them and read the calls that
 * ScreenLogic recorded.
 */
#include "UiTestWorld.h"

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <vector>

using namespace engine;

namespace {

// Stands in for a screen's own code. It sits on the popup's root, where the "." references of the
// bindings lead, and notes the calls in order: -1 for Close, the passed number for Pick.
class ScreenLogic final : public Component {
public:
    void Close() { log.push_back(-1); }
    void Pick(int value) { log.push_back(value); }
    std::vector<int> log;
};

// A popup authored the way screen templates are: canvas, scaler, a panel with a group, a close
// button bound to a method with an argument, and a slider bound without one.
const char* PopupJson = R"({
  "name": "Popup",
  "components": [
    {"type": "Canvas", "sortingOrder": 5},
    {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0},
    {"type": "ScreenLogic"}
  ],
  "children": [
    {"name": "Panel",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100]},
       {"type": "Image", "color": "#00000080"},
       {"type": "CanvasGroup", "alpha": 0.5}
     ],
     "children": [
       {"name": "Close",
        "components": [
          {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
           "anchoredPosition": [-10, -10], "sizeDelta": [120, 120]},
          {"type": "Image", "fillAmount": 3, "imageType": "Filled", "fillMethod": "Horizontal"},
          {"type": "Button", "transition": "None", "onClick": [
            {"target": {"$ref": "."}, "component": "ScreenLogic", "method": "Close"},
            {"target": {"$ref": "."}, "component": "ScreenLogic", "method": "Pick", "argument": 7}]}
        ]},
       {"name": "Title",
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100]},
          {"type": "Text", "text": "Settings\nSound", "fontSize": 48, "alignment": "MiddleCenter", "raycastTarget": false}
        ]},
       {"name": "Volume",
        "components": [
          {"type": "RectTransform", "sizeDelta": [600, 40]},
          {"type": "Image"},
          {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 42,
           "onValueChanged": [{"target": {"$ref": "."}, "component": "ScreenLogic", "method": "Pick"}]}
        ]}
     ]}
  ]
})";

class UiTemplateTest : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        // The type and its methods are registered before the template is loaded, because the JSON
        // names them only as strings.
        Registry::Instance()
            .Component<ScreenLogic>("ScreenLogic")
            .Method("Close", &ScreenLogic::Close)
            .Method("Pick", &ScreenLogic::Pick);
        std::string root = dataDir + "/assets";
        std::filesystem::create_directories(root + "/Screens");
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before it is loaded.
        std::ofstream(root + "/Screens/Popup.json") << PopupJson;
        Resources::SetRoot(root);
        // Half the reference size in both directions, which gives a scale of 0.5. It has to follow
        // the base SetUp, which resets the screen.
        Screen::SetSize(540, 960);
        auto tpl = LoadTemplate("Screens/Popup");
        ASSERT_TRUE(tpl);
        popup = world().Instantiate(*tpl);
        ASSERT_NE(popup, nullptr);
        logic = popup->GetComponent<ScreenLogic>();
    }
    // Takes a slash-separated path below the popup's root. The object must exist, since the result
    // of Find is used directly.
    RectTransform* Rt(const std::string& path) {
        return popup->transform.Find(path)->Owner().GetComponent<RectTransform>();
    }

    SceneObject* popup = nullptr;
    ScreenLogic* logic = nullptr;
};

TEST_F(UiTemplateTest, AuthoredFieldsArriveAndResolveToRectangles) {
    // Covers the whole load in SetUp: even the out-of-range fill amount and slider value must pass
    // without a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_FLOAT_EQ(Rt("Panel")->ScaleFactor(), 0.5f);
    ExpectRectNear(Rt("Panel")->CanvasRect(), {50, 50, 980, 1820});
    // The panel's upper-right corner is (1030, 1870). Ten units of inset and a size of 120 give
    // 1030 - 10 - 120 = 900 and 1870 - 10 - 120 = 1740; on screen everything halves.
    ExpectRectNear(Rt("Panel/Close")->CanvasRect(), {900, 1740, 120, 120});
    ExpectRectNear(Rt("Panel/Close")->ScreenRect(), {450, 870, 60, 60});

    auto* image = Rt("Panel/Close")->Owner().GetComponent<Image>();
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f) << "authored fill amounts are clamped too";
    auto* panel = Rt("Panel")->Owner().GetComponent<Image>();
    // The colour's alpha 0x80 is about 0.502, and the group's 0.5 halves it to about 0.251, hence
    // the wider tolerance.
    EXPECT_NEAR(panel->EffectiveColor().a, 0.25f, 0.01f);

    auto* title = Rt("Panel/Title")->Owner().GetComponent<Text>();
    EXPECT_EQ(title->text, "Settings\nSound");
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(title->raycastTarget);

    auto* slider = Rt("Panel/Volume")->Owner().GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f) << "an authored value outside the range is clamped";
    EXPECT_TRUE(slider->WholeNumbers());
    EXPECT_EQ(popup->GetComponent<Canvas>()->sortingOrder, 5);
}

TEST_F(UiTemplateTest, AuthoredBindingsRunBeforeCodeListenersAndPassTheirArgumentOrTheValue) {
    auto* button = Rt("Panel/Close")->Owner().GetComponent<Button>();
    button->onClick.AddListener([this] { logic->log.push_back(100); });
    Tap(CenterOf(*Rt("Panel/Close")));
    // The exact match also shows that clamping the authored slider value during loading did not
    // call Pick.
    EXPECT_EQ(logic->log, (std::vector<int>{-1, 7, 100}));

    logic->log.clear();
    auto* slider = Rt("Panel/Volume")->Owner().GetComponent<Slider>();
    // This binding has no argument, so Pick receives the slider's new value, converted from float
    // to int.
    slider->SetValue(3);
    EXPECT_EQ(logic->log, (std::vector<int>{3}));
}

TEST_F(UiTemplateTest, APanelWithAFadedOutGroupStillTakesThePointerUntilItStopsBlocking) {
    auto* group = Rt("Panel")->Owner().GetComponent<CanvasGroup>();
    group->alpha = 0.0f;
    Tap(CenterOf(*Rt("Panel/Close")));
    // Two entries from one tap, Close and Pick: alpha alone does not stop the button from being
    // hit.
    EXPECT_EQ(logic->log.size(), 2u);
    group->blocksRaycasts = false;
    Tap(CenterOf(*Rt("Panel/Close")));
    // Still two, so the second tap reached nothing. The flag on the panel's group covers the
    // button below it.
    EXPECT_EQ(logic->log.size(), 2u);
}

} // namespace
