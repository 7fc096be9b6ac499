/*
 * Checks that GraySkin, placed on the parent, puts its gray material on the skinned renderer of a
 * child and raises "_GrayScaleAmount" from 0 to 1 over one second of scaled time. The test keeps
 * its own pointer to the material and reads the fade from there.
 */
#include "support/TestWorld.h"

#include "core/actors/GraySkin.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

class GraySkinTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SceneObject* enemy = world().CreateObject("Enemy");
        SceneObject* body = world().CreateObject("Body", &enemy->transform);
        renderer = body->AddComponent<SkinnedMeshRenderer>();
        gray = std::make_shared<Material>();
        gray->SetFloat("_GrayScaleAmount", 0.0f);
        skin = enemy->AddComponent<GraySkin>();
        skin->grayMaterial = gray;
    }

    SkinnedMeshRenderer* renderer = nullptr;
    std::shared_ptr<Material> gray;
    GraySkin* skin = nullptr;
};

TEST_F(GraySkinTest, DressesTheBodyAndFadesTheGrayInOverItsDuration) {
    skin->SetGrayMaterial();
    EXPECT_EQ(renderer->SharedMaterial(), gray);

    // 60 frames a second hold about three physics steps each of 0.02 s.
    StepSeconds(0.5f);
    // A physics step of 0.02 s adds 0.02 to a one-second fade, so the tolerance of 0.03 allows for
    // being one step off.
    EXPECT_NEAR(gray->GetFloat("_GrayScaleAmount"), 0.5f, 0.03f);
    StepSeconds(0.55f);
    // By now 1.05 s have passed. The value must be exactly 1, so the fade stops at its end and
    // does not run over.
    EXPECT_FLOAT_EQ(gray->GetFloat("_GrayScaleAmount"), 1.0f);
}

TEST_F(GraySkinTest, SlowMotionStretchesTheFade) {
    Time::SetTimeScale(0.1f);
    skin->SetGrayMaterial();
    StepSeconds(1.0f);
    // One second at a time scale of 0.1 is 0.1 s of game time, a tenth of the fade.
    EXPECT_NEAR(gray->GetFloat("_GrayScaleAmount"), 0.1f, 0.03f);
}

TEST_F(GraySkinTest, WithoutAMaterialNothingChangesAndTheCallIsLogged) {
    skin->grayMaterial = nullptr;
    skin->SetGrayMaterial();
    EXPECT_EQ(renderer->SharedMaterial(), nullptr);
    EXPECT_TRUE(log.Contains("no gray material", LogLevel::Warning));
}

} // namespace
