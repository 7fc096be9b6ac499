/*
 * Checks a solver that turns a chain of bones until an axis of the last transform points at a
 * target. The fixture instantiates a small arm from JSON, and the tests set weight, target or
 * enabled state, step frames and measure angles on the hand. The hand itself is not in the bone
 * list, so it turns only through the shoulder and elbow above it. The solver must begin each solve
 * from the rest pose, which several tests rely on.
 */
#include "support/TestWorld.h"

#include "engine/animation/AimSolver.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// A two-bone arm along +x from the origin: shoulder, elbow 1 unit out, hand 1 unit further; the
// hand aims its +x axis. The target starts straight above the shoulder.
class AimSolverTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // No object here has a rotation, so at rest the hand's aimed axis is world +x. The $ref
        // paths are relative to the arm's root, as are the Find calls below.
        _tpl = std::make_shared<Template>("arm", Json::parse(R"({
            "name": "Arm",
            "components": [{"type": "AimSolver", "aimTransform": {"$ref": "Shoulder/Elbow/Hand"},
                            "axis": [1, 0, 0], "target": {"$ref": "Target"},
                            "bones": [{"$ref": "Shoulder"}, {"$ref": "Shoulder/Elbow"}]}],
            "children": [
                {"name": "Shoulder", "children": [
                    {"name": "Elbow", "position": [1, 0, 0], "children": [
                        {"name": "Hand", "position": [1, 0, 0]}]}]},
                {"name": "Target", "position": [0, 4, 0]}]})"));
        arm = world().Instantiate(*_tpl);
        solver = arm->GetComponent<AimSolver>();
        hand = arm->transform.Find("Shoulder/Elbow/Hand");
        target = arm->transform.Find("Target");
    }

    // Angle in degrees between the hand's aimed axis and the line from the hand to the target.
    float AimError() const {
        // Turning the bones also moves the hand, so the line to the target is taken from where the
        // hand is now, not from its rest position.
        const Vec3 pointing = hand->TransformDirection(Vec3::Right());
        return Vec3::Angle(pointing, target->Position() - hand->Position());
    }
    // This angle has no sign: an aim up and an aim down by the same amount give the same value.
    float AngleFromRest() const {
        return Vec3::Angle(hand->TransformDirection(Vec3::Right()), Vec3::Right());
    }

    std::shared_ptr<Template> _tpl;
    SceneObject* arm = nullptr;
    AimSolver* solver = nullptr;
    Transform* hand = nullptr;
    Transform* target = nullptr;
};

TEST_F(AimSolverTest, FullWeightPointsTheAxisAtTheTarget) {
    solver->SetWeight(1.0f);
    StepFrames(1);
    EXPECT_LT(AimError(), 1.0f);
}

TEST_F(AimSolverTest, WeightBlendsBetweenRestAndAim) {
    struct Case {
        float weight;
        float minFromRest, maxFromRest;
    };
    // The full aim turns the hand's axis about 75 degrees up; half the weight about half of that.
    for (const Case& c : {Case{0.0f, 0.0f, 0.01f}, Case{0.5f, 25.0f, 50.0f}, Case{1.0f, 65.0f, 90.0f}}) {
        // The solver is not reset between cases. Each band holds only if the new weight is applied
        // to the rest pose and not on top of the previous case's result.
        solver->SetWeight(c.weight);
        StepFrames(3);
        EXPECT_GE(AngleFromRest(), c.minFromRest) << "weight " << c.weight;
        EXPECT_LE(AngleFromRest(), c.maxFromRest) << "weight " << c.weight;
    }
}

TEST_F(AimSolverTest, RepeatedSolvesDoNotDrift) {
    solver->SetWeight(0.5f);
    StepFrames(1);
    const float first = AngleFromRest();
    // If a solve started from the last frame's result, half weight would close part of the
    // remaining gap every frame and the angle would creep towards the full aim. Thirty more frames
    // would make that visible.
    StepFrames(30);
    EXPECT_NEAR(AngleFromRest(), first, 0.01f);
}

TEST_F(AimSolverTest, FollowsAMovingTarget) {
    solver->SetWeight(1.0f);
    StepFrames(1);
    target->SetPosition({0, -4, 0});
    StepFrames(1);
    EXPECT_LT(AimError(), 1.0f);
    // The hand's own position drops below the shoulder, which shows that the bones above it swung
    // down.
    EXPECT_LT(hand->Position().y, 0.0f);
}

TEST_F(AimSolverTest, NoTargetOrDisabledLeavesTheRestPose) {
    solver->SetWeight(1.0f);
    StepFrames(1);
    // Without a target the next frame must put the bones back, not freeze them in the last aim.
    solver->SetTarget(nullptr);
    StepFrames(1);
    EXPECT_LT(AngleFromRest(), 0.01f);

    solver->SetTarget(&target->Owner());
    StepFrames(1);
    solver->SetEnabled(false);
    // Checked before any frame runs: disabling restores the rest pose by itself, and the frames
    // after it must leave that pose alone.
    EXPECT_LT(AngleFromRest(), 0.01f);
    StepFrames(2);
    EXPECT_LT(AngleFromRest(), 0.01f);
}

TEST_F(AimSolverTest, UpdateSolverAimsAtOnceEvenWhenDisabled) {
    solver->SetEnabled(false);
    solver->SetWeight(1.0f);
    // No frame is stepped here, so the aim can come only from this direct call.
    solver->UpdateSolver();
    EXPECT_LT(AimError(), 1.0f);
}

} // namespace
