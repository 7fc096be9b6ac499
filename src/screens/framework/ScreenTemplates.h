/*
 * Gathers the template paths as shared string constants, some held here and others taken from
 * ResourcePath and PathBox. A factory hands one constant to BaseBox::FindOrCreate, which puts the
 * template folder in front, while All returns the same paths paired with class names for code that
 * needs to walk through them.
 */
#pragma once
// The resource path of every screen's template, relative to BaseBox::TemplateFolder. Each screen's
// factory (Setup, or GetInstance for the special-mode screens) passes its own entry to
// BaseBox::FindOrCreate.

#include "core/common/PathBox.h"
#include "core/common/ResourcePath.h"

#include <string>
#include <utility>
#include <vector>

// The two aliases stay private because they come before the public label; only the paths and All
// are visible outside.
class ScreenTemplates {
    using ResourcePath = GameResources::Scripts::Common::ResourcePath;
    using PathBox = GameResources::Scripts::Common::PathBox;

public:
    // Joined to the folder "Screens/", this entry becomes "Screens/GameCanvas". The text must
    // match the template's resource path, or FindOrCreate logs an error and returns null.
    static inline const std::string GameCanvas = "GameCanvas";
    static inline const std::string HomeCanvas = "HomeCanvas";
    static inline const std::string TutorialCanvas = "TutorialCanvas";
    static inline const std::string SkinCanvas = "SkinCanvas";
    static inline const std::string PopupWin = "PopupWin";
    // Declared as a reference because the path is defined in ResourcePath; a change of path
    // belongs there, not here.
    static inline const std::string& PopupFail = ResourcePath::PopupFail;
    static inline const std::string PopupLose = "PopupLose";
    static inline const std::string& PopupNewCharacter = ResourcePath::PopupNewCharacter;
    static inline const std::string PopupTutorialComplete = "PopupTutorialComplete";
    static inline const std::string PopupSetting = "PopupSetting";
    static inline const std::string PopupNoInternet = "PopupNoInternet";
    static inline const std::string PopupRate = "PopupRate";
    static inline const std::string PopupText = "PopupText";
    static inline const std::string& PopupSuggestModeSpecial = ResourcePath::PopupSuggestModeSpecial;
    // This entry and the next take their paths from PathBox instead, under constant names that
    // differ from the screen class names.
    static inline const std::string& PopupLevelSpecial = PathBox::POPUP_LEVEL_SPECIAL;
    static inline const std::string& PopupSpecialLevelCompleted = PathBox::POPUP_SPECIAL_LEVEL_COMPLETED;

    // Screen class name and resource path, in the order above.
    static std::vector<std::pair<std::string, std::string>> All() {
        // Each call builds a new vector with copies of the strings, so a caller may change its
        // result freely. The list is written by hand: a constant added above appears in it only
        // when a row is added here too.
        return {{"GameCanvas", GameCanvas},
                {"HomeCanvas", HomeCanvas},
                {"TutorialCanvas", TutorialCanvas},
                {"SkinCanvas", SkinCanvas},
                {"PopupWin", PopupWin},
                {"PopupFail", PopupFail},
                {"PopupLose", PopupLose},
                {"PopupNewCharacter", PopupNewCharacter},
                {"PopupTutorialComplete", PopupTutorialComplete},
                {"PopupSetting", PopupSetting},
                {"PopupNoInternet", PopupNoInternet},
                {"PopupRate", PopupRate},
                {"PopupText", PopupText},
                {"PopupSuggestModeSpecial", PopupSuggestModeSpecial},
                {"PopupLevelSpecial", PopupLevelSpecial},
                {"PopupSpecialLevelCompleted", PopupSpecialLevelCompleted}};
    }
};
