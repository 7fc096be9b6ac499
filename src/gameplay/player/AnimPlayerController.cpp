/*
 * Each handler cross-fades to one idle animation, for the ground, a wall or the ceiling, with the
 * same two settings. Register binds the handlers by name, so renaming one of those strings breaks
 * whatever calls it by that name.
 */
#include "gameplay/player/AnimPlayerController.h"

#include "core/common/Animation.h"
#include "engine/core/Registry.h"

using GameResources::Scripts::Common::Animation;

void AnimPlayerController::OnPlayGroundIdle() {
    CrossFade(Animation::Player::GroundIdle, 1.0f, 0.1f);
}

void AnimPlayerController::OnPlayWallIdle() {
    CrossFade(Animation::Player::WallIdle, 1.0f, 0.1f);
}

void AnimPlayerController::OnPlayCeilingIdle() {
    CrossFade(Animation::Player::CeilingIdle, 1.0f, 0.1f);
}

void AnimPlayerController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, AnimPlayerController)
        .Base<BaseAnimController>()
        .Method("OnPlayGroundIdle", &AnimPlayerController::OnPlayGroundIdle)
        .Method("OnPlayWallIdle", &AnimPlayerController::OnPlayWallIdle)
        .Method("OnPlayCeilingIdle", &AnimPlayerController::OnPlayCeilingIdle);
}
