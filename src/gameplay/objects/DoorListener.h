#pragma once
// One leaf of a door: its collider and the callbacks raised when the door starts opening or closing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Collider;
} // namespace engine

class DoorListener : public engine::Component {
public:
    engine::Ref<engine::Collider> col;
    engine::Event<> OnOpen;
    engine::Event<> OnClose;

    static void Register(engine::Registry& r);
};
