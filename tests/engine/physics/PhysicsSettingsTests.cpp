/*
 * Checks what the physics settings asset gives to Layers and Physics: layer numbers, gravity and
 * ignored layer pairs. The first test reads the values that hold after the ordinary fixture setup.
 * The others go through WithSettings, which builds a second World on a private assets root and
 * runs the checks while that world is alive. Problems in the asset are observed through the
 * fixture's log.
 */
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

TEST_F(PhysicsTest, TheSettingsAssetNamesTheLayersAndTheGravity) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    // An unknown name gives -1, so the lower bound also proves that the name is defined at all.
    for (const char* name : {"Piece", "Enemy", "Player", "Ground", "Ragdoll"})
        EXPECT_GE(Layers::NameToLayer(name), 8) << name;
    EXPECT_EQ(Physics::Gravity(), Vec3(0, -9.81f, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
    EXPECT_TRUE(
        Physics::GetIgnoreLayerCollision(Layers::NameToLayer("Ragdoll"), Layers::NameToLayer("Player")));
    EXPECT_FALSE(log.Contains("Physics", LogLevel::Warning));
}

// Passing null for the JSON writes no settings file, which is how the missing-asset case is made.
class PhysicsSettingsFiles : public PhysicsTest {
protected:
    // Makes a second world on an assets folder of the test's own.
    void WithSettings(const std::string* json, const std::function<void()>& check) {
        std::string root = dataDir + "/assets";
        std::filesystem::create_directories(root);
        if (json) WriteDataFile("assets/Settings/Physics.json", *json);
        // The root must change before the World is constructed, and the inner scope destroys that
        // World before the build root is put back.
        Resources::SetRoot(root);
        {
            World other(std::make_shared<ManualClock>());
            check();
        }
        Resources::SetRoot(Resources::BuildRoot());
    }
};

TEST_F(PhysicsSettingsFiles, UnknownLayersAndBadNamesAreReportedWithTheFile) {
    std::string json = R"({"gravity": [0, -5, 0],
        "layers": ["Default", "", "", "", "", "", "", "", "Piece", "Piece"],
        "ignoredPairs": [["Piece", "Nowhere"], ["Piece"]]})";
    WithSettings(&json, [&] {
        EXPECT_TRUE(log.Contains("assets/Settings/Physics.json", LogLevel::Error));
        EXPECT_TRUE(log.Contains("'Nowhere'", LogLevel::Error));
        EXPECT_TRUE(log.Contains("two layers", LogLevel::Error));
        EXPECT_TRUE(log.Contains("both named 'Piece'", LogLevel::Error));
        // Piece stands at indices 8 and 9 of the list, and the lookup keeps the first. Neither
        // malformed pair leaves layer 8 ignoring itself.
        EXPECT_EQ(Layers::NameToLayer("Piece"), 8);
        EXPECT_EQ(Physics::Gravity(), Vec3(0, -5, 0));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    });
}

TEST_F(PhysicsSettingsFiles, AMissingAssetFallsBackToTheBuiltInLayers) {
    WithSettings(nullptr, [&] {
        EXPECT_TRUE(log.Contains("Settings/Physics.json is missing", LogLevel::Warning));
        EXPECT_EQ(Layers::NameToLayer("Water"), 4);
        EXPECT_EQ(Layers::NameToLayer("Piece"), -1);
        EXPECT_EQ(Physics::Gravity(), Vec3(0, -9.81f, 0));
    });
}

} // namespace
