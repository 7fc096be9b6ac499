/*
 * Keeps the animator state names as shared constants, grouped by the kind of model that plays
 * them. The value is the lookup key and the constant's name is only a handle for the code. The two
 * often differ, so check the value before assuming which state a constant plays. Some constants
 * share one state, and the part before the bar can vary within a group.
 */
#pragma once
// Animator state names of the models, layer and state joined by a vertical bar.

#include <string>

namespace GameResources::Scripts::Common {

class Animation {
public:
    // The values here all begin with Armature_001, unlike most of the enemy ones, so a name from
    // one group cannot stand in for the same-sounding name in the other.
    class Player {
    public:
        static inline const std::string GroundIdle = "Armature_001|Ground_Idle";
        static inline const std::string GroundAim = "Armature_001|Ground_Aim";
        // Holds the same text as Attack3, so comparing state names cannot tell a ground swing from
        // the third attack.
        static inline const std::string GroundSwing = "Armature_001|Attack_3";
        static inline const std::string GroundBounce = "Armature_001|Ground_Bounce";
        static inline const std::string Attack1 = "Armature_001|Attack_1";
        static inline const std::string Attack2 = "Armature_001|Attack_2";
        static inline const std::string Attack3 = "Armature_001|Attack_3";
        static inline const std::string Attack4 = "Armature_001|Attack_4";
        // The ceiling states spell the word as Celing. As a lookup key the text must keep the
        // state's own spelling; changed here alone, it would name a different state.
        static inline const std::string CeilingIdle = "Armature_001|Celing_Idle";
        static inline const std::string CeilingAim = "Armature_001|Celing_Aim";
        static inline const std::string CeilingBounce = "Armature_001|Celing_Bounce";
        // The swings do not follow the naming pattern of the idle, aim and bounce states: the
        // ceiling uses Swing_1, the wall Swing_2 and the ground Attack_3.
        static inline const std::string CeilingSwing = "Armature_001|Swing_1";
        // Plays the aim state in the air, the counterpart of GroundAim, CeilingAim and WallAim.
        static inline const std::string AirAnim = "Armature_001|Air_Aim";
        static inline const std::string WallAim = "Armature_001|Wall_Aim";
        static inline const std::string WallBounce = "Armature_001|Wall_Bounce";
        static inline const std::string WallSwing = "Armature_001|Swing_2";
        static inline const std::string TPose = "Armature_001|T_Pose";
        static inline const std::string WallIdle = "Armature_001|Wall_Idle";
        static inline const std::string GetHit = "Armature_001|Get_Hit";
    };

    class Enemy {
    public:
        static inline const std::string Idle_1 = "Armature|Idle_1";
        static inline const std::string Idle_2 = "Armature|Idle_2";
        // This and the next constant name a use, while their states are simply numbered: Idle_3
        // and Idle_4.
        static inline const std::string Idle_Attack = "Armature|Idle_3";
        static inline const std::string Idle_Detection = "Armature|Idle_4";
        static inline const std::string Attack_1 = "Armature|Attack_Sword_1";
        static inline const std::string Attack_2 = "Armature|Attack_Sword_2";
        // The only enemy state here under Armature_001; the others use Armature, so the prefix
        // cannot be added by a common rule.
        static inline const std::string Die = "Armature_001|Die";
        static inline const std::string Walk = "Armature|Walk";
        static inline const std::string Walk_Shield = "Armature|Walk_Shield";
        static inline const std::string Walk_Turn = "Armature|Walk_Turn_180";
        static inline const std::string Walk_Turn_Shield = "Armature|Walk_Turn_180_Shield";
        static inline const std::string Throw = "Armature|Throw";
        static inline const std::string ShootIdle = "Armature|Shoot_Idle";
        static inline const std::string ShieldIdle = "Armature|Idle_Shield";
        static inline const std::string Shoot = "Armature|Shoot";
        // The state behind this constant is the shield block, not one named after a hit from
        // behind.
        static inline const std::string BackHit = "Armature|Shield_Block";
        // Sitting down and standing up use the states Hide and Reach_Up.
        static inline const std::string SitDown = "Armature|Hide";
        static inline const std::string StandUp = "Armature|Reach_Up";
        static inline const std::string Fall = "Armature|Fall";
    };

    class MiniBoss {
    public:
        static inline const std::string Attack = "BossGolbin_001|Bomb";
        static inline const std::string Idle = "BossGolbin_001|Idle";
        static inline const std::string Look = "BossGolbin_001|Look";
        // Hit plays the state called Die, and this group has no separate constant for death.
        static inline const std::string Hit = "BossGolbin_001|Die";
        // The only name here under BossVenom; the other four belong to BossGolbin_001.
        static inline const std::string Jump = "BossVenom|Jump";
    };
};

} // namespace GameResources::Scripts::Common
