#pragma once
// Children in a column, top to bottom.

#include "engine/core/Registry.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    static void Register(Registry& r) { ENGINE_COMPONENT(r, VerticalLayoutGroup).Base<LinearLayoutGroup>(); }
};

} // namespace engine
