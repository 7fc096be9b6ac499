#pragma once
// Causes of damage and death; each holds its own name. The value travels as the damage source,
// as the PlayerDied payload and as "method" in analytics.

#include <string>

namespace GameResources::Scripts::Common {

class Method {
public:
    static inline const std::string Player = "Player";
    static inline const std::string Sword = "Sword";
    static inline const std::string Gun = "Gun";
    static inline const std::string Axe = "Axe";
    static inline const std::string Bomb = "Bomb";
    static inline const std::string Trap = "Trap";
    static inline const std::string Dumbbell = "Dumbbell";
    static inline const std::string Laser = "Laser";
    static inline const std::string Shield = "Shield";
    static inline const std::string Box = "Box";
    static inline const std::string WoodenCrate = "WoodenCrate";
    static inline const std::string MiniBoss = "MiniBoss";
    static inline const std::string Fall = "Fall";
};

} // namespace GameResources::Scripts::Common
