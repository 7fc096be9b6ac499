// A transform marks itself and what is below it as moved only when a setter changes a value, so
// what follows moves (physics, billboards, layout) skips objects given the pose they already hold.

#include "support/TestWorld.h"

#include "engine/core/Transform.h"

#include <functional>

using namespace engine;

namespace {

struct SetterCase {
    const char* name;
    std::function<void(Transform&)> set; // on a parent at (1, 2, 3), turned 30 degrees about y
    bool moves;
    friend void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }
};

class TransformSetters : public TestWorld, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(TransformSetters, MarkTheSubtreeMovedOnlyWhenAValueChanges) {
    SceneObject* parent = world().CreateObject("Parent");
    SceneObject* child = world().CreateObject("Child", &parent->transform);
    parent->transform.SetLocalPosition({1, 2, 3});
    parent->transform.SetLocalRotation(Quat::Euler(0, 30, 0));
    child->transform.SetLocalPosition({0, 0, 1});
    const Vec3 childBefore = child->transform.Position();
    const uint32_t parentCount = parent->transform.ChangeCount();
    const uint32_t childCount = child->transform.ChangeCount();

    GetParam().set(parent->transform);

    EXPECT_EQ(parent->transform.ChangeCount() != parentCount, GetParam().moves);
    EXPECT_EQ(child->transform.ChangeCount() != childCount, GetParam().moves);
    if (!GetParam().moves) {
        EXPECT_EQ(child->transform.Position(), childBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Setters, TransformSetters,
    ::testing::Values(SetterCase{"SameLocalPosition",
                                 [](Transform& t) {
                                     t.SetLocalPosition({1, 2, 3});
                                 },
                                 false},
                      SetterCase{"OtherLocalPosition",
                                 [](Transform& t) {
                                     t.SetLocalPosition({1, 2, 3.5f});
                                 },
                                 true},
                      SetterCase{"SameWorldPosition",
                                 [](Transform& t) {
                                     t.SetPosition({1, 2, 3});
                                 },
                                 false},
                      SetterCase{"SameLocalRotation",
                                 [](Transform& t) { t.SetLocalRotation(Quat::Euler(0, 30, 0)); }, false},
                      SetterCase{"SameRotationUnnormalised",
                                 [](Transform& t) {
                                     Quat q = Quat::Euler(0, 30, 0);
                                     t.SetRotation(Quat(q.x * 2, q.y * 2, q.z * 2, q.w * 2));
                                 },
                                 false},
                      SetterCase{"SlightlyOtherRotation",
                                 [](Transform& t) { t.SetLocalRotation(Quat::Euler(0, 30.01f, 0)); }, true},
                      SetterCase{"SameScale",
                                 [](Transform& t) {
                                     t.SetLocalScale({1, 1, 1});
                                 },
                                 false},
                      SetterCase{"MirroredScale",
                                 [](Transform& t) {
                                     t.SetLocalScale({-1, 1, 1});
                                 },
                                 true}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

// Moves mark what is below them only as far as anything was read since the last move, so a count
// that was read must show every later move at or above its transform, and only those; the pose
// follows every move.
TEST_F(TestWorld, AReadChangeCountShowsEveryLaterMoveAboveItAndNoOther) {
    SceneObject* root = world().CreateObject("Root");
    SceneObject* mid = world().CreateObject("Mid", &root->transform);
    SceneObject* leaf = world().CreateObject("Leaf", &mid->transform);
    Transform* chain[] = {&root->transform, &mid->transform, &leaf->transform};
    struct Round {
        int moved; // -1: none
        int read;  // -1: none
    };
    // Read before anything computed the pose; moves with nothing read between them; a read above
    // the leaf, then moves; moves below a read transform.
    const Round rounds[] = {{-1, 2}, {0, 2}, {0, -1}, {0, -1}, {0, 2}, {1, 0},  {0, 1}, {0, -1},
                            {2, 1},  {1, 2}, {2, 2},  {0, 0},  {0, 2}, {1, -1}, {0, 1}, {2, 2}};
    uint32_t seen[3] = {};
    bool everRead[3] = {};
    bool movedSince[3] = {};
    float x[3] = {};
    for (const Round& r : rounds) {
        if (r.moved >= 0) {
            x[r.moved] += 1.0f;
            chain[r.moved]->SetLocalPosition({x[r.moved], 0, 0});
            for (int i = r.moved; i < 3; ++i)
                movedSince[i] = true;
        }
        if (r.read < 0) continue;
        const uint32_t count = chain[r.read]->ChangeCount();
        if (everRead[r.read]) {
            EXPECT_EQ(count != seen[r.read], movedSince[r.read])
                << "moved " << r.moved << ", read " << r.read << " at x " << x[0] << x[1] << x[2];
        }
        seen[r.read] = count;
        everRead[r.read] = true;
        movedSince[r.read] = false;
    }
    EXPECT_EQ(leaf->transform.Position(), Vec3(15, 0, 0)) << "root 9, mid 3, leaf 3 along x";
    EXPECT_EQ(mid->transform.Position(), Vec3(12, 0, 0));
}

} // namespace
