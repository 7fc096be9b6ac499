#pragma once
// The character's animation wrapper; its idle handlers are targets of animation events.

#include "core/actors/BaseAnimController.h"

class AnimPlayerController : public BaseAnimController {
public:
    void OnPlayGroundIdle();
    void OnPlayWallIdle();
    void OnPlayCeilingIdle();

    static void Register(engine::Registry& r);
};
