#pragma once
// An authored radius with no behaviour of its own.

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

class FeelPlayer : public engine::Component {
public:
    float radius = 5.0f;

    static void Register(engine::Registry& r);
};
