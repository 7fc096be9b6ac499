#pragma once
// A kill zone: an enemy that falls into it dies there (its death counts for the level) and is
// removed.

#include "engine/core/Component.h"

namespace engine {
class Registry;
struct Collision;
} // namespace engine

class KillObject : public engine::Component {
public:
    static void Register(engine::Registry& r);

protected:
    void OnContactEnter(const engine::Collision& collision) override;
};
