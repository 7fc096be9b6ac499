/*
 * Builds the listed object, weapon and effect templates in one shared world and checks how each is
 * put together. For every entry it loads the template, creates an instance, finds the part that
 * should carry the tag and component, and gathers the colours of its meshes. The instances stay in
 * the world, so the frames stepped at the end update them together, and the log is then searched
 * for warnings.
 */
#include "support/TestWorld.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

#include <set>
#include <string>

using namespace engine;

namespace {

class ObjectTemplatesTest : public TestWorld {};

TEST_F(ObjectTemplatesTest, EveryObjectAndWeaponTemplateBuildsCleanlyWithItsTagAndDistinctColours) {
    struct Case {
        const char* path;
        const char* tag;  // of the object that carries it
        const char* part; // path inside the template of that object ("." for the root)
        const char* component;
    };
    // A new template needs a row here to be covered. The part differs from the root where a child
    // carries the tag, as with the weight of the dumbbell.
    const Case cases[] = {
        {"Objects/WoodenBox", "Box", ".", "WoodenBox"},
        {"Objects/WoodenCrate", "Untagged", ".", "WoodenCrate"},
        {"Objects/GroundBox", "GroundBox", ".", "GroundBox"},
        {"Objects/IronBar", "Heavy", ".", "IronBar"},
        {"Objects/WoodBridge", "WoodBridge", ".", "WoodBridge"},
        {"Objects/Spike", "Untagged", ".", "Spike"},
        {"Objects/Laser", "Untagged", ".", "Laser"},
        {"Objects/LaserCouple", "Untagged", ".", "LaserCouple"},
        {"Objects/KillObject", "Untagged", ".", "KillObject"},
        {"Objects/Switch", "Switch", ".", "Switch"},
        {"Objects/Door", "Door", "Right", "DoorListener"},
        {"Objects/MovingPlatform", "Movement", "Platform", "MovingObject"},
        {"Objects/RotateLoopWithPause", "Heavy", ".", "RotateLoopWithPause"},
        {"Objects/Dumbbell", "Dumbbell", "Weight", "RigidBody"},
        {"Objects/Blood", "Untagged", ".", "Blood"},
        {"Objects/Pizza", "Untagged", ".", "Pizza"},
        {"Weapons/Axe", "Axe", ".", "Axe"},
        {"Weapons/AxeSpecial", "Axe", ".", "AxeSpecial"},
        {"Weapons/Bomb", "Untagged", ".", "Bomb"},
        {"Weapons/BombTutorial", "Untagged", ".", "Bomb"},
        {"Weapons/BombSpecial", "Untagged", ".", "BombSpecial"},
        {"Effects/Coin", "Untagged", ".", "Money"},
    };
    // Holds one colour text per template seen so far, across the whole loop.
    std::set<std::string> colours;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto tpl = LoadTemplate(c.path);
        ASSERT_TRUE(tpl);
        SceneObject* root = world().Instantiate(*tpl);
        ASSERT_NE(root, nullptr);
        SceneObject* part = std::string(c.part) == "." ? root : &root->transform.Find(c.part)->Owner();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->Tag(), c.tag);
        EXPECT_NE(part->GetComponent(c.component), nullptr);
        std::string own;
        for (MeshRenderer* mesh : root->GetComponentsInChildren<MeshRenderer>(true))
            if (mesh->SharedMaterial()) {
                const Color k = mesh->SharedMaterial()->color;
                // The separators keep neighbouring numbers from running together. Templates may
                // share single colours, since the whole sequence is compared.
                own += std::to_string(k.r) + "," + std::to_string(k.g) + "," + std::to_string(k.b) + ";";
            }
        EXPECT_FALSE(own.empty()) << "a primitive shape shows it";
        // Inserting into a set reports false for a text that is already there, which is how a
        // repeated colour sequence is noticed.
        EXPECT_TRUE(colours.insert(own).second) << "its colours tell it apart";
    }
    // Gives the new objects a few updates, so that messages logged after creation are included in
    // the search.
    StepFrames(3);
    // The hidden axe enemy's animator notes each clip it plays; nothing else may warn.
    for (const LogLine& line : log.Lines())
        if (line.text.rfind("PlayAnim:", 0) != 0) {
            // Lines that begin with the animation prefix are skipped whatever their level; others
            // must stay below a warning.
            EXPECT_LT(line.level, LogLevel::Warning) << line.text;
        }
}

} // namespace
