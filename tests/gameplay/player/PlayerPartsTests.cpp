/*
 * Tests the smaller parts attached to the character: the ground probe, the speed trail, the shared
 * web effect, the idle handlers of the animation events, the canvas above the head and the turn to
 * a new facing. The parts are reached through the spawned character, except the web effect, which
 * creates itself on demand. No room is built, so the only surface near the character is one that a
 * test adds.
 */
#include "gameplay/player/PlayerWorld.h"

#include "core/common/Animation.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "gameplay/player/AnimPlayerController.h"
#include "gameplay/player/Billboard.h"
#include "gameplay/player/PlaneChecker.h"
#include "gameplay/player/SpiderWeb.h"
#include "gameplay/player/TrailSpeed.h"

using namespace engine;
using GameResources::Scripts::Common::Animation;

namespace {

class PlayerPartsTest : public PlayerWorld {
protected:
    void Spawn(Vec3 at = {0, 0, 0}) {
        ASSERT_NE(SpawnPlayer(at), nullptr);
        StepFrames(1);
    }
};

TEST_F(PlayerPartsTest, TheGroundProbeFindsTheFirstColliderUnderTheFeet) {
    Spawn({0, 3, 0});
    PlaneChecker* probe = player->bottomPlaneChecker.Get();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->GetData(), nullptr) << "empty space, and the character's own colliders are left out";
    // The block is 1 high around y 2.5, so its top is at 3, exactly under the feet.
    SceneObject* ledge = Block("Ledge", {0, 2.5f, 0}, {2, 1, 2});
    EXPECT_EQ(probe->GetData(), ledge->GetComponent<Collider>());
    // Only the layer changes, so the collider is still in place and the empty result has to come
    // from the layer filter.
    ledge->SetLayer(Layers::NameToLayer("Enemy"));
    EXPECT_EQ(probe->GetData(), nullptr) << "layers the probe ignores";
}

TEST_F(PlayerPartsTest, TheSpeedTrailShowsOnlyDuringTheBooster) {
    Spawn();
    TrailRenderer* trail = player->Owner().GetComponent<TrailSpeed>()->trail.Get();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->emitting);
    EventDispatcher::Instance()->PostEvent(EventID::UseBoosterSpeed, true);
    EXPECT_TRUE(trail->emitting);
    EXPECT_TRUE(trail->Enabled());
    EventDispatcher::Instance()->PostEvent(EventID::UseBoosterSpeed, false);
    EXPECT_FALSE(trail->emitting);

    // The booster is left on while the character is destroyed, so the new trail would show if that
    // state carried over.
    EventDispatcher::Instance()->PostEvent(EventID::UseBoosterSpeed, true);
    world().Destroy(&player->Owner());
    StepFrames(1);
    Spawn();
    EXPECT_FALSE(player->Owner().GetComponent<TrailSpeed>()->trail->emitting)
        << "a respawned character starts without";
}

TEST_F(PlayerPartsTest, TheWebEffectIsMadeOnceAndShared) {
    SpiderWeb* web = SpiderWeb::GetInstance();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(SpiderWeb::GetInstance(), web);
    ASSERT_TRUE(web->particle);
    EXPECT_FALSE(web->particle->IsPlaying());
    web->Play();
    EXPECT_TRUE(web->particle->IsPlaying());
    // The effect is gone at once and web must not be used after this line. GetInstance has to
    // notice that its stored reference is dead and make a new effect instead of handing back the
    // old one.
    world().DestroyNow(&web->Owner());
    SpiderWeb* again = SpiderWeb::GetInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(SpiderWeb::instance.Get(), nullptr);
}

TEST_F(PlayerPartsTest, TheIdleHandlersOfTheAnimationEventsCrossFade) {
    Spawn();
    AnimPlayerController* anim = player->animationController.Get();
    // The handlers are looked up by name, as the animation events do. Renaming one of them still
    // compiles and would only show up here, as a method that is not found.
    const TypeInfo* type = Registry::Instance().Find("AnimPlayerController");
    ASSERT_NE(type, nullptr);
    struct Case {
        const char* method;
        const std::string& clip;
    };
    const Case cases[] = {{"OnPlayWallIdle", Animation::Player::WallIdle},
                          {"OnPlayCeilingIdle", Animation::Player::CeilingIdle},
                          {"OnPlayGroundIdle", Animation::Player::GroundIdle}};
    for (const Case& c : cases) {
        void* self = anim;
        const MethodInfo* method = type->FindMethod(c.method, self);
        ASSERT_NE(method, nullptr) << c.method;
        method->call(self, nullptr);
        EXPECT_EQ(anim->CurrentAnim(), c.clip);
    }
}

TEST_F(PlayerPartsTest, TheCanvasFloatsAboveTheCharacterAndIsNeverMirrored) {
    Spawn({2, 1, 0});
    SceneObject& canvas = player->Owner().GetComponentInChildren<Canvas>()->Owner();
    Billboard* billboard = canvas.GetComponent<Billboard>();
    ASSERT_NE(billboard, nullptr);
    StepFrames(1);
    // The canvas takes x and y from the character, with the billboard's offset added to y, and
    // sits at z -4.
    EXPECT_LT(Vec3::Distance(canvas.transform.Position(), Vec3(2, 1 + billboard->offset, -4)), 1e-4f);
    EXPECT_GT(canvas.transform.LossyScale().x, 0.0f);

    player->SetFaceDirection(::Direction::Left);
    StepFrames(20);
    EXPECT_LT(player->GetTransform().LossyScale().x, 0.0f);
    // The character faces left through a negative x scale, which its children inherit. The canvas
    // has to be negative in its own x scale too, so that the product comes out positive.
    EXPECT_GT(canvas.transform.LossyScale().x, 0.0f) << "the numbers read the right way round";
    // Turned to look along the camera's forward axis.
    EXPECT_NEAR(Vec3::Dot(canvas.transform.Forward(), Vec3::Forward()), 1.0f, 1e-4f);
}

TEST_F(PlayerPartsTest, TheCanvasStaysPutWhileNothingItFollowsMovesAndFollowsEachMove) {
    Spawn({2, 1, 0});
    SceneObject& canvas = player->Owner().GetComponentInChildren<Canvas>()->Owner();
    SceneObject* camera = Camera::Main() ? &Camera::Main()->Owner() : nullptr;
    ASSERT_NE(camera, nullptr);
    StepFrames(10);
    // The change count rises when the transform is written, so an equal count shows that the
    // canvas was left alone, which an equal position would not prove.
    const uint32_t settled = canvas.transform.ChangeCount();
    const Vec3 at = canvas.transform.Position();
    StepFrames(10);
    EXPECT_EQ(canvas.transform.ChangeCount(), settled) << "nothing it reads moved";

    player->GetTransform().SetPosition({3, 1, 0});
    StepFrames(1);
    EXPECT_LT(Vec3::Distance(canvas.transform.Position(), at + Vec3(1, 0, 0)), 1e-4f);

    // Only the camera moves in this step. A billboard that watched nothing but the character would
    // miss it and keep the old rotation.
    camera->transform.SetRotation(Quat::Euler(0, 20, 0));
    StepFrames(1);
    EXPECT_NEAR(Vec3::Dot(canvas.transform.Forward(), camera->transform.Forward()), 1.0f, 1e-4f)
        << "turned with the camera that did not move the character";
}

TEST_F(PlayerPartsTest, TurningToANewFacingWaitsTwoStepsThenTurnsInAFifthOfASecond) {
    Spawn();
    player->SetFaceDirection(::Direction::Left);
    // The mirrored scale applies at once, while the rotation follows over the next steps; the size
    // of 1.2 is kept and only the sign of x changes.
    EXPECT_EQ(player->GetTransform().LocalScale(), Vec3(-1.2f, 1.2f, 1.2f));
    StepFrames(1, 0.02f);
    EXPECT_NEAR(player->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    StepFrames(1, 0.02f);
    // A tenth of 180 degrees is 18, so ten steps of 0.02 s make up the fifth of a second.
    EXPECT_NEAR(player->GetTransform().LocalEulerAngles().y, 90.0f + 18.0f, 1e-2f)
        << "a tenth of the turn per step";
    // Six turning steps have run by now, about 90 + 6 * 18 = 198 degrees. The wide bounds only
    // make sure that the turn is neither at its start nor finished when the next facing interrupts
    // it.
    StepFrames(5, 0.02f);
    const float midway = player->GetTransform().LocalEulerAngles().y;
    EXPECT_GT(midway, 100.0f);
    EXPECT_LT(midway, 260.0f);
    // A new facing stops the running turn.
    player->SetFaceDirection(::Direction::Right);
    // Twenty steps are 0.4 s, enough for the wait and a whole turn. If the first turn still ran,
    // the two would fight over the angle and it would not settle at 90.
    StepFrames(20, 0.02f);
    EXPECT_NEAR(player->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(player->faceDirection, ::Direction::Right);
}

} // namespace
