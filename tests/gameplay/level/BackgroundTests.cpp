/*
 * Checks that a Background shifts its object up and down by 0.8 of each camera move raised through
 * CameraFollow's OnMove. The fixture builds both objects, and the tests raise OnMove by hand, so
 * no frame has to run. PlayGame must be posted first, since that event is what ties the background
 * to the camera.
 */
#include "support/TestWorld.h"

#include "core/events/EventDispatcher.h"
#include "engine/render/Camera.h"
#include "gameplay/level/Background.h"
#include "gameplay/level/CameraFollow.h"

using namespace engine;

namespace {

class BackgroundTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SceneObject* cameraObject = world().CreateObject("Main Camera");
        cameraObject->AddComponent<Camera>()->SetAspect(0.5f);
        camera = cameraObject->AddComponent<CameraFollow>();
        backdrop = world().CreateObject("Backdrop");
        background = backdrop->AddComponent<Background>();
    }

    CameraFollow* camera = nullptr;
    SceneObject* backdrop = nullptr;
    Background* background = nullptr;
};

TEST_F(BackgroundTest, FromTheFirstPlayItFollowsEightyPercentOfTheCamerasRise) {
    camera->OnMove.Raise({0, 10, 0});
    EXPECT_EQ(backdrop->transform.Position(), Vec3(0, 0, 0));

    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    EXPECT_TRUE(background->isMove);
    camera->OnMove.Raise({3, 10, 5});
    EXPECT_NEAR(backdrop->transform.Position().y, 8.0f, 1e-5f);
    EXPECT_FLOAT_EQ(backdrop->transform.Position().x, 0.0f);

    // A second play adds no second follower.
    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    // One follower takes the backdrop from 8 to 8 - 0.8 * 10 = 0; a second one would carry it on
    // to -8.
    camera->OnMove.Raise({0, -10, 0});
    EXPECT_NEAR(backdrop->transform.Position().y, 0.0f, 1e-5f);
}

TEST_F(BackgroundTest, DisablingStopsTheFollowingAndTheBusListener) {
    EventDispatcher::Instance()->PostEvent(EventID::PlayGame);
    background->SetEnabled(false);
    camera->OnMove.Raise({0, 10, 0});
    EXPECT_FLOAT_EQ(backdrop->transform.Position().y, 0.0f);
    EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::PlayGame), 0u);
    // The flag outlives the disabling, so isMove alone does not tell whether the backdrop is
    // following.
    EXPECT_TRUE(background->isMove);
}

} // namespace
