// The scene's other renderers as drawn through the main camera: sprites, particles, trails,
// see-through shapes and world-space canvases, each found where the camera puts it.

#include "AppFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/TexturePixels.h"
#include "screens/framework/BaseBox.h"

using namespace engine;

namespace {

// Puts one object at a time in front of the main camera, captures the window and compares pixels
// with the colours expected there. InView turns an offset from the camera's axis into a world
// point; Make places the object at such a point, and OnScreen turns the same kind of point into
// the pixel to read. Most tests pair a point on the object with one just beyond it, so a colour
// that merely fills the screen does not pass. The camera must stay still between placing and
// capturing, as the points are worked out anew on each call.
class SceneDrawing : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (IsSkipped()) return;
        Start({}, false);
        // The frames come before the search, which can only find screens that already exist.
        Frames(2);
        // The scene's start opened the tutorial overlay; these pictures are of the scene alone.
        for (BaseBox* screen : App().World().FindObjectsOfType<BaseBox>())
            screen->Owner().SetActive(false);
        // InView and Make use the main camera without checking it, so a missing one has to end the
        // test here.
        ASSERT_NE(Camera::Main(), nullptr);
    }
    // A point 20 units in front of the camera, moved along its right and up axes.
    static Vec3 InView(float right, float up) {
        // All these points share one depth, so offsets are plain world units: InView(1.5, 2) is 20
        // ahead, 1.5 right and 2 up.
        const Transform& t = Camera::Main()->GetTransform();
        return t.Position() + t.Forward() * 20.0f + t.Right() * right + t.Up() * up;
    }
    SceneObject* Make(const char* json, Vec3 at) {
        SceneObject* o = App().World().Instantiate(Template("test object", Json::parse(json)));
        o->transform.SetPosition(at);
        // Taking the camera's rotation turns flat things, such as a sprite or a canvas, square to
        // the view, so their edges lie along InView's axes.
        o->transform.SetRotation(Camera::Main()->GetTransform().Rotation());
        return o;
    }
};

TEST_F(SceneDrawing, ASpriteShowsItsPictureAtItsPlace) {
    Make(R"({"name": "Knob", "scale": 2, "components": [
        {"type": "SpriteRenderer", "sprite": {"$asset": "Screens/Sprites/SwitchOn"}}]})",
         InView(-1.5f, 2.0f));
    Picture frame = Capture();
    auto pixels = Resources::Load<TexturePixels>("Screens/Sprites/SwitchOn");
    ASSERT_NE(pixels, nullptr);
    // Byte index of the middle pixel: whole rows above it, then half a row, times four bytes. For
    // 64 x 64 that is (32 * 64 + 32) * 4 = 8320.
    size_t middle = (static_cast<size_t>(pixels->height / 2) * pixels->width + pixels->width / 2) * 4;
    Color picture{pixels->rgba[middle] / 255.0f, pixels->rgba[middle + 1] / 255.0f,
                  pixels->rgba[middle + 2] / 255.0f};
    EXPECT_TRUE(NearPointHas(frame, OnScreen(InView(-1.5f, 2.0f)), picture, 1, 4.0f / 255.0f));
    // 0.64 units (64 pixels at 100 a unit) times 2: a unit and a quarter off the middle is outside.
    EXPECT_FALSE(NearPointHas(frame, OnScreen(InView(-1.5f + 1.25f, 2.0f)), picture, 1, 4.0f / 255.0f));
}

TEST_F(SceneDrawing, ParticlesAreQuadsAtTheirEffectInItsColour) {
    // A start speed of 0 keeps the particles where they are emitted, so the effect's own place is
    // the pixel to read.
    Make(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "duration": 1, "loop": true,
        "emissionCount": 20, "startLifetime": 1, "startSize": 1, "startSpeed": 0, "startColor": "#FF0000"}]})",
         InView(1.5f, 2.0f));
    Frames(60);
    Picture frame = Capture();
    Color at = frame.At(OnScreen(InView(1.5f, 2.0f)));
    EXPECT_GT(at.r, 0.8f) << at;
    EXPECT_LT(at.g, 0.2f) << at;
    // The point is 1.5 units above the effect, while a quad one unit across reaches only about
    // half a unit from it.
    EXPECT_FALSE(Near(frame.At(OnScreen(InView(1.5f, 3.5f))), at)) << "the quads are a unit across";
}

TEST_F(SceneDrawing, ATrailFollowsTheWayItsObjectWent) {
    SceneObject* mover = Make(R"({"name": "Mover", "components": [{"type": "TrailRenderer", "time": 5,
        "startWidth": 0.5, "endWidth": 0.5, "startColor": "#FFFFFF", "endColor": "#FFFFFF", "minVertexDistance": 0.05}]})",
                              InView(-2.0f, -1.0f));
    // Each move needs its own frame for the trail to see it. The 31 positions run from -2 to 2 in
    // steps of about 0.13, above the 0.05 minimum distance between trail points.
    for (int i = 0; i <= 30; ++i) {
        mover->transform.SetPosition(InView(-2.0f + 4.0f * static_cast<float>(i) / 30.0f, -1.0f));
        Frames(1);
    }
    Picture frame = Capture();
    for (float x : {-1.5f, 0.0f, 1.5f})
        EXPECT_TRUE(NearPointHas(frame, OnScreen(InView(x, -1.0f)), Color::White(), 1, 4.0f / 255.0f)) << x;
    // One unit below the path, well past the quarter unit that a width of 0.5 reaches to each
    // side.
    EXPECT_FALSE(NearPointHas(frame, OnScreen(InView(0.0f, -2.0f)), Color::White(), 1, 4.0f / 255.0f));
}

TEST_F(SceneDrawing, ASeeThroughShapeBlendsOverWhatIsBehindIt) {
    Make(R"({"name": "Glass", "scale": 1.5, "components": [
        {"type": "MeshRenderer", "shape": "Sphere", "material": {"color": [1, 0, 0, 0.5]}}]})",
         InView(0.0f, -2.8f));
    Picture frame = Capture();
    // The sphere's radius is 0.75, so 1.6 to the side shows bare backdrop. This stands for what is
    // behind the middle, so the backdrop must have nearly the same colour at both points.
    Color behind = frame.At(OnScreen(InView(1.6f, -2.8f)));
    // Half red over half backdrop: a backdrop of (0.4, 0.2, 0.2) should give (0.7, 0.1, 0.1).
    Color expected{0.5f + 0.5f * behind.r, 0.5f * behind.g, 0.5f * behind.b};
    Color at = frame.At(OnScreen(InView(0.0f, -2.8f)));
    EXPECT_TRUE(Near(at, expected, 3.0f / 255.0f)) << at << " against " << expected;
}

TEST_F(SceneDrawing, AWorldSpaceCanvasDrawsItsImageAndTextInTheWorld) {
    // 200 x 100 canvas units at a hundredth of a unit each: two by one units.
    Make(R"({"name": "Sign", "scale": 0.01, "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Canvas", "renderMode": "WorldSpace"}],
      "children": [
        {"name": "Board", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                          {"type": "Image", "color": [0, 0.6, 0, 1]}]},
        {"name": "Word", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                         {"type": "Text", "text": "HELLO", "fontSize": 40, "alignment": "MiddleCenter"}]}]})",
         InView(0.0f, 0.5f));
    Picture frame = Capture();
    Color board{0, 0.6f, 0};
    // The board spans -1 to 1 across and 0 to 1 up, so this point is 0.1 inside two edges and
    // clear of the centred word. The next one is 0.2 past the left edge.
    EXPECT_TRUE(NearPointHas(frame, OnScreen(InView(-0.9f, 0.9f)), board, 1, 3.0f / 255.0f))
        << "the board's corner";
    EXPECT_FALSE(NearPointHas(frame, OnScreen(InView(-1.2f, 0.5f)), board, 1, 3.0f / 255.0f))
        << "beyond its edge";
    Vec2 low = OnScreen(InView(-1.0f, 0.0f)), high = OnScreen(InView(1.0f, 1.0f));
    Rect sign{low.x, low.y, high.x - low.x, high.y - low.y};
    // The Text sets no colour, so this also relies on its default being white.
    int white = frame.Count(sign, [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; });
    EXPECT_GT(white, 100) << "the text is not drawn on the board";
    // Only in the world: not also over the screen as if it were a screen canvas.
    EXPECT_EQ(frame.Count({0, 0, 200, 100}, [&](Color c) { return Near(c, board); }), 0);
}

} // namespace
