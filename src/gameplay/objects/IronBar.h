#pragma once
// An iron bar whose parts fall apart when it breaks; the bar is gone 3 s later.

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

class IronBar : public engine::Component {
public:
    bool isBreak = false;

    void Break();

    static void Register(engine::Registry& r);
};
