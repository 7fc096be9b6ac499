/*
 * Finds or creates the popup's shared instance from its template, and drops that reference when
 * static state is reset.
 */
#include "screens/popups/PopupNoInternet.h"

#include "engine/core/StaticState.h"
#include "screens/framework/ScreenTemplates.h"

PopupNoInternet* PopupNoInternet::Setup() {
    return FindOrCreate(instance, ScreenTemplates::PopupNoInternet);
}

void PopupNoInternet::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupNoInternet).Base<BaseBox>();
    engine::StaticState::AddReset("PopupNoInternet", [] { instance.Reset(); });
}
