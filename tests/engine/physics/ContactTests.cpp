/*
 * Runs physics steps on small scenes and checks which contact and trigger calls arrive, on which
 * object and when. Scenes are spawned mostly from JSON; recorders on the objects keep their own
 * list of events, and the journal gathers those of the whole scene. The tests step until something
 * happens or for a fixed count, then compare the recorded lines, each naming the receiver, the
 * call and the other object. Lines are sorted before comparing, except in the test that is about
 * order. Positions and ray casts show whether layers, scale and moves took effect.
 */
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

// The one definition the static member needs. It starts out null, so there is no journal until
// something sets the pointer.
std::vector<PhysicsEvent>* ContactRecorder::journal = nullptr;

namespace {

// A box 1 high centred at y = -0.5 has its top face at y = 0, so an object at rest on it sits at
// half its own height. It has no rigid body and stays put.
constexpr const char* GroundJson = R"({"name": "Ground", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "ContactRecorder"}]})";

// The box is 1 high, so its underside starts at y = 1.5, and that is how far it falls to the
// ground.
constexpr const char* FallingBox = R"({"name": "Box", "position": [0, 2, 0],
    "components": [{"type": "RigidBody", "mass": 1}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})";

// The tolerance bounds the length of the whole difference, not each component.
bool Near(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    return Vec3::Distance(a, b) <= tolerance;
}

TEST_F(PhysicsTest, FallingBodyLandsWithNormalsFromTheOtherColliderAndExitsWhenLifted) {
    SceneObject* ground = Spawn(GroundJson);
    SceneObject* box = Spawn(FallingBox);

    // Stepping stops at the first contact, so the lists hold just the enter events. The limit of
    // 150 steps makes a missing contact fail instead of looping on.
    ASSERT_TRUE(StepPhysicsUntil([&] { return Recorder(box)->Count("ContactEnter") > 0; }, 150));
    EXPECT_EQ(SortedLines(),
              (std::vector<std::string>{"Box ContactEnter Ground", "Ground ContactEnter Box"}));
    // Each side gets its own view of the one contact: the normal points from the other collider
    // towards the receiver, up for the box and down for the ground. The relative velocity likewise
    // changes sign, with a size of about sqrt(2 * 9.81 * 1.5) = 5.4.
    const PhysicsEvent& boxEnter = Recorder(box)->events[0];
    const PhysicsEvent& groundEnter = Recorder(ground)->events[0];
    EXPECT_TRUE(Near(boxEnter.normal, Vec3::Up())) << boxEnter.normal;
    EXPECT_TRUE(Near(groundEnter.normal, Vec3::Down())) << groundEnter.normal;
    EXPECT_GT(boxEnter.contacts, 0);
    EXPECT_FALSE(boxEnter.otherHasBody);
    EXPECT_TRUE(groundEnter.otherHasBody);
    // The ground comes up at the falling box: about the speed of a 1.5 m fall.
    EXPECT_NEAR(boxEnter.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.5f);
    EXPECT_NEAR(groundEnter.relativeVelocity.y, -boxEnter.relativeVelocity.y, 1e-4f);

    // Resting, even once asleep, is no new contact.
    StepPhysics(200);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_NEAR(box->transform.Position().y, 0.5f, 0.05f);

    box->transform.SetPosition({0, 5, 0});
    StepPhysics(1);
    ASSERT_EQ(journal.size(), 4u);
    // Drops the two enter events, so that only the exits are left to compare and journal[0] is the
    // first of them.
    journal.erase(journal.begin(), journal.begin() + 2);
    EXPECT_EQ(SortedLines(), (std::vector<std::string>{"Box ContactExit Ground", "Ground ContactExit Box"}));
    // The surfaces no longer touch, so an exit carries no contact points.
    EXPECT_EQ(journal[0].contacts, 0);
}

TEST_F(PhysicsTest, ContactPointsLieBetweenTheTwoSurfaces) {
    Spawn(GroundJson);
    SceneObject* ball = Spawn(R"({"name": "Ball", "position": [3, 1, 0],
        "components": [{"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.5}, {"type": "ContactRecorder"}]})");
    // Copies the contact points out of the collision, so that they can be checked once the step is
    // over. A later enter would replace them.
    struct Catcher : Component {
        std::vector<ContactPoint> points;
        void OnContactEnter(const Collision& c) override { points = c.contacts; }
    };
    auto* catcher = ball->AddComponent<Catcher>();
    ASSERT_TRUE(StepPhysicsUntil([&] { return !catcher->points.empty(); }, 100));
    const ContactPoint& p = catcher->points[0];
    // The ball is centred over x = 3 and the ground's top is at y = 0, so they touch at about (3,
    // 0, 0). The tolerance leaves room for a small gap or overlap at the moment of contact.
    EXPECT_NEAR(p.point.x, 3.0f, 0.05f);
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    EXPECT_TRUE(Near(p.normal, Vec3::Up(), 1e-2f)) << p.normal;
    // The colliders are named from the receiver's side: its own first, then the one it hit.
    EXPECT_EQ(p.thisCollider, ball->GetComponent<Collider>());
    EXPECT_EQ(p.otherCollider->Owner().Name(), "Ground");
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitAndLetsBodiesThrough) {
    // The zone reaches from y = -0.5 to 0.5 and the ball starts above it, so a fall straight
    // through gives one enter and one exit.
    SceneObject* zone = Spawn(StaticBox("Zone", {0, 0, 0}, {4, 1, 4}, R"(, "isTrigger": true)"));
    SceneObject* ball = Spawn(R"({"name": "Ball", "position": [0, 2, 0],
        "components": [{"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.25}, {"type": "ContactRecorder"}]})");

    ASSERT_TRUE(StepPhysicsUntil([&] { return Recorder(zone)->Count("TriggerEnter") == 1; }, 100));
    EXPECT_EQ(SortedLines(), (std::vector<std::string>{"Ball TriggerEnter Zone", "Zone TriggerEnter Ball"}));
    ASSERT_TRUE(StepPhysicsUntil([&] { return Recorder(zone)->Count("TriggerExit") == 1; }, 100));
    EXPECT_LT(ball->transform.Position().y, -0.5f); // it fell through
    EXPECT_EQ(Recorder(ball)->Count("TriggerExit"), 1);
    EXPECT_EQ(Recorder(ball)->Count("ContactEnter"), 0);
}

TEST_F(PhysicsTest, DeactivatingAnObjectInsideATriggerCountsAsLeavingAtOnce) {
    SceneObject* zone = Spawn(StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, R"(, "isTrigger": true)"));
    // Being kinematic, the guard does not fall and stays inside the zone, so an exit can only come
    // from switching it off or destroying it.
    SceneObject* guard = Spawn(R"({"name": "Guard", "position": [0, 0, 0],
        "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "CapsuleCollider"}, {"type": "ContactRecorder"}]})");
    StepPhysics(1);
    ASSERT_EQ(Recorder(zone)->Count("TriggerEnter"), 1);

    guard->SetActive(false);
    EXPECT_EQ(Recorder(zone)->Count("TriggerExit"), 1); // before any further step
    EXPECT_EQ(Recorder(zone)->events.back().other, "Guard");
    // The exit was reported during SetActive. The steps after it must not report it again, which
    // leaves one enter and one exit.
    StepPhysics(3);
    EXPECT_EQ(Recorder(zone)->events.size(), 2u);

    // Coming back counts as a new pair, which the next step reports with a second enter.
    guard->SetActive(true);
    StepPhysics(1);
    EXPECT_EQ(Recorder(zone)->Count("TriggerEnter"), 2);

    // Destroying ends the pair too, while the other side can still be read.
    world().Destroy(guard);
    // The exit is looked for after a frame of one millisecond, before StepPhysics is called again.
    StepFrames(1, 0.001f);
    EXPECT_EQ(Recorder(zone)->Count("TriggerExit"), 2);
    StepPhysics(2);
    // Enter, exit, enter, exit: the steps after the destruction add nothing.
    EXPECT_EQ(Recorder(zone)->events.size(), 4u);
}

TEST_F(PhysicsTest, DisablingTheTriggerItselfEndsItsPairs) {
    SceneObject* zone = Spawn(StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, R"(, "isTrigger": true)"));
    SceneObject* guard = Spawn(R"({"name": "Guard",
        "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "SphereCollider"}, {"type": "ContactRecorder"}]})");
    StepPhysics(1);
    // This time the zone goes and the guard stays. Both sides are told within the call, before any
    // step.
    zone->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Recorder(guard)->Count("TriggerExit"), 1);
    EXPECT_EQ(Recorder(zone)->Count("TriggerExit"), 1);
    StepPhysics(2);
    EXPECT_EQ(Recorder(guard)->events.size(), 2u);
}

TEST_F(PhysicsTest, KinematicAgainstStaticAndKinematicAgainstKinematicAreReported) {
    // The wall is 1 thick around x = 3, so its near face is at x = 2.5. A box 1 wide centred at x
    // = 2 just touches it.
    Spawn(StaticBox("Wall", {3, 0, 0}, {1, 4, 4}));
    SceneObject* mover = Spawn(R"({"name": "Mover", "position": [0, 0, 0],
        "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})");
    SceneObject* other = Spawn(R"({"name": "Other", "position": [0, 0, 3],
        "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})");
    StepPhysics(2);
    EXPECT_TRUE(journal.empty());

    // Kinematic into static: touching faces at x = 2.5.
    Get<RigidBody>(mover)->MovePosition({2.0f, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(SortedLines(),
              (std::vector<std::string>{"Mover ContactEnter Wall", "Wall ContactEnter Mover"}));
    // The wall lies to the right of the mover, so the normal from the wall towards it points left.
    EXPECT_TRUE(Near(Recorder(mover)->events[0].normal, Vec3::Left(), 1e-2f))
        << Recorder(mover)->events[0].normal;
    // A kinematic body goes exactly where it is told; the contact does not push it back.
    EXPECT_EQ(Get<RigidBody>(mover)->Position(), Vec3(2.0f, 0, 0));

    // Kinematic into kinematic, moved through the transform this time.
    journal.clear();
    // At z = 0.9 this box overlaps the mover by 0.1, and at x = 2 its face meets the wall as well,
    // so two pairs begin in the same step.
    other->transform.SetPosition({2.0f, 0, 0.9f});
    StepPhysics(1);
    EXPECT_EQ(SortedLines(),
              (std::vector<std::string>{"Mover ContactEnter Other", "Other ContactEnter Mover",
                                        "Other ContactEnter Wall", "Wall ContactEnter Other"}));
    // Two enter events are in this list now, so the one about the mover is searched for by name.
    const PhysicsEvent* fromMover = Find(Recorder(other), "ContactEnter", "Mover");
    ASSERT_NE(fromMover, nullptr);
    EXPECT_TRUE(Near(fromMover->normal, Vec3::Forward(), 1e-2f)) << fromMover->normal;

    journal.clear();
    // The mover leaves both partners at once. The other box still touches the wall, and that pair
    // must not appear among the exits.
    Get<RigidBody>(mover)->MovePosition({-3.0f, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(SortedLines(), (std::vector<std::string>{"Mover ContactExit Other", "Mover ContactExit Wall",
                                                       "Other ContactExit Mover", "Wall ContactExit Mover"}));
}

TEST_F(PhysicsTest, StaticCollidersDoNotReportEachOther) {
    Spawn(StaticBox("A", {0, 0, 0}, {2, 2, 2}));
    // The two boxes overlap between x = 0 and 1, but neither has a rigid body. Making one of them
    // a trigger does not change that.
    Spawn(StaticBox("B", {1, 0, 0}, {2, 2, 2}, R"(, "isTrigger": true)"));
    StepPhysics(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, TheLayerMatrixKeepsIgnoredPairsApart) {
    // The test depends on this pair of layers being ignored from the start, so it stops here if
    // that is not so.
    ASSERT_TRUE(
        Physics::GetIgnoreLayerCollision(Layers::NameToLayer("Piece"), Layers::NameToLayer("Player")));
    Spawn(R"({"name": "Floor", "layer": "Player", "position": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "ContactRecorder"}]})");
    SceneObject* piece = Spawn(R"({"name": "Piece", "layer": "Piece", "position": [0, 1, 0],
        "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})");
    // The crate names no layer and is therefore on Default, which does collide with the floor. It
    // shows that the floor works and that only the piece's layer lets it through.
    SceneObject* crate = Spawn(R"({"name": "Crate", "position": [3, 1, 0],
        "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})");
    StepPhysics(100);
    EXPECT_LT(piece->transform.Position().y, -2.0f); // fell through the floor
    EXPECT_NEAR(crate->transform.Position().y, 0.5f, 0.05f);
    EXPECT_EQ(Recorder(piece)->events.size(), 0u);
    EXPECT_EQ(Recorder(crate)->Count("ContactEnter"), 1);

    // Changed at run time, the crate's pair with the floor ends and the next fall goes through.
    Physics::IgnoreLayerCollision(Layers::NameToLayer("Default"), Layers::NameToLayer("Player"));
    StepPhysics(1);
    EXPECT_EQ(Recorder(crate)->Count("ContactExit"), 1);
    // The crate has been at rest until now. It has to start moving again by itself once its
    // support is gone, or it would stay hanging at 0.5.
    StepPhysics(60);
    EXPECT_LT(crate->transform.Position().y, -1.0f);
}

TEST_F(PhysicsTest, MovingAnObjectToAnotherLayerTakesEffectAtTheNextStep) {
    Spawn(R"({"name": "Floor", "layer": "Player", "position": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]})");
    SceneObject* box = Spawn(FallingBox);
    StepPhysics(100);
    EXPECT_NEAR(box->transform.Position().y, 0.5f, 0.05f);
    // Piece and Player ignore each other, so the change of layer alone takes the floor away from
    // under the box.
    box->SetLayer(Layers::NameToLayer("Piece"));
    StepPhysics(60);
    EXPECT_LT(box->transform.Position().y, -1.0f);
}

TEST_F(PhysicsTest, ChildCollidersFormOneBodyAndReportToTheBodyToo) {
    Spawn(GroundJson);
    // The cart has a rigid body but no collider of its own; its shape is made up of the colliders
    // of its two children.
    SceneObject* cart = Spawn(R"({"name": "Cart", "position": [0, 3, 0],
        "components": [{"type": "RigidBody", "mass": 2}, {"type": "ContactRecorder"}],
        "children": [
          {"name": "Left", "position": [-1, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "ContactRecorder"}]},
          {"name": "Right", "position": [1, 0, 0], "components": [{"type": "SphereCollider"}, {"type": "ContactRecorder"}]}
        ]})");
    SceneObject* left = &cart->transform.Find("Left")->Owner();
    // Waits for two enters on the cart, as the children may land in different steps.
    EXPECT_TRUE(StepPhysicsUntil([&] { return Recorder(cart)->Count("ContactEnter") >= 2; }, 150));
    StepPhysics(100);
    // Both children rest on the ground and stay where they were on the cart.
    EXPECT_NEAR(cart->transform.Position().y, 0.5f, 0.05f);
    // The left child keeps its offset of -1 from the cart, so neither the landing nor the rest
    // shifted it.
    EXPECT_NEAR(left->transform.Position().x, -1.0f, 0.05f);
    EXPECT_EQ(left->GetComponent<Collider>()->AttachedRigidBody(), Get<RigidBody>(cart));
    // A child hears only of its own contact, while the body hears of those of both children.
    EXPECT_EQ(Recorder(left)->Count("ContactEnter"), 1);
    EXPECT_EQ(Recorder(cart)->Count("ContactEnter"), 2); // once for each child
    EXPECT_EQ(Get<RigidBody>(cart)->AttachedColliders().size(), 2u);
}

TEST_F(PhysicsTest, ScaleAppliesToColliders) {
    SceneObject* big = Spawn(R"({"name": "Big", "position": [0, 0, 0], "scale": [2, 2, 2],
        "components": [{"type": "SphereCollider", "radius": 0.5}]})");
    RaycastHit hit;
    // Radius 0.5 at scale 2 is 1, so a ray from x = -5 hits at x = -1, a distance of 4.
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, Vec3::Right(), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    // At scale 4 the radius is 2 and the distance 3. No step runs in between, so the ray cast
    // itself has to see the new scale.
    big->transform.SetLocalScale({4, 4, 4});
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, Vec3::Right(), hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

} // namespace

namespace {

TEST_F(PhysicsTest, ATriggerOnAMovingBodyFollowsItAndReportsToTheBodyToo) {
    Spawn(StaticBox("Crate", {4, 0, 0}, {1, 1, 1}));
    SceneObject* enemy = Spawn(R"({"name": "Enemy", "position": [0, 0, 0],
        "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "CapsuleCollider"}, {"type": "ContactRecorder"}],
        "children": [{"name": "Area", "position": [1, 0, 0],
                      "components": [{"type": "SphereCollider", "radius": 1, "isTrigger": true}, {"type": "ContactRecorder"}]}]})");
    SceneObject* area = &enemy->transform.Find("Area")->Owner();
    StepPhysics(2);
    // The area reaches from x = 0 to 2 and so covers part of the enemy's capsule, yet nothing is
    // reported. The crate starts at x = 3.5, still out of reach.
    EXPECT_TRUE(journal.empty()); // its own trigger does not sense the body it belongs to
    EXPECT_EQ(area->GetComponent<Collider>()->AttachedRigidBody(), Get<RigidBody>(enemy));

    // The child trigger moves along to x = 3 and now reaches x = 4, into the crate.
    Get<RigidBody>(enemy)->MovePosition({2, 0, 0});
    StepPhysics(1);
    // The crate hears once, from the area that holds the trigger. The enemy's line is the child's
    // event passed on to the body.
    EXPECT_EQ(SortedLines(), (std::vector<std::string>{"Area TriggerEnter Crate", "Crate TriggerEnter Area",
                                                       "Enemy TriggerEnter Crate"}));
}

TEST_F(PhysicsTest, DestroyingABodyEndsItsContacts) {
    SceneObject* ground = Spawn(GroundJson);
    SceneObject* box = Spawn(FallingBox);
    ASSERT_TRUE(StepPhysicsUntil([&] { return Recorder(ground)->Count("ContactEnter") == 1; }, 150));
    world().Destroy(box);
    StepFrames(1, 0.001f);
    EXPECT_EQ(Recorder(ground)->Count("ContactExit"), 1);
    // The exit can still name the box although it is being destroyed.
    EXPECT_EQ(Recorder(ground)->events.back().other, "Box");
    StepPhysics(3);
    EXPECT_EQ(Recorder(ground)->events.size(), 2u);
}

TEST_F(PhysicsTest, CallsOfOneStepComeInTheOrderTheCollidersWereMadeWhateverSlotsTheyGot) {
    // Objects made and freed first hand their table slots back last-in first-out, so the zones made
    // after them get slots in falling order; the calls must not follow the slots.
    for (bool reuseSlots : {false, true}) {
        // Tells in a failure message which of the two rounds it came from.
        SCOPED_TRACE(reuseSlots);
        if (reuseSlots) {
            std::vector<SceneObject*> scratch;
            for (int i = 0; i < 12; ++i)
                scratch.push_back(world().CreateObject("Scratch"));
            for (SceneObject* o : scratch)
                world().DestroyNow(o);
        }
        std::vector<SceneObject*> made;
        for (const char* name : {"ZoneA", "ZoneB", "ZoneC"})
            made.push_back(Spawn(StaticBox(name, {0, 0, 0}, {2, 2, 2}, R"(, "isTrigger": true)")));
        // Without gravity the ball stays where all three zones overlap, so a single step yields
        // three enters.
        made.push_back(Spawn(R"({"name": "Ball", "position": [0, 0, 0], "components": [{"type": "RigidBody",
            "useGravity": false}, {"type": "SphereCollider", "radius": 0.25}, {"type": "ContactRecorder"}]})"));
        StepPhysics(1);
        std::vector<std::string> ball;
        // The lines are taken as they came and not sorted, because their order is what is checked.
        for (const PhysicsEvent& e : Recorder(made.back())->events)
            ball.push_back(e.Line());
        EXPECT_EQ(ball, (std::vector<std::string>{"Ball TriggerEnter ZoneA", "Ball TriggerEnter ZoneB",
                                                  "Ball TriggerEnter ZoneC"}));
        // Clears the scene, and the step after it runs before the next round, so that the second
        // round does not meet the first one's objects.
        for (SceneObject* o : made)
            world().DestroyNow(o);
        StepPhysics(1);
    }
}

} // namespace
