#pragma once
// A pool of reusable effect objects made from one template. Copies live at the top of the scene,
// so they outlive level reloads; an effect's TimedObject deactivates it, which returns it here.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Registry;
class SceneObject;
class Template;
} // namespace engine

class ObjectProvider : public engine::Component {
public:
    std::shared_ptr<const engine::Template> objectTemplate;
    // Copies made at the first start.
    int poolSize = 2;
    // The copies in creation order; it never shrinks.
    std::vector<engine::Ref<engine::SceneObject>> objectPool;

    // The first copy that still exists and is inactive, or a new one; the caller places and
    // activates it. Null (logged) when the pool has no template.
    engine::SceneObject* GetPooledObject();

    static void Register(engine::Registry& r);

protected:
    void OnStart() override;

private:
    // A new inactive copy appended to the pool, or null without a template.
    engine::SceneObject* CreateCopy();
};
