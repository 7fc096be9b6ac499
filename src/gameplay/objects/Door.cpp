/*
 * Moves a two-leaf door on a lever's events. The lever raises OnOpen or OnClose, which sets
 * isOpen, stops the opposite sequence and starts its own; that sequence then changes the leaves' z
 * scale frame by frame. Both sequences start from the right leaf's current scale, so a door
 * reversed halfway continues from where it is. The right leaf is required and the left one is
 * optional.
 */
#include "gameplay/objects/Door.h"

#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "gameplay/objects/DoorListener.h"
#include "gameplay/objects/Switch.h"

using GameResources::Scripts::GamePlay::Objects::Switch;

void Door::OnEnable() {
    if (Switch* lever = switchDoor.Get()) {
        lever->OnSwitchOn.Add(this, &Door::OnOpen);
        lever->OnSwitchOff.Add(this, &Door::OnClose);
    } else {
        engine::Log::Warning("Door on '", GetTransform().Path(), "': no switch; the door never moves");
    }
}

void Door::OnDisable() {
    // The lever is looked up again and may be gone by now, in which case there is nothing to
    // unsubscribe from.
    if (Switch* lever = switchDoor.Get()) {
        lever->OnSwitchOn.Remove(this, &Door::OnOpen);
        lever->OnSwitchOff.Remove(this, &Door::OnClose);
    }
}

void Door::OnOpen() {
    // Set before the sequence starts, because Open returns at once while isOpen is false.
    isOpen = true;
    if (_closeSequence) StopSequence(_closeSequence);
    _closeSequence = {};
    // A repeated command finds the handle still held and does not start a second sequence or
    // replay the sound.
    if (!_openSequence) _openSequence = StartSequence(Open());
}

void Door::OnClose() {
    isOpen = false;
    if (_openSequence) StopSequence(_openSequence);
    _openSequence = {};
    if (!_closeSequence) _closeSequence = StartSequence(Close());
}

engine::Sequence Door::Open() {
    if (!isOpen) co_return;
    DoorListener* right = rightDoor.Get();
    if (!right) {
        engine::Log::Warning("Door on '", GetTransform().Path(), "': no right leaf; the door does not open");
        co_return;
    }
    AudioController::PlaySound(GameSound::Gate);
    float z = right->GetTransform().LocalScale().z;
    // The passage clears as soon as opening starts, not when the leaves have finished shrinking.
    SetCollidersEnabled(false);
    right->OnOpen.Raise();
    if (DoorListener* left = leftDoor.Get()) left->OnOpen.Raise();
    // MoveTowards stops exactly on its target, so comparing floats with != ends the loop. At speed
    // 1 and 0.02 s frames, z goes 1, 0.98, 0.96 and reaches 0 after about a second. Speed must be
    // positive, or z never arrives.
    while (z != 0.0f && isOpen) {
        z = engine::Mathf::MoveTowards(z, 0.0f, engine::Time::DeltaTime() * speed);
        SetLeavesDepth(z);
        co_await engine::Wait::NextFrame();
    }
}

engine::Sequence Door::Close() {
    if (isOpen) co_return;
    DoorListener* right = rightDoor.Get();
    if (!right) {
        engine::Log::Warning("Door on '", GetTransform().Path(), "': no right leaf; the door does not close");
        co_return;
    }
    float z = right->GetTransform().LocalScale().z;
    // The door blocks again from the first moment of closing, while the leaves are still thin.
    SetCollidersEnabled(true);
    right->OnClose.Raise();
    if (DoorListener* left = leftDoor.Get()) left->OnClose.Raise();
    while (z != 1.0f) {
        z = engine::Mathf::MoveTowards(z, 1.0f, engine::Time::DeltaTime() * speed);
        SetLeavesDepth(z);
        co_await engine::Wait::NextFrame();
    }
}

void Door::SetLeavesDepth(float z) {
    DoorListener* right = rightDoor.Get();
    if (!right) return;
    // The left leaf receives the right leaf's x and y scale as well, so the two must be built with
    // the same x and y scale.
    const engine::Vec3 s = right->GetTransform().LocalScale();
    right->GetTransform().SetLocalScale({s.x, s.y, z});
    if (DoorListener* left = leftDoor.Get()) left->GetTransform().SetLocalScale({s.x, s.y, z});
}

void Door::SetCollidersEnabled(bool enabled) {
    for (const engine::Ref<DoorListener>& leaf : {rightDoor, leftDoor})
        if (DoorListener* l = leaf.Get())
            if (engine::Collider* c = l->col.Get()) c->SetEnabled(enabled);
}

void Door::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Door)
        .Field("rightDoor", &Door::rightDoor)
        .Field("leftDoor", &Door::leftDoor)
        .Field("switchDoor", &Door::switchDoor)
        .Field("speed", &Door::speed)
        .Field("isOpen", &Door::isOpen)
        .Method("OnOpen", &Door::OnOpen)
        .Method("OnClose", &Door::OnClose);
}
