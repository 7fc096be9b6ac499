/*
 * Exercises the physics queries (rays, sphere and box casts, overlaps) against a small row of
 * boxes along +x. SetUp spawns the row afresh for each test, and the tests ask Physics directly
 * without stepping the world, so the answers must reflect the scene as it stands at the call.
 * Expected distances follow from the box faces, which lie half a unit either side of each centre.
 * Layer masks and the trigger setting decide which boxes a query may report.
 */
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Boxes of size 1 along +x: a trigger at 1, a wall at 2, an enemy at 4 and a body at 6.
class Queries : public PhysicsTest {
protected:
    // The boxes cover x from 0.5 to 1.5 (Zone), 1.5 to 2.5 (Wall), 3.5 to 4.5 (Enemy) and 5.5 to
    // 6.5 (Crate). Moving one changes the expected numbers throughout this fixture.
    void SetUp() override {
        PhysicsTest::SetUp();
        // The extra text is spliced in right after the size, inside the BoxCollider object, so it
        // has to begin with a comma.
        zone = Spawn(StaticBox("Zone", {1, 0, 0}, {1, 1, 1}, R"(, "isTrigger": true)"));
        wall = Spawn(StaticBox("Wall", {2, 0, 0}, {1, 1, 1}));
        enemy = Spawn(R"({"name": "Enemy", "layer": "Enemy", "position": [4, 0, 0],
            "components": [{"type": "BoxCollider"}]})");
        // Gravity is off so that the crate would keep its place even if a test stepped the world.
        crate = Spawn(R"({"name": "Crate", "position": [6, 0, 0],
            "components": [{"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider"}]})");
    }
    static uint32_t Mask(std::initializer_list<std::string_view> names) { return Layers::GetMask(names); }
    SceneObject *zone = nullptr, *wall = nullptr, *enemy = nullptr, *crate = nullptr;
};

TEST_F(Queries, RaycastHitsTheNearestColliderAndSeesTriggers) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Zone");
    // The ray starts at 0 and meets the zone's near face at 1 - 0.5 = 0.5; the normal points back
    // towards the ray.
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidBody, nullptr);
    EXPECT_EQ(hit.transform, &zone->transform);

    // With triggers ignored the zone is passed, and the wall's near face is at 2 - 0.5 = 1.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->Owner().Name(), "Wall");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

    // The global setting decides for queries that defer to it.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Wall");
    // An explicit Collide wins over the global setting, which is still false here.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->Owner().Name(), "Zone");
}

TEST_F(Queries, RaycastRespectsTheMaskAndTheDistance) {
    RaycastHit hit;
    // The direction has length 2, yet the distance is 4 - 0.5 = 3.5: distances are in world units,
    // not in multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, 100.0f, Mask({"Enemy"})));
    EXPECT_EQ(hit.collider->Owner().Name(), "Enemy");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // Everything but the enemy's layer: from beyond the wall the ray passes the enemy.
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {1, 0, 0}, hit, 100.0f, ~Mask({"Enemy"})));
    EXPECT_EQ(hit.collider->Owner().Name(), "Crate");
    EXPECT_EQ(hit.rigidBody, Get<RigidBody>(crate));
    // A reach of 0.4 ends before the zone's face at 0.5. The next two calls miss because nothing
    // lies along -x and because a zero mask selects no layer.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 0.4f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, 0u));
}

TEST_F(Queries, AZeroDirectionHitsNothing) {
    RaycastHit hit;
    // The ray starts at the wall's centre, so even a start inside a collider gives no hit without
    // a direction.
    EXPECT_FALSE(Physics::Raycast({2, 0, 0}, Vec3::Zero(), hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, Vec3::Zero()).empty());
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.3f, Vec3::Zero(), hit));
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, {0.3f, 0.3f, 0.3f}, Vec3::Zero(), hit));
}

TEST_F(Queries, RaycastAllReturnsEveryHitNearestFirst) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider->Owner().Name(), "Zone");
    EXPECT_EQ(hits[1].collider->Owner().Name(), "Wall");
    EXPECT_EQ(hits[2].collider->Owner().Name(), "Enemy");
    EXPECT_EQ(hits[3].collider->Owner().Name(), "Crate");
    // The crate's near face is at 6 - 0.5 = 5.5. Ignoring triggers below drops just the zone,
    // leaving three hits.
    EXPECT_NEAR(hits[3].distance, 5.5f, 1e-3f);
    EXPECT_EQ(
        Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)
            .size(),
        3u);
}

TEST_F(Queries, QueriesSeeCollidersAddedAndMovedThisFrame) {
    // No step runs between the spawn and the ray, so the query itself must take in the new
    // collider. Its underside is at 3 - 0.5 = 2.5.
    Spawn(StaticBox("Late", {0, 3, 0}, {1, 1, 1}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Up(), hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Late");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // The wall now hangs below Late with its underside at 2 - 0.5 = 1.5, so it becomes the nearer
    // hit.
    wall->transform.SetPosition({0, 2, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Up(), hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Wall");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

    // Disabling takes effect at once as well: the ray passes the wall and finds Late behind it.
    wall->GetComponent<Collider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::Up(), hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Late");
}

TEST_F(Queries, OverlapSphereFindsTouchingCollidersNearestFirstWithALimit) {
    // Order goes by the gap from the sphere's centre at 2.9 to each box: Wall 2.9 - 2.5 = 0.4,
    // Enemy 3.5 - 2.9 = 0.6, Zone 2.9 - 1.5 = 1.4.
    auto all = Physics::OverlapSphere({2.9f, 0, 0}, 2.0f);
    std::vector<std::string> names;
    for (Collider* c : all)
        names.push_back(c->Owner().Name());
    // The zone's nearest face is at 1.5, inside the radius; the crate's at 5.5 is not.
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Enemy", "Zone"}));

    Collider* results[2] = {nullptr, nullptr};
    // Three colliders overlap but the array holds two, so the nearest two are kept and the return
    // value is the number written. A capacity of 0 gives 0.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2.9f, 0, 0}, 2.0f, results, 2), 2);
    EXPECT_EQ(results[0]->Owner().Name(), "Wall");
    EXPECT_EQ(results[1]->Owner().Name(), "Enemy");
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2.9f, 0, 0}, 2.0f, results, 0), 0);

    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2.9f, 0, 0}, 2.0f, results, 2, Mask({"Enemy"})), 1);
    EXPECT_EQ(results[0]->Owner().Name(), "Enemy");
    EXPECT_EQ(Physics::OverlapSphere({2.9f, 0, 0}, 2.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)
                  .size(),
              2u);
    // The crate's top is at 0.5. A sphere centred at 0.9 reaches down to 0.4 and touches it; one
    // centred at 2.0 reaches just 1.5.
    EXPECT_TRUE(Physics::CheckSphere({6, 0.9f, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({6, 2.0f, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({6, 0, 0}, 0.5f, Mask({"Enemy"})));
}

TEST_F(Queries, OverlapBoxFollowsItsOrientation) {
    // A long thin box between the wall and the enemy touches neither until it is turned along x.
    Vec3 half{0.1f, 0.1f, 1.2f};
    // Unturned, the box covers x from 2.9 to 3.1, inside the gap from 2.5 to 3.5.
    EXPECT_TRUE(Physics::OverlapBox({3, 0, 0}, half).empty());
    // A quarter turn about y lays the 1.2 half length along x, covering 1.8 to 4.2: that reaches
    // Wall and Enemy but not Zone, which ends at 1.5.
    auto turned = Physics::OverlapBox({3, 0, 0}, half, Quat::Euler(0, 90, 0));
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_TRUE(Physics::CheckBox({3, 0, 0}, half, Quat::Euler(0, 90, 0), Mask({"Enemy"})));
    Collider* one[1] = {nullptr};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({3, 0, 0}, half, one, 1, Quat::Euler(0, 90, 0)), 1);
}

TEST_F(Queries, BoxCastStopsAtTheFirstColliderAlongItsPath) {
    RaycastHit hit;
    // From between the wall and the enemy, towards the enemy: faces 0.5 apart.
    ASSERT_TRUE(
        Physics::BoxCast({2.8f, 0, 0}, {0.2f, 0.2f, 0.2f}, Vec3::Right(), hit, Quat::Identity(), 10.0f));
    EXPECT_EQ(hit.collider->Owner().Name(), "Enemy");
    // The leading face starts at 2.8 + 0.2 = 3.0 and the enemy's face is at 3.5.
    EXPECT_NEAR(hit.distance, 0.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-2f);
    // Turned 45 degrees the box reaches further along x, so it hits sooner.
    ASSERT_TRUE(
        Physics::BoxCast({2.8f, 0, 0}, {0.2f, 0.2f, 0.2f}, Vec3::Right(), hit, Quat::Euler(0, 0, 45), 10.0f));
    // The centre is 0.7 from the enemy's face and the turned box reaches 0.2 * sqrt(2), about
    // 0.283, ahead of it, leaving about 0.417.
    EXPECT_NEAR(hit.distance, 0.7f - 0.2f * std::sqrt(2.0f), 0.02f);
    // At height 2 the box's underside is at 1.8, well over the row's tops at 0.5. The next cast
    // stops after 0.3, short of the 0.5 gap.
    EXPECT_FALSE(
        Physics::BoxCast({2.8f, 2.0f, 0}, {0.2f, 0.2f, 0.2f}, Vec3::Right(), Quat::Identity(), 10.0f));
    EXPECT_FALSE(Physics::BoxCast({2.8f, 0, 0}, {0.2f, 0.2f, 0.2f}, Vec3::Right(), Quat::Identity(), 0.3f));
    // Masked out, the enemy is passed and the crate is next.
    ASSERT_TRUE(Physics::BoxCast({2.8f, 0, 0}, {0.2f, 0.2f, 0.2f}, Vec3::Right(), hit, Quat::Identity(),
                                 10.0f, ~Mask({"Enemy"})));
    EXPECT_EQ(hit.collider->Owner().Name(), "Crate");
}

TEST_F(Queries, SphereCastReportsWhereTheSphereFirstTouches) {
    RaycastHit hit;
    // The centre travels 0.1 above the enemy's top edge, so the 0.2 sphere touches it when
    // sqrt(0.04 - 0.01), about 0.173, short of x = 3.5. That is a distance of about 0.527.
    ASSERT_TRUE(Physics::SphereCast({2.8f, 0.6f, 0}, 0.2f, Vec3::Right(), hit, 10.0f));
    EXPECT_EQ(hit.collider->Owner().Name(), "Enemy");
    // The sphere's edge grazes the enemy's top corner region: it touches a bit later than a box would.
    EXPECT_GT(hit.distance, 0.5f);
    EXPECT_LT(hit.distance, 1.0f);
    ASSERT_TRUE(Physics::SphereCast({2.8f, 0, 0}, 0.2f, Vec3::Right(), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 0.5f, 0.02f);
    EXPECT_NEAR(hit.point.x, 3.5f, 0.02f);
}

TEST_F(Queries, MeshCollidersAreHitOnTheirTriangles) {
    Spawn(R"({"name": "Ramp", "position": [0, -3, 0],
        "components": [{"type": "MeshCollider", "vertices": [[-1, 0, -1], [1, 0, -1], [1, 0, 1], [-1, 0, 1]],
                        "triangles": [0, 2, 1, 0, 3, 2]}]})");
    Spawn(R"({"name": "Floor", "position": [0, -6, 0], "scale": [0.5, 1, 0.5],
        "components": [{"type": "MeshCollider", "primitive": "Plane"}]})");
    RaycastHit hit;
    // At x = z the ray goes down the diagonal shared by the ramp's two triangles, so it also
    // proves that there is no gap between them.
    ASSERT_TRUE(Physics::Raycast({0.5f, 0, 0.5f}, Vec3::Down(), hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Ramp");
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-3f);
    // Beside the ramp, the scaled plane is 5 x 5.
    ASSERT_TRUE(Physics::Raycast({2.0f, 0, 0}, Vec3::Down(), hit));
    // The ramp ends at x = 1. The floor reaches x = 2.5, so the ray at 2 hits it and the one at 3
    // misses.
    EXPECT_EQ(hit.collider->Owner().Name(), "Floor");
    EXPECT_FALSE(Physics::Raycast({3.0f, 0, 0}, Vec3::Down()));
}

TEST_F(Queries, RoundPrimitiveMeshesTakeTheirRenderSizes) {
    Spawn(R"({"name": "Pillar", "position": [0, 0, 10], "scale": [2, 1, 2],
        "components": [{"type": "MeshCollider", "primitive": "Cylinder"}]})");
    Spawn(
        R"({"name": "Unknown", "position": [0, 0, 20], "components": [{"type": "MeshCollider", "primitive": "Torus"}]})");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 10}, Vec3::Down(), hit));
    // The cylinder mesh is 2 high with radius 0.5. Its top is therefore at 1, and 5 - 1 = 4;
    // scaled by 2 its radius is 1, so the sideways ray also travels 5 - 1 = 4.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    ASSERT_TRUE(Physics::Raycast({-5, 0, 10}, Vec3::Right(), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 2e-2f);
    // The bad primitive is logged, yet the object is still made, since Spawn expects a non-null
    // result.
    EXPECT_TRUE(log.Contains("unknown primitive 'Torus'", LogLevel::Error));
}

} // namespace
