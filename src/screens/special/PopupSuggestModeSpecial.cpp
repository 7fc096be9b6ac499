/*
 * Leads from the suggestion to the special-levels list: the popup closes itself first, then shows
 * the list if one can be obtained.
 */
#include "screens/special/PopupSuggestModeSpecial.h"

#include "screens/special/PopupLevelSpecial.h"

void PopupSuggestModeSpecial::OnClickPlay() {
    Close();
    if (PopupLevelSpecial* list = PopupLevelSpecial::GetInstance()) list->Show();
}

void PopupSuggestModeSpecial::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupSuggestModeSpecial)
        .Base<BaseBox>()
        .Method("OnClickPlay", &PopupSuggestModeSpecial::OnClickPlay);
}
