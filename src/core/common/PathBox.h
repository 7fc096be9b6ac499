/*
 * Keeps the template names of the special-levels mode in one place. Each value is its constant's
 * name in camel case, and the value is what must match the template.
 */
#pragma once
// Template names of the special-levels mode.

#include <string>

namespace GameResources::Scripts::Common {

class PathBox {
public:
    static inline const std::string POPUP_LEVEL_SPECIAL = "PopupLevelSpecial";
    static inline const std::string ELEMENT_LEVEL_SPECIAL = "ElementLevelSpecial";
    static inline const std::string POPUP_SPECIAL_LEVEL_COMPLETED = "PopupSpecialLevelCompleted";
};

} // namespace GameResources::Scripts::Common
