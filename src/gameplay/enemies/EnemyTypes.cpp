/*
 * Makes the enemy components and records known to the engine's registry. The single function
 * fetches the shared registry and hands it to the static Register of one type after another, and
 * each type describes its own fields and methods there. Nothing is created or run here, so the
 * sequence of the calls is all this code decides. A new enemy type needs its header above and a
 * call placed after its base's.
 */
#include "gameplay/enemies/EnemyTypes.h"

#include "engine/core/Registry.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/enemies/BaseNormalEnemyController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/FeelPlayer.h"
#include "gameplay/enemies/MoveComponent.h"
#include "gameplay/enemies/MoveEnemy.h"
#include "gameplay/enemies/NodeData.h"
#include "gameplay/enemies/PatrolNormalEnemy.h"
#include "gameplay/enemies/ShieldEnemyMove.h"
#include "gameplay/enemies/bosses/BaseMiniBoss.h"
#include "gameplay/enemies/bosses/BombGoblin.h"
#include "gameplay/enemies/bosses/Docter.h"
#include "gameplay/enemies/bosses/Goblin.h"
#include "gameplay/enemies/bosses/Venom.h"
#include "gameplay/enemies/melee/GunSwordNormalEnemy.h"
#include "gameplay/enemies/melee/Shield.h"
#include "gameplay/enemies/melee/ShieldNormalEnemy.h"
#include "gameplay/enemies/melee/SwordNormalEnemy.h"
#include "gameplay/enemies/shooters/AxeNormalEnemy.h"
#include "gameplay/enemies/shooters/BombNormalEnemy.h"
#include "gameplay/enemies/shooters/BulletGun.h"
#include "gameplay/enemies/shooters/Gun.h"
#include "gameplay/enemies/shooters/GunNormalEnemy.h"
#include "gameplay/enemies/shooters/RangedNormalEnemy.h"
#include "gameplay/enemies/shooters/ThrowingNormalEnemy.h"
#include "gameplay/enemies/special/AxeEnemySpecial.h"
#include "gameplay/enemies/special/BombEnemySpecial.h"
#include "gameplay/enemies/special/EnemyPoint.h"
#include "gameplay/enemies/special/SwordEnemySpecial.h"

// The enemies and their parts. Bases come before the types that derive from them, so the derived
// types inherit their fields; the animator wrapper's base is one of the core's actor parts.
void RegisterEnemyTypes() {
    engine::Registry& r = engine::Registry::Instance();
    // NodeData is the element type of MoveComponent's listNodeData, so the record is described
    // before the mover that holds a list of it.
    NodeData::Register(r);
    Detect::Register(r);
    FeelPlayer::Register(r);
    EnemyAnimController::Register(r);

    // BaseNormalEnemyController has to stay ahead of PatrolNormalEnemy, and BaseEnemy ahead of
    // BaseMiniBoss further down, because those registrations name them as their bases.
    BaseEnemy::Register(r);
    BaseNormalEnemyController::Register(r);
    PatrolNormalEnemy::Register(r);
    RangedNormalEnemy::Register(r);
    GunNormalEnemy::Register(r);
    ThrowingNormalEnemy::Register(r);
    AxeNormalEnemy::Register(r);
    BombNormalEnemy::Register(r);
    SwordNormalEnemy::Register(r);
    GunSwordNormalEnemy::Register(r);
    ShieldNormalEnemy::Register(r);
    AxeEnemySpecial::Register(r);
    BombEnemySpecial::Register(r);
    SwordEnemySpecial::Register(r);
    BaseMiniBoss::Register(r);
    Docter::Register(r);
    Venom::Register(r);
    Goblin::Register(r);

    // These three form a chain: MoveEnemy names MoveComponent as its base and ShieldEnemyMove
    // names MoveEnemy, so none of them can be swapped.
    MoveComponent::Register(r);
    MoveEnemy::Register(r);
    ShieldEnemyMove::Register(r);

    Gun::Register(r);
    BulletGun::Register(r);
    BombGoblin::Register(r);
    Shield::Register(r);
    EnemyPoint::Register(r);
}
