/*
 * Keeps the object tags as shared strings for comparison. Box, Player, Dumbbell, Axe and MiniBoss
 * also exist with the same text in Method, where they mean a cause of damage; use the class that
 * fits the meaning, since either list may change alone.
 */
#pragma once
// Object tags; each holds its own name.

#include <string>

namespace GameResources::Scripts::Common {

class Tag {
public:
    static inline const std::string Box = "Box";
    static inline const std::string Player = "Player";
    static inline const std::string Enemy = "Enemy";
    static inline const std::string Switch = "Switch";
    static inline const std::string WoodBridge = "WoodBridge";
    static inline const std::string Dumbbell = "Dumbbell";
    // A tag of its own: an exact comparison with Box or Ground does not match it.
    static inline const std::string GroundBox = "GroundBox";
    static inline const std::string Heavy = "Heavy";
    static inline const std::string Axe = "Axe";
    static inline const std::string Untagged = "Untagged";
    static inline const std::string Ground = "Ground";
    static inline const std::string MiniBoss = "MiniBoss";
    static inline const std::string Door = "Door";
    static inline const std::string Movement = "Movement";
};

} // namespace GameResources::Scripts::Common
