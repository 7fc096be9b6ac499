#pragma once
// Suggests the special-levels mode on the home screen after the wins that set its flag.

#include "screens/framework/BaseBox.h"
#include "screens/framework/ScreenTemplates.h"

class PopupSuggestModeSpecial : public BaseBox {
public:
    static inline engine::Ref<PopupSuggestModeSpecial> instance;

    static PopupSuggestModeSpecial* GetInstance() {
        return FindOrCreate(instance, ScreenTemplates::PopupSuggestModeSpecial);
    }

    // Closes and opens the special list.
    void OnClickPlay();

    static void Register(engine::Registry& r);
};
