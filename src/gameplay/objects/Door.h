#pragma once
// A two-leaf door driven by a lever: the leaves shrink open along z and grow back closed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Registry;
}
class DoorListener;
namespace GameResources::Scripts::GamePlay::Objects {
class Switch;
}

class Door : public engine::Component {
public:
    engine::Ref<DoorListener> rightDoor;
    engine::Ref<DoorListener> leftDoor;
    engine::Ref<GameResources::Scripts::GamePlay::Objects::Switch> switchDoor;
    // Leaf scale change per second.
    float speed = 1.0f;
    bool isOpen = false;

    void OnOpen();
    void OnClose();

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence Open();
    engine::Sequence Close();
    void SetLeavesDepth(float z);
    void SetCollidersEnabled(bool enabled);

    // Each held from its start until the opposite command stops it.
    engine::SequenceHandle _openSequence;
    engine::SequenceHandle _closeSequence;
};
