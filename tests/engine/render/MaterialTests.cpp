/*
 * Checks who owns a material and how renderers and sprites are built from authored data. Materials
 * loaded from one asset path are shared, so a change through one renderer shows on the others.
 * GetMaterial() breaks that link by giving the renderer a private copy, and assigning a shared
 * material restores it. Assets are written to a temporary root before they are loaded by path,
 * without a file extension.
 */
#include "support/TestWorld.h"

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Authored materials and sprites live in a folder of the test's own, used as the assets root.
class RenderAssets : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        WriteDataFile("assets/Materials/Gray.json",
                      R"({"name": "Gray", "color": [0.5, 0.5, 0.5, 1], "floats": {"_GrayScaleAmount": 0}})");
        Resources::SetRoot(dataDir + "/assets");
    }

    // The template lives only for this call, while the object stays in the world. Its label, "test
    // template", is what the missing asset test later looks for in the log.
    SceneObject* Make(const Json& root) {
        Template tpl("test template", root);
        return world().Instantiate(tpl);
    }

    // Bodies refer to the material by asset path, so two of them are expected to end up with the
    // same Material object.
    SceneObject* Body(const std::string& name) {
        return Make({{"name", name},
                     {"components", {{{"type", "Renderer"}, {"material", {{"$asset", "Materials/Gray"}}}}}}});
    }
};

TEST_F(RenderAssets, RenderersNamingOneMaterialAssetShareIt) {
    Renderer* a = Body("a")->GetComponent<Renderer>();
    Renderer* b = Body("b")->GetComponent<Renderer>();
    ASSERT_TRUE(a->SharedMaterial());
    // Compares the pointers, not the contents: equal colours alone would not prove sharing.
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
    EXPECT_EQ(a->SharedMaterial()->AssetPath(), "Materials/Gray");
    EXPECT_EQ(a->SharedMaterial()->color, Color(0.5f, 0.5f, 0.5f, 1));

    a->SharedMaterial()->SetFloat("_GrayScaleAmount", 0.75f);
    EXPECT_FLOAT_EQ(b->SharedMaterial()->GetFloat("_GrayScaleAmount"), 0.75f);
    // A renderer made later still wears the same, changed asset.
    EXPECT_FLOAT_EQ(Body("c")->GetComponent<Renderer>()->SharedMaterial()->GetFloat("_GrayScaleAmount"),
                    0.75f);
}

TEST_F(RenderAssets, GetMaterialCopiesOnceAndLeavesTheSharedOneAlone) {
    Renderer* a = Body("a")->GetComponent<Renderer>();
    Renderer* b = Body("b")->GetComponent<Renderer>();
    // Keeps hold of the original, so it can be compared and assigned again after the first
    // renderer has moved to its own copy.
    std::shared_ptr<Material> shared = b->SharedMaterial();

    Material& own = a->GetMaterial();
    own.SetColor(Color::Red());
    own.SetFloat("_GrayScaleAmount", 1.0f);

    EXPECT_TRUE(a->HasMaterialInstance());
    EXPECT_EQ(&a->GetMaterial(), &own) << "the copy is made on first use only";
    EXPECT_EQ(a->SharedMaterial().get(), &own) << "after the copy the renderer wears it";
    EXPECT_EQ(own.name, "Gray (Instance)");
    // A copy no longer stands for the file it came from, so it carries no asset path.
    EXPECT_TRUE(own.AssetPath().empty());
    EXPECT_EQ(shared->color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(shared->GetFloat("_GrayScaleAmount"), 0.0f);
    EXPECT_EQ(b->SharedMaterial(), shared);

    // Assigning a shared material again ends the private copy.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasMaterialInstance());
    // The private copy is gone, so asking for a material makes a new one instead of handing out
    // the shared object for editing.
    EXPECT_NE(&a->GetMaterial(), shared.get());
}

TEST_F(RenderAssets, ARendererWithoutMaterialGetsADefaultOneOfItsOwn) {
    Renderer* r =
        Make({{"name", "bare"}, {"components", {{{"type", "MeshRenderer"}}}}})->GetComponent<Renderer>();
    ASSERT_NE(r, nullptr);
    // Reading the shared material creates nothing. The white default appears only once
    // GetMaterial() asks for something to change.
    EXPECT_FALSE(r->SharedMaterial());
    EXPECT_EQ(r->GetMaterial().color, Color::White());
    EXPECT_TRUE(r->HasMaterialInstance());
}

TEST_F(RenderAssets, InlineMaterialsBelongToTheirRenderer) {
    Json node = {{"name", "lamp"},
                 {"components", {{{"type", "Renderer"}, {"material", {{"color", "#FF0000"}}}}}}};
    Renderer* a = Make(node)->GetComponent<Renderer>();
    Renderer* b = Make(node)->GetComponent<Renderer>();
    // The same node is instantiated twice, yet each renderer gets its own object, because an
    // inline material has no path by which it could be shared.
    EXPECT_NE(a->SharedMaterial(), b->SharedMaterial());
    EXPECT_EQ(a->SharedMaterial()->color, Color::Red());
}

TEST_F(RenderAssets, PropertiesAreFloatsOrTheColour) {
    Material m;
    m.SetFloat("_Glow", 2.0f);
    EXPECT_TRUE(m.HasProperty("_Glow"));
    // The colour counts as a property even on a material where it was not set, whereas floats
    // exist only once they are stored. An unknown float reads as 0.
    EXPECT_TRUE(m.HasProperty(Material::ColorProperty));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
}

TEST_F(RenderAssets, AMissingMaterialAssetIsAnErrorNamingTheTemplateAndPath) {
    Renderer* r =
        Make({{"name", "broken"},
              {"components", {{{"type", "Renderer"}, {"material", {{"$asset", "Materials/Nope"}}}}}}})
            ->GetComponent<Renderer>();
    // The failed load does not stop the object from being built. The renderer exists with an empty
    // material, and the log names both the template and the path.
    EXPECT_FALSE(r->SharedMaterial());
    EXPECT_TRUE(log.Contains("test template", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Materials/Nope", LogLevel::Error));
}

TEST_F(RenderAssets, SpritesLoadFromARecordOrStraightFromAPicture) {
    // The smallest PNG header: signature, then an IHDR chunk of 3 x 2 pixels.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                 'R',  0,   0,   0,   3,    0,    0,    0,    2, 8, 6, 0,  0,   0};
    // The length is passed explicitly because the bytes contain zeros, which would end a C string
    // early. The picture has no pixel data, so its size has to come from the header alone.
    WriteDataFile("assets/Sprites/Hand.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
    WriteDataFile("assets/Sprites/Coin.json", R"({"texture": "Sprites/Hand", "pixelsPerUnit": 1})");

    // There is no record under this name, so the sprite is made from the picture itself and named
    // after the last part of the path.
    auto hand = Resources::Load<Sprite>("Sprites/Hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->name, "Hand");
    EXPECT_EQ(hand->texture, "Sprites/Hand");
    EXPECT_EQ(hand->size, Vec2(3, 2));

    SceneObject* o = Make({{"name", "coin"},
                           {"components",
                            {{{"type", "SpriteRenderer"},
                              {"sprite", {{"$asset", "Sprites/Coin"}}},
                              {"flipX", true},
                              {"sortingOrder", 4},
                              {"color", "#00FF00"}}}}});
    auto* sr = o->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sr->sprite);
    EXPECT_EQ(sr->sprite->name, "Coin");
    // At one pixel per unit the 3 by 2 pixel picture measures 3 by 2 units in the world.
    EXPECT_EQ(sr->sprite->WorldSize(), Vec2(3, 2));
    EXPECT_TRUE(sr->flipX);
    EXPECT_EQ(sr->sortingOrder, 4);
    EXPECT_EQ(sr->color, Color::Green());

    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/Missing"));
    EXPECT_TRUE(log.Contains("Sprites/Missing", LogLevel::Error));
}

} // namespace
