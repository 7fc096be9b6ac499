/*
 * Drives the tutorial hand through its events: the start of play begins a delay, after which the
 * hand slides from start to end while fading, in repeated rounds, until the first shot switches
 * the hint off. The tests post events through a separate object and step simulated time, then read
 * the hand's sprite and position. The fixture uses a delay of one second, and the step lengths in
 * the tests depend on it.
 */
#include "support/TestWorld.h"

#include "core/events/EventDispatcherExtension.h"
#include "core/utils/HandTutorial.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class HandHint : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        hintObject = world().CreateObject("Tutorial");
        // Kept inactive until all fields are set, so that the hint is enabled with its sprite,
        // delay and positions in place.
        hintObject->SetActive(false);
        SceneObject* handObject = world().CreateObject("Hand", &hintObject->transform);
        hand = handObject->AddComponent<SpriteRenderer>();
        hint = hintObject->AddComponent<HandTutorial>();
        hint->delay = 1.0f;
        hint->posStart = Vec3(0, 0, 0);
        hint->posEnd = Vec3(2, 4, 0);
        hint->handSprite = hand;
        hintObject->SetActive(true);
        // Events are posted on behalf of a component. This one sits outside the hint, so it stays
        // active when the hint is switched off.
        poster = world().CreateObject("Poster")->AddComponent<Component>();
    }
    void Post(EventID id) { EventDispatcherExtension::PostEvent(poster, id); }
    Vec3 HandPosition() const { return hand->GetTransform().Position(); }

    SceneObject* hintObject = nullptr;
    HandTutorial* hint = nullptr;
    SpriteRenderer* hand = nullptr;
    Component* poster = nullptr;
};

TEST_F(HandHint, TheHandIsHiddenUntilTheDelayAfterPlayStarts) {
    EXPECT_FALSE(hand->Enabled());
    StepSeconds(2.0f);
    EXPECT_FALSE(hand->Enabled()) << "nothing happens before play starts";
    Post(EventID::PlayGame);
    // 0.9 s falls short of the one-second delay; the further 0.2 s makes 1.1 s and passes it.
    StepSeconds(0.9f);
    EXPECT_FALSE(hand->Enabled());
    StepSeconds(0.2f);
    EXPECT_TRUE(hand->Enabled());
}

TEST_F(HandHint, TheHandSlidesAndFadesThenStartsOver) {
    Post(EventID::PlayGame);
    // Stops at the frame in which the hand appears, so the times below are measured from the start
    // of the round.
    StepUntil([&] { return hand->Enabled(); }, 2.0f);
    ASSERT_TRUE(hand->Enabled());
    StepSeconds(0.5f);
    Vec3 mid = HandPosition();
    EXPECT_NEAR(mid.x, 1.0f, 0.1f); // linear
    EXPECT_NEAR(mid.y, 2.0f, 0.2f);
    // Quartic ease-in: barely faded at half time.
    EXPECT_NEAR(hand->color.a, 1.0f - 0.0625f, 0.05f);
    EXPECT_GT(hand->color.r, 0.85f);
    StepSeconds(0.6f); // past the end of the tweens, before the next round
    EXPECT_NEAR(HandPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(hand->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(hand->color.r, 0.0f, 1e-4f);
    StepSeconds(0.15f); // 1.25 s after the first round began
    EXPECT_LT(HandPosition().x, 0.3f) << "the next round starts over from posStart";
    EXPECT_GT(hand->color.a, 0.9f);
}

TEST_F(HandHint, TheFirstRopeShotEndsTheHint) {
    Post(EventID::PlayGame);
    StepSeconds(1.5f);
    Post(EventID::PlayerShoot);
    // Checked without stepping a frame: the hint must switch itself off while the event is being
    // handled.
    EXPECT_FALSE(hintObject->ActiveSelf());
    Vec3 frozen = HandPosition();
    StepSeconds(2.0f);
    EXPECT_EQ(HandPosition(), frozen);
}

TEST_F(HandHint, AShotBeforeTheDelayMeansTheHandNeverShows) {
    Post(EventID::PlayGame);
    StepSeconds(0.5f);
    Post(EventID::PlayerShoot);
    // The shot came at 0.5 s, before the delay ran out. Stepping well past it shows that the
    // pending start was cancelled too.
    StepSeconds(3.0f);
    EXPECT_FALSE(hand->Enabled());
}

TEST_F(HandHint, ADisabledHintListensToNothing) {
    hintObject->SetActive(false);
    // SetUp had enabled the hint, so counts of zero show that disabling it removes its listeners.
    EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::PlayGame), 0u);
    EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::PlayerShoot), 0u);
}

} // namespace
