/*
 * Checks how a camera converts between world, screen and viewport coordinates, how it casts rays,
 * and how the main camera is chosen. The screen is fixed at 1000 by 500 for each test, so the
 * expected numbers can be worked out by hand from an aspect of 2. In screen and viewport points, z
 * is the depth along the view, and the conversions back to the world rely on it. The last test
 * ties these conversions to the matrices used for drawing.
 */
#include "support/TestWorld.h"

#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/system/Screen.h"

using namespace engine;

namespace {

// Compares each component with an absolute tolerance, since the conversions go through
// trigonometry and do not give exact floats.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public TestWorld {
protected:
    // The screen size is global state. It is set after the world is ready and reset in TearDown,
    // so that it does not leak into other tests.
    void SetUp() override {
        TestWorld::SetUp();
        Screen::SetSize(1000, 500);
    }
    void TearDown() override {
        Screen::Reset();
        TestWorld::TearDown();
    }
    // A camera made without a tag argument is not a candidate for Camera::Main().
    Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        SceneObject* o = world().CreateObject(name);
        o->SetTag(tag);
        return o->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeftWithDepthAlongTheView) {
    Camera* cam = MakeCamera("Camera");
    cam->fieldOfView = 90.0f; // half height equals the distance; aspect 2
    // At depth 10 a 90 degree view reaches 10 units up and 20 to the side. A point at x = 10 is
    // halfway to the right edge, so 500 + 0.5 * 500 = 750.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {500, 250, 10});
    ExpectNear(cam->WorldToScreenPoint({10, 0, 10}), {750, 250, 10}); // +x is to the right
    ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {500, 500, 10}); // +y is up
    ExpectNear(cam->WorldToScreenPoint({-20, -10, 10}), {0, 0, 10});
    ExpectNear(cam->WorldToViewportPoint({0, 5, 10}), {0.5f, 0.75f, 10});

    // Turned round, the camera sees the world's +x on its left.
    cam->GetTransform().SetEulerAngles({0, 180, 0});
    // After the half turn the camera looks along -z, so z = -10 lies 10 units in front of it. The
    // same x = 10 now lands 250 pixels left of the centre.
    ExpectNear(cam->WorldToScreenPoint({10, 0, -10}), {250, 250, 10});
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, 10}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, WorldToScreenAndBackReturnsThePoint) {
    struct Case {
        bool orthographic;
        Vec3 position;
        Vec3 euler;
    };
    for (const Case& c : {Case{false, {0, 0, 0}, {0, 0, 0}}, Case{false, {3, 12, -20}, {10, 30, 0}},
                          Case{false, {-1, 2, 5}, {-15, 200, 5}}, Case{true, {0, 0, -10}, {0, 0, 0}},
                          Case{true, {4, -2, 1}, {20, -40, 0}}}) {
        Camera* cam = MakeCamera("Camera");
        cam->orthographic = c.orthographic;
        cam->fieldOfView = 20.0f;
        cam->GetTransform().SetPosition(c.position);
        cam->GetTransform().SetEulerAngles(c.euler);
        for (Vec3 inView : {Vec3(0, 0, 5), Vec3(1.5f, -2, 30), Vec3(-1, 1, 8)}) {
            // The point is chosen in the camera's own space and then moved into the world, so the
            // expected depth is known in advance: it has to equal inView.z, whatever the position
            // and rotation.
            Vec3 world = c.position + cam->GetTransform().Rotation() * inView;
            Vec3 screen = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, inView.z, 1e-3f);
            SCOPED_TRACE(::testing::Message() << "ortho " << c.orthographic << " world " << world);
            ExpectNear(cam->ScreenToWorldPoint(screen), world);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
        }
    }
}

TEST_F(CameraTest, AScreenPointToWorldUsesZAsTheDistanceInFrontOfTheCamera) {
    Camera* cam = MakeCamera("Camera");
    cam->GetTransform().SetPosition({0, 1, -10});
    ExpectNear(cam->ScreenToWorldPoint({500, 250, 10}), {0, 1, 0});
    cam->fieldOfView = 90.0f;
    // At distance 4 the view reaches 4 units up and 8 to the side, so the top right corner is (0 +
    // 8, 1 + 4, -10 + 4).
    ExpectNear(cam->ScreenToWorldPoint({1000, 500, 4}), {8, 5, -6});
    // Viewport (0, 0) is the bottom left corner. At distance 2 it lies 4 units left and 2 down
    // from the axis: (-4, 1 - 2, -10 + 2).
    ExpectNear(cam->ViewportToWorldPoint({0, 0, 2}), {-4, -1, -8});
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    Camera* cam = MakeCamera("Camera");
    cam->GetTransform().SetPosition({2, 3, -10});
    cam->GetTransform().SetEulerAngles({15, 25, 0});
    Ray centre = cam->ScreenPointToRay({500, 250, 0});
    ExpectNear(centre.direction, cam->GetTransform().Forward());
    ExpectNear(centre.origin,
               cam->GetTransform().Position() + cam->GetTransform().Forward() * cam->nearClipPlane);

    for (Vec3 screen : {Vec3(0, 0, 0), Vec3(1000, 500, 0), Vec3(120, 400, 0)}) {
        Ray ray = cam->ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        // Depth is measured along the view and not along the ray, so a ray towards a corner
        // travels further than the depth suggests. The distance to walk is therefore taken from
        // the two points, and the ray hits the far point only if its direction is right.
        Vec3 far = cam->ScreenToWorldPoint({screen.x, screen.y, 25});
        Vec3 toFar = far - ray.origin;
        ExpectNear(ray.GetPoint(toFar.Length()), far);
    }

    cam->orthographic = true;
    Ray ray = cam->ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.direction, cam->GetTransform().Forward());
    // Orthographic rays run parallel to the view, so 40 units along the ray add exactly 40 to the
    // near plane's depth.
    ExpectNear(cam->WorldToScreenPoint(ray.GetPoint(40)), {0, 0, cam->nearClipPlane + 40});
}

TEST_F(CameraTest, OrthographicViewsAreSizedByHalfTheirHeight) {
    Camera* cam = MakeCamera("Camera");
    cam->orthographic = true;
    cam->orthographicSize = 5.0f; // 10 units tall, 20 wide on a 2:1 screen
    // Half the width is 10, so x = 2 gives 0.5 + 0.5 * 2 / 10 = 0.6. The next check repeats this
    // at depth 300, because distance must not shrink anything here.
    ExpectNear(cam->WorldToViewportPoint({2, 5, 3}), {0.6f, 1.0f, 3});
    ExpectNear(cam->WorldToViewportPoint({2, 5, 300}), {0.6f, 1.0f, 300});
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Camera* cam = MakeCamera("Camera");
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
    Screen::SetSize(540, 960);
    EXPECT_FLOAT_EQ(cam->Aspect(), 0.5625f);
    EXPECT_EQ(cam->PixelWidth(), 540);
    // A set aspect wins over the screen's 540 / 960 until ResetAspect() drops it.
    cam->SetAspect(1.0f);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->Aspect(), 0.5625f);
}

// The order that counts is the order of enabling, not of creation.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("Side");
    Camera* off = MakeCamera("Off", "MainCamera");
    off->SetEnabled(false);
    Camera* first = MakeCamera("First", "MainCamera");
    Camera* second = MakeCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::Main(), first);

    first->Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    // This camera was created before the others but is enabled last, so it goes behind the second
    // one and becomes main only when that one loses its tag.
    off->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second) << "enabled later than the second";
    second->Owner().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), off);

    // No frame has run since the call to Destroy, so the lookup has to skip the object while its
    // destruction is still pending.
    world().Destroy(&off->Owner());
    EXPECT_EQ(Camera::Main(), nullptr) << "a camera being destroyed is no longer the main one";
    StepFrames(1);
    first->Owner().SetActive(true);
    EXPECT_EQ(Camera::Main(), first);
}

TEST_F(CameraTest, AuthoredFieldsAreRead) {
    Template tpl("camera template", {{"name", "Main Camera"},
                                     {"tag", "MainCamera"},
                                     {"position", {0, 5, -10}},
                                     {"components",
                                      {{{"type", "Camera"},
                                        {"fieldOfView", 20},
                                        {"nearClipPlane", 0.1},
                                        {"farClipPlane", 200},
                                        {"orthographic", false},
                                        {"backgroundColor", "#102030"}}}}});
    world().Instantiate(tpl);
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 20.0f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 200.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // The drawing matrices agree with the conversions.
    Vec3 world(1, 6, 0);
    Vec3 eye = cam->WorldToCameraMatrix().MultiplyPoint(world);
    // Dividing by w gives coordinates from -1 to 1, and 0.5 + 0.5 * v maps them to the viewport's
    // 0 to 1. The eye space keeps +z in front of the camera: this point gets eye.z = 10, which
    // matches the viewport depth without a change of sign.
    Vec4 clip = cam->ProjectionMatrix().Multiply({eye.x, eye.y, eye.z, 1});
    Vec3 viewport = cam->WorldToViewportPoint(world);
    EXPECT_NEAR(0.5f + 0.5f * clip.x / clip.w, viewport.x, 1e-4f);
    EXPECT_NEAR(0.5f + 0.5f * clip.y / clip.w, viewport.y, 1e-4f);
    EXPECT_NEAR(eye.z, viewport.z, 1e-4f);
}

} // namespace
