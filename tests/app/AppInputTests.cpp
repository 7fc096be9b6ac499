// SDL's events reach the engine: the pointer with its phases from the mouse and from touches, the
// back key, the app pause on focus loss or minimising, and the screen size on a resize.

#include "AppFixture.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/system/Screen.h"
#include "gameplay/level/ControllerTimeScale.h"

using namespace engine;

namespace {

// Runs the app with no level forced and lets 10 frames pass before each test sends its events. A
// test pushes an event, steps one frame and reads the result, because a phase such as Began lasts
// a single frame.
class AppInput : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (IsSkipped()) return;
        Start({}, false);
        Frames(10);
    }
    void PushFinger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // The ids are the same on each event, so down, motion and up belong to one finger.
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        // SDL gives finger positions as a share of the window, 0 to 1 from the top-left, unlike
        // the mouse's window units.
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = App().Window().Id();
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
};

TEST_F(AppInput, TheLeftMouseButtonIsThePointerInScreenPixelsFromTheBottomLeft) {
    // 540 x 960 window units and pixels under Xvfb.
    PushMouse(SDL_MOUSEBUTTONDOWN, {100, 200});
    Frames(1);
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::Began);
    // Window y counts down from the top and pointer y up from the bottom: 960 - 200 = 760.
    EXPECT_EQ(Input::GetPointer().position, (Vec2{100, 760}));
    PushMouse(SDL_MOUSEMOTION, {130, 180});
    Frames(1);
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::Moved);
    // Right by 130 - 100 = 30 and up by 200 - 180 = 20, as a smaller window y is higher on the
    // screen.
    EXPECT_EQ(Input::GetPointer().delta, (Vec2{30, 20}));
    // No event is pushed for this frame, so a held pointer has to turn Stationary by itself.
    Frames(1);
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::Stationary);
    PushMouse(SDL_MOUSEBUTTONUP, {130, 180});
    Frames(1);
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::None);
    // Moving without the button pressed is no pointer at all.
    PushMouse(SDL_MOUSEMOTION, {300, 300});
    Frames(1);
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::None);
}

TEST_F(AppInput, AFingerIsThePointerToo) {
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.25f);
    Frames(1);
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::Began);
    // 0.5 * 540 = 270, and 960 - 0.25 * 960 = 720.
    EXPECT_EQ(Input::GetPointer().position, (Vec2{270, 720}));
    PushFinger(SDL_FINGERMOTION, 0.5f, 0.5f);
    Frames(1);
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::Moved);
    EXPECT_EQ(Input::GetPointer().position, (Vec2{270, 480}));
    PushFinger(SDL_FINGERUP, 0.5f, 0.5f);
    Frames(1);
    EXPECT_EQ(Input::GetPointer().phase, PointerPhase::Ended);
}

TEST_F(AppInput, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        PushKey(key);
        Frames(1);
        EXPECT_TRUE(Input::BackPressed()) << SDL_GetScancodeName(key);
        Frames(1);
        // No key-up was pushed, so the flag has to clear with the next frame alone.
        EXPECT_FALSE(Input::BackPressed()) << "one press, one frame";
    }
    PushKey(SDL_SCANCODE_SPACE);
    Frames(1);
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(AppInput, LosingTheWindowPausesTheWorldAndGettingItBackResumesIt) {
    struct Case {
        const char* name;
        Uint8 leave, back;
    };
    const Case cases[] = {{"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                          {"minimise", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
    ControllerTimeScale* timeScale = ControllerTimeScale::Instance.Get();
    ASSERT_NE(timeScale, nullptr);
    // Both cases use the same running app, so the second also relies on the first having resumed
    // fully.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the window is left, so that any frame run during the pause shows as a
        // difference.
        int frames = App().World().Times().frameCount;
        double time = App().World().Times().time;
        PushWindowEvent(c.leave);
        Frames(5);
        EXPECT_TRUE(App().World().AppPaused());
        EXPECT_TRUE(timeScale->isPause) << "the game heard no OnAppPause(true)";
        // The app's own Frame still succeeds during the pause; it is the world's frame count and
        // clock that stand still.
        EXPECT_EQ(App().World().Times().frameCount, frames) << "frames ran while paused";
        EXPECT_EQ(App().World().Times().time, time);

        PushWindowEvent(c.back);
        Frames(2);
        EXPECT_FALSE(App().World().AppPaused());
        EXPECT_FALSE(timeScale->isPause) << "the game heard no OnAppPause(false)";
        // Both frames count, so the world must resume in the same frame that takes in the event.
        EXPECT_EQ(App().World().Times().frameCount, frames + 2);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    }
}

TEST_F(AppInput, AResizeIsTheScreenSizeTheEngineReports) {
    SDL_SetWindowSize(App().Window().Handle(), 600, 800);
    // The window system may deliver the new size some frames later, so this waits up to 60 frames
    // and the assertion below reports a timeout.
    for (int i = 0; i < 60 && Screen::Width() != 600; ++i)
        Frames(1);
    ASSERT_EQ(Screen::Width(), 600);
    EXPECT_EQ(Screen::Height(), 800);
    ASSERT_NE(Camera::Main(), nullptr);
    // 600 / 800 = 0.75, so the camera has followed the resize too.
    EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), 0.75f);
    Picture frame = Capture();
    EXPECT_EQ(frame.width, 600);
    EXPECT_EQ(frame.height, 800);
}

} // namespace
