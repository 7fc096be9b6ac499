#pragma once
// A test world with its tween system and one scene object to animate. Frames are a quarter
// second unless a test says otherwise, so expected values are exact in binary.

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

class TweenFixture : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tweens = &engine::TweenSystem::Of(world());
        box = world().CreateObject("Box");
    }

    void Frame(float dt = 0.25f) { StepFrames(1, dt); }
    void Frames(int n, float dt = 0.25f) { StepFrames(n, dt); }
    float X() const { return box->transform.Position().x; }

    engine::TweenSystem* tweens = nullptr;
    engine::SceneObject* box = nullptr;
    std::vector<std::string> calls;
};
