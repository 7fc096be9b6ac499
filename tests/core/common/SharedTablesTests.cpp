/*
 * Pins the text constants shared across the game, such as sound, tag and animation names, and the
 * layer masks that LayerGame works out from engine::Layers. The texts are compared literally, so
 * an edited constant shows up here. For the masks, a layer name gives a number n and the mask must
 * be 1 << n.
 */
#include "support/TestWorld.h"

#include "core/common/Animation.h"
#include "core/common/GameSound.h"
#include "core/common/LayerGame.h"
#include "core/common/Method.h"
#include "core/common/PathBox.h"
#include "core/common/ResourcePath.h"
#include "core/common/Tag.h"
#include "engine/core/Layers.h"

using namespace GameResources::Scripts::Common;

namespace {

TEST(SharedTables, NamesHoldTheirTexts) {
    EXPECT_EQ(Method::WoodenCrate, "WoodenCrate");
    EXPECT_EQ(Tag::GroundBox, "GroundBox");
    EXPECT_EQ(GameSound::SwordEnemyHit2, "sword_enemy_hit_2");
    // This sound and the next have the same two words swapped, so a mix-up would still compile.
    EXPECT_EQ(GameSound::UnlockSkin, "unlock_skin");
    EXPECT_EQ(GameSound::SkinUnlock, "skin_unlock");
    EXPECT_EQ(ResourcePath::SpiderWeb, "SpiderWeb");
    EXPECT_EQ(PathBox::POPUP_SPECIAL_LEVEL_COMPLETED, "PopupSpecialLevelCompleted");
    EXPECT_EQ(Animation::Player::CeilingIdle, "Armature_001|Celing_Idle");
    EXPECT_EQ(Animation::Enemy::Die, "Armature_001|Die");
    EXPECT_EQ(Animation::MiniBoss::Jump, "BossVenom|Jump");
}

TEST(SharedTables, TheGroundSwingIsTheThirdAttack) {
    EXPECT_EQ(Animation::Player::GroundSwing, Animation::Player::Attack3);
}

class LayerMasks : public TestWorld {};

TEST_F(LayerMasks, EachMaskHasTheBitOfItsLayerInTheProjectSettings) {
    struct Case {
        const char* name;
        int mask;
    };
    for (Case c : {Case{"Piece", LayerGame::Piece()}, Case{"Enemy", LayerGame::Enemy()},
                   Case{"Player", LayerGame::Player()}, Case{"Default", LayerGame::Default()}}) {
        int layer = engine::Layers::NameToLayer(c.name);
        // A negative number must not reach the shift below, where it would be undefined behaviour.
        ASSERT_GE(layer, 0) << "the physics settings name the layer " << c.name;
        EXPECT_EQ(static_cast<uint32_t>(c.mask), 1u << layer) << c.name;
    }
    // A mask of 1 is 1 << 0, so Default has to be layer 0.
    EXPECT_EQ(LayerGame::Default(), 1);
    int notEnemies = ~(LayerGame::Enemy() | LayerGame::Player());
    EXPECT_EQ(notEnemies & LayerGame::Enemy(), 0);
    EXPECT_EQ(notEnemies & LayerGame::Player(), 0);
    EXPECT_NE(notEnemies & LayerGame::Piece(), 0);
}

TEST_F(LayerMasks, MasksFollowTheLayerNamesInUse) {
    // The names are dropped after start-up, so a mask kept from an earlier call would fail here.
    engine::Layers::Reset();
    EXPECT_EQ(LayerGame::Piece(), 0) << "no number, no bit";
    engine::Layers::SetName(31, "Piece");
    // Bit 31 is the sign bit of an int, hence the comparison as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(LayerGame::Piece()), 1u << 31);
}

} // namespace
