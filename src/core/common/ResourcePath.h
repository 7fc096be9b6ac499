/*
 * Keeps the template paths in one place, so callers share one spelling. Each value equals its
 * constant's name, but only the value has to match the resource; renaming a template means
 * changing the text here.
 */
#pragma once
// Resource paths of screen and effect templates.

#include <string>

namespace GameResources::Scripts::Common {

class ResourcePath {
public:
    static inline const std::string PopupWin = "PopupWin";
    static inline const std::string PopupFail = "PopupFail";
    static inline const std::string SpiderWeb = "SpiderWeb";
    static inline const std::string PopupNewCharacter = "PopupNewCharacter";
    static inline const std::string PopupSuggestModeSpecial = "PopupSuggestModeSpecial";
};

} // namespace GameResources::Scripts::Common
