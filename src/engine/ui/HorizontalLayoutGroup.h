#pragma once
// Children in a row, left to right.

#include "engine/core/Registry.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    static void Register(Registry& r) {
        ENGINE_COMPONENT(r, HorizontalLayoutGroup).Base<LinearLayoutGroup>();
    }
};

} // namespace engine
