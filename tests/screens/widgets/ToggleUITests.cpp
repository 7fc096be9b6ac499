/*
 * Taps a switch on the test screen and follows its state, knob position, knob sprite and reported
 * values. The fixture registers a listener that appends each reported value to a list, so a test
 * can tell a flip that was reported from one that was not. A tap flips the state and sprite at
 * once, then slides the knob between x = 50 and x = -50 while the button is locked. SetUI and
 * SetUIOn are called directly to show what they change without a report.
 */
#include "screens/ScreenTestWorld.h"

#include "core/data/GameData.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "screens/widgets/ToggleUI.h"

using namespace engine;

namespace {

class ToggleUITest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        // Sound is turned off so that a switch which did follow the setting would start off and
        // fail the first test.
        GameData::SetSoundOn(false); // the switch does not read it
        screen = TestScreen();
        ASSERT_NE(screen, nullptr);
        ShowAndSettle(screen);
        toggle = Find<ToggleUI>(screen, "Switch");
        knob = Find<RectTransform>(screen, "Switch/Knob");
        button = Find<Button>(screen, "Switch");
        ASSERT_TRUE(toggle && knob && button);
        toggle->OnSwitch.AddListener([this](bool on) { switched.push_back(on); });
    }
    float KnobX() const { return knob->AnchoredPosition().x; }
    const Sprite* KnobSprite() const { return Find<Image>(screen, "Switch/Knob")->sprite.get(); }
    void Click() { Tap(CenterOf(screen, "Switch")); }

    BaseBox* screen = nullptr;
    ToggleUI* toggle = nullptr;
    RectTransform* knob = nullptr;
    Button* button = nullptr;
    std::vector<bool> switched;
};

TEST_F(ToggleUITest, ASwitchStartsOnWhateverTheSavedSetting) {
    EXPECT_TRUE(toggle->isOn);
    EXPECT_FLOAT_EQ(KnobX(), 50.0f);
    EXPECT_EQ(KnobSprite(), toggle->spriteOn.get());
    ASSERT_TRUE(toggle->spriteOn && toggle->spriteOff);
    EXPECT_EQ(toggle->spriteOn->size, (Vec2{64, 64}));
}

TEST_F(ToggleUITest, AClickFlipsReportsAndSlidesTheKnobInRealTimeWithTheButtonLocked) {
    // At this scale a slide in scaled time would last ten times longer and would not finish within
    // the steps below.
    Time::SetTimeScale(0.1f); // slow motion does not slow the switch
    Click();
    EXPECT_EQ(switched, (std::vector<bool>{false}));
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(KnobSprite(), toggle->spriteOff.get());
    EXPECT_FALSE(button->interactable);
    // The tap itself advances the slide, so the knob is already strictly between its two ends
    // here.
    float x = KnobX();
    EXPECT_LT(x, 50.0f);
    EXPECT_GT(x, -50.0f);

    Click();
    EXPECT_EQ(switched, (std::vector<bool>{false})) << "a click during the move is not taken";
    EXPECT_FALSE(toggle->isOn);

    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(KnobX(), -50.0f);
    EXPECT_TRUE(button->interactable);
    Click();
    EXPECT_EQ(switched, (std::vector<bool>{false, true}));
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(KnobX(), 50.0f);
    EXPECT_EQ(KnobSprite(), toggle->spriteOn.get());
}

TEST_F(ToggleUITest, TheKnobMovesLinearly) {
    Click();
    // The tween started in the click's frame; frames of 1/60 s move it 100/12 units each.
    StepSeconds(0.1f - 1.0f / 60.0f);
    // The slide takes 12 frames for 100 units. The click's frame plus five more make six, so the
    // knob has moved 50 units, from 50 to 0.
    EXPECT_NEAR(KnobX(), 0.0f, 0.01f);
}

TEST_F(ToggleUITest, SetUIPutsTheKnobAtOnceWithoutReporting) {
    // A y other than the usual one makes it visible if placing the knob overwrites the whole
    // position.
    knob->SetAnchoredPosition({50.0f, 7.0f});
    toggle->SetUI(false);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(knob->AnchoredPosition(), (Vec2{-50.0f, 7.0f})) << "y is kept";
    EXPECT_EQ(KnobSprite(), toggle->spriteOff.get());
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(switched.empty());
    toggle->SetUIOn(0.0f);
    EXPECT_EQ(knob->AnchoredPosition(), (Vec2{50.0f, 7.0f}));
    EXPECT_FALSE(toggle->isOn) << "SetUIOn only moves the knob";
}

} // namespace
