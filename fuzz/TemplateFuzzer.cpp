// Templates from JSON text, with nested templates from assets/ and references, instantiated into a
// world of their own: two instances of one template (each in a fresh game) have the same tree, so do
// two copies made from an instance, and a frame runs over them without fault.

#include "FuzzSupport.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <memory>
#include <string>

namespace {
// Names and component types of the tree, depth first.
void Describe(const engine::SceneObject& object, std::string& out) {
    out += '(';
    out += object.Name();
    for (const auto& component : object.Components())
        out += ' ' + component->TypeName();
    for (const engine::Transform* child : object.transform.Children())
        Describe(child->Owner(), out);
    out += ')';
}

std::string Described(const engine::SceneObject* object) {
    std::string out;
    if (object) Describe(*object, out);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();
    // Parsed as Resources::ReadJson reads a template file.
    engine::Result<engine::Json> root = engine::ParseJson(fuzz::Text(data, size), "fuzz input");
    if (!root || !root->is_object()) return 0;
    // Shared, as loaded templates are: an instance copies the template node it came from.
    const auto tpl = std::make_shared<const engine::Template>("fuzz input", std::move(*root));
    // Each instance is built in a world of its own: scenes hold one-per-game objects (the event bus,
    // the network clock) that stand down when a second one appears in the same game.
    std::string first;
    {
        auto clock = std::make_shared<engine::ManualClock>();
        engine::World world(clock);
        first = Described(world.Instantiate(*tpl));
    }
    engine::StaticState::ResetAll();
    engine::MainThread::Clear();
    {
        auto clock = std::make_shared<engine::ManualClock>();
        engine::World world(clock);
        const std::string second = Described(world.Instantiate(*tpl));
        fuzz::Check(first == second, "two instances of a template have the same tree",
                    first + " / " + second);
        // Copies are compared with each other, not with the first instance: in one game a copy's
        // one-per-game objects stand down while the instance's have moved to the top of the scene.
        if (!world.Roots().empty()) {
            engine::SceneObject& instance = *world.Roots().front();
            const std::string copy = Described(world.Instantiate(instance));
            const std::string again = Described(world.Instantiate(instance));
            fuzz::Check(copy == again, "two copies of an instance have the same tree", copy + " / " + again);
        }
        clock->Advance(1.0 / 60.0);
        world.Tick();
    }
    engine::StaticState::ResetAll();
    engine::MainThread::Clear();
    return 0;
}
