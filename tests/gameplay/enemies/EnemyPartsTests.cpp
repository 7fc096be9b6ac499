/*
 * Checks the relay between an enemy's code and its Animator, and the controller asset that both
 * depend on. Make builds an object from a small JSON template with the real enemy controller, and
 * the tests call EnemyAnimController and read the outcome from the Animator, the log or the
 * recorded events. The last test loads the asset directly, so a clip missing from it fails by
 * name.
 */
#include "support/TestWorld.h"

#include "core/common/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "gameplay/enemies/EnemyAnimController.h"

using namespace engine;
using Clip = GameResources::Scripts::Common::Animation::Enemy;

namespace {

// ---------------------------------------------------------------- animation relay

class EnemyAnimControllerTest : public TestWorld {
protected:
    // The tag is a parameter because it decides whether clip changes are logged. The two
    // components share one object, and the "." reference points the relay at the Animator beside
    // it.
    EnemyAnimController* Make(const std::string& tag) {
        Json j = {{"name", "Body"},
                  {"tag", tag},
                  {"components",
                   {{{"type", "Animator"}, {"controller", {{"$asset", "Animators/Enemy"}}}},
                    {{"type", "EnemyAnimController"},
                     {"AnimDefault", Clip::Idle_1},
                     {"_animator", {{"$ref", "."}}}}}}};
        // The fixture holds the template in a member, so it stays alive for the whole test and not
        // just for this call.
        _tpl = std::make_shared<Template>("test", j);
        SceneObject* object = world().Instantiate(*_tpl);
        animator = object->GetComponent<Animator>();
        return object->GetComponent<EnemyAnimController>();
    }
    Animator* animator = nullptr;

private:
    std::shared_ptr<Template> _tpl;
};

TEST_F(EnemyAnimControllerTest, AnEnemysClipsAreLoggedAndPlayed) {
    EnemyAnimController* anim = Make("Enemy");
    anim->CrossFade(Clip::Walk, 0.8f, 0.2f);
    EXPECT_EQ(animator->GetCurrentStateName(), Clip::Walk);
    EXPECT_FLOAT_EQ(animator->speed, 0.8f);
    // The speed is written without trailing zeros, so 0.8f appears as 0.8 and 1.0f as 1. The
    // messages have to match as text.
    EXPECT_TRUE(log.Contains("PlayAnim: Armature|Walk with speed = 0.8", LogLevel::Warning));
    anim->PlayAnim(Clip::Idle_2, 1.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), Clip::Idle_2);
    EXPECT_TRUE(log.Contains("PlayAnim: Armature|Idle_2 with speed = 1", LogLevel::Warning));
}

TEST_F(EnemyAnimControllerTest, OnAnObjectNotTaggedEnemyNothingIsLogged) {
    EnemyAnimController* anim = Make("Untagged");
    anim->CrossFade(Clip::Walk);
    // The tag affects the log only, and the clip still plays.
    EXPECT_EQ(animator->GetCurrentStateName(), Clip::Walk);
    EXPECT_FALSE(log.Contains("PlayAnim"));
}

TEST_F(EnemyAnimControllerTest, WhileFallingNoClipChanges) {
    EnemyAnimController* anim = Make("Enemy");
    // The falling clip has to start before the flag is set, because from then on CrossFade changes
    // nothing.
    anim->CrossFade(Clip::Fall);
    anim->Fall = true;
    // The first CrossFade wrote a line of its own. Without clearing it, the check for a silent log
    // at the end would fail.
    log.Clear();
    anim->CrossFade(Clip::Walk);
    anim->PlayAnim(Clip::Idle_2, 1.0f);
    // The default clip is Idle_1, so a call that got through would show up as a change of state.
    anim->CrossFadeDefault();
    EXPECT_EQ(animator->GetCurrentStateName(), Clip::Fall);
    EXPECT_EQ(anim->CurrentAnim(), Clip::Fall);
    EXPECT_FALSE(log.Contains("PlayAnim"));
}

TEST_F(EnemyAnimControllerTest, TheClipsEventsAreRelayedToTheKindsHandlers) {
    EnemyAnimController* anim = Make("Enemy");
    // One shared list shows both that each clip event reaches its own handler and that none sets
    // off another.
    std::vector<std::string> calls;
    anim->ChangeFaceDirection.Add([&] { calls.push_back("face"); });
    anim->ChangeBodyDirection.Add([&] { calls.push_back("body"); });
    anim->OnTakeDamage.Add([&] { calls.push_back("blow"); });
    anim->EventFlipFace();
    anim->EventFlipBody();
    anim->EventTakeDamage();
    EXPECT_EQ(calls, (std::vector<std::string>{"face", "body", "blow"}));
}

TEST_F(EnemyAnimControllerTest, EveryClipOfTheEnemyTableIsInTheController) {
    auto controller = Resources::Load<AnimatorController>("Animators/Enemy");
    ASSERT_TRUE(controller);
    // FindState gives an index, and a negative one means the state isn't there. The clip's name is
    // added to the failure message because the loop would otherwise not tell which one is missing.
    for (const std::string& clip :
         {Clip::Idle_1, Clip::Idle_2, Clip::Idle_Attack, Clip::Idle_Detection, Clip::Attack_1, Clip::Attack_2,
          Clip::Die, Clip::Walk, Clip::Walk_Shield, Clip::Walk_Turn, Clip::Walk_Turn_Shield, Clip::Throw,
          Clip::ShootIdle, Clip::ShieldIdle, Clip::Shoot, Clip::BackHit, Clip::SitDown, Clip::StandUp,
          Clip::Fall})
        EXPECT_GE(controller->FindState(clip), 0) << clip;
    // The turn clip flips the face, then the body, and squares the rotation at its end.
    const AnimatorState& turn =
        controller->states[static_cast<size_t>(controller->FindState(Clip::Walk_Turn))];
    // This must stop the test on failure, since the lines below index the events directly.
    ASSERT_EQ(turn.events.size(), 3u);
    EXPECT_EQ(turn.events[0].method, "EventFlipFace");
    EXPECT_EQ(turn.events[1].method, "EventFlipBody");
    EXPECT_EQ(turn.events[2].method, "RoundRotation");
    // The last event sits exactly at the clip's length, so the rotation is squared only after both
    // flips are done.
    EXPECT_FLOAT_EQ(turn.events[2].time, turn.length);
}

} // namespace
