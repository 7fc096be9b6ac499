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

class LayerMasks : public TestWorld {
protected:
    void TearDown() override {
        engine::Layers::Reset();
        TestWorld::TearDown();
    }
};

TEST_F(LayerMasks, EachMaskHasTheBitOfItsNamedLayer) {
    engine::Layers::SetName(8, "Piece");
    engine::Layers::SetName(9, "Enemy");
    engine::Layers::SetName(31, "Player");
    EXPECT_EQ(LayerGame::Default(), 1);
    EXPECT_EQ(LayerGame::Piece(), 1 << 8);
    EXPECT_EQ(LayerGame::Enemy(), 1 << 9);
    EXPECT_EQ(static_cast<uint32_t>(LayerGame::Player()), 1u << 31);
    int notEnemies = ~(LayerGame::Enemy() | LayerGame::Player());
    EXPECT_EQ(notEnemies & LayerGame::Enemy(), 0);
    EXPECT_NE(notEnemies & LayerGame::Piece(), 0);
}

TEST_F(LayerMasks, ALayerWithoutANumberGivesAnEmptyMask) {
    EXPECT_EQ(LayerGame::Piece(), 0);
}

} // namespace
