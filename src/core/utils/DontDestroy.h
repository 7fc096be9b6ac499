#pragma once
// Keeps its object across scene loads from the moment it is created.

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

class DontDestroy : public engine::Component {
public:
    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
};
