/*
 * Makes sure the object has an engine Button once this component is created, and keeps a reference
 * for GetButton.
 */
#include "screens/widgets/ButtonMaster.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

void ButtonMaster::OnCreate() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) button = Owner().AddComponent<engine::Button>();
    _button = button;
}

void ButtonMaster::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ButtonMaster);
}
