/*
 * Ties a started coroutine to its owner, its current wait and the runs above and below it; the
 * parent and child links are plain pointers and own nothing.
 */
#pragma once
// The scheduler's record of one running sequence (engine-internal).

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;

struct SequenceRun {
    uint64_t id = 0;
    Sequence::Handle handle;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    WaitState wait;
    SequenceRun* parent = nullptr;
    SequenceRun* child = nullptr;
    int suspendFrame = 0;
    uint64_t suspendPass = 0;
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
};

} // namespace engine
