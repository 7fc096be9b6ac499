// What the window shows: level 1 through the main camera, a screen label, the rope after a shot.

#include "AppFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/GrapplingGun.h"
#include "gameplay/player/PlayerController.h"

#include <algorithm>

using namespace engine;

namespace {

class AppWindow : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (IsSkipped()) return;
        Start();
        Frames(60);
        ASSERT_TRUE(GamePlayData::isPlay) << "--level 1 did not start play";
    }

    // The centre of the face of a box object that is turned to the camera (the camera looks along +z).
    static Vec3 CameraFacingFace(const SceneObject& box) {
        Vec3 p = box.transform.Position();
        return {p.x, p.y, p.z - 0.5f * box.transform.LossyScale().z};
    }
};

TEST_F(AppWindow, Level1ShowsItsGroundAndCharacterWhereTheCameraPutsThem) {
    Picture frame = Capture();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    EXPECT_GT(frame.DistinctColours(), 20) << "a blank frame";

    SceneObject* floor = App().World().Find("Floor");
    ASSERT_NE(floor, nullptr);
    Color ground = floor->GetComponent<MeshRenderer>()->DrawColor();
    Vec2 groundAt = OnScreen(CameraFacingFace(*floor));
    EXPECT_TRUE(NearPointHas(frame, groundAt, ground)) << "the floor's colour " << ground << " is not at "
                                                       << groundAt << ", which shows " << frame.At(groundAt);

    // The character's body: the middle of a round shape faces the camera, so it shows its colour.
    PlayerController* player = PlayerController::Instance.Get();
    ASSERT_NE(player, nullptr);
    Transform* hips = player->GetTransform().Find("Hips/Mesh");
    ASSERT_NE(hips, nullptr);
    Color body = hips->Owner().GetComponent<MeshRenderer>()->DrawColor();
    Vec2 bodyAt = OnScreen(hips->Position());
    EXPECT_TRUE(NearPointHas(frame, bodyAt, body)) << "the character's colour " << body << " is not at "
                                                   << bodyAt << ", which shows " << frame.At(bodyAt);

    // The backdrop fills the rest: far from both, none of the two colours.
    EXPECT_FALSE(Near(frame.At(270, 600), ground));
    EXPECT_FALSE(Near(frame.At(270, 600), body));
}

TEST_F(AppWindow, AScreenLabelDrawsItsTextInsideItsRectangle) {
    Template label("label", Json::parse(R"({"name": "Hud", "components": [
        {"type": "Canvas", "sortingOrder": 10}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]}],
      "children": [{"name": "Title", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 500], "sizeDelta": [700, 160]},
        {"type": "Text", "text": "LEVEL <color=#00FF00>1</color>", "fontSize": 96, "alignment": "MiddleCenter",
         "color": [1, 1, 0, 1]}]}]})"));
    SceneObject* hud = App().World().Instantiate(label);
    Frames(1);
    Rect rect = hud->transform.Find("Title")->Owner().GetComponent<RectTransform>()->ScreenRect();
    // Half the reference size on a 540 x 960 screen.
    EXPECT_NEAR(rect.width, 350.0f, 0.5f);
    Picture frame = Capture();

    auto yellow = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b < 0.3f; };
    auto green = [](Color c) { return c.r < 0.3f && c.g > 0.8f && c.b < 0.3f; };
    EXPECT_GT(frame.Count(rect, yellow), 200) << "the label's letters are not drawn in its rectangle";
    EXPECT_GT(frame.Count(rect, green), 50) << "the colour tag's digit is not green";
    Rect around{rect.x - 60, rect.y - 60, rect.width + 120, rect.height + 120};
    EXPECT_EQ(frame.Count(around, yellow), frame.Count(rect, yellow))
        << "letters drawn outside the rectangle";
    // Letters, not a filled box: most of the rectangle keeps the scene behind.
    EXPECT_LT(frame.Count(rect, yellow), static_cast<int>(rect.width * rect.height) / 3);
}

TEST_F(AppWindow, ADragAimsAndItsReleaseShootsTheRopeThatTheFrameShows) {
    PlayerController* player = PlayerController::Instance.Get();
    ASSERT_NE(player, nullptr);
    // Drag to the right of where the finger went down: the shot goes right, at the enemy.
    Vec2 anchor = ToWindow({270, 480});
    PushMouse(SDL_MOUSEBUTTONDOWN, anchor);
    Frames(1);
    PushMouse(SDL_MOUSEMOTION, anchor + Vec2(40, 0));
    Frames(1);
    PushMouse(SDL_MOUSEMOTION, anchor + Vec2(80, 0));
    Frames(1);
    EXPECT_TRUE(player->isAim) << "the drag does not aim";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f) << "aiming slows time";
    PushMouse(SDL_MOUSEBUTTONUP, anchor + Vec2(80, 0));

    GrappleRope* rope = player->grapplingGun->grappleRope.Get();
    ASSERT_NE(rope, nullptr);
    LineRenderer* line = nullptr;
    for (int i = 0; i < 60 && !line; ++i) {
        Frames(1);
        LineRenderer* l = rope->rope.Get();
        if (l && l->IsActiveAndEnabled() && l->PositionCount() >= 2 &&
            Vec3::Distance(l->WorldPosition(0), l->WorldPosition(l->PositionCount() - 1)) > 1.5f)
            line = l;
    }
    ASSERT_NE(line, nullptr) << "the release never shot a rope";
    Picture frame = Capture();
    // The rope's points as drawn in that frame (it waves, so its ends alone do not say where it runs).
    int n = line->PositionCount();
    int found = 0, tried = 0;
    for (int i = n / 10; i < n - n / 10; i += std::max(1, n / 20)) {
        ++tried;
        if (NearPointHas(frame, OnScreen(line->WorldPosition(i)), line->startColor, 2, 8.0f / 255.0f))
            ++found;
    }
    EXPECT_GE(found, tried * 9 / 10) << "only " << found << " of " << tried
                                     << " points along the rope show it";
}

} // namespace
