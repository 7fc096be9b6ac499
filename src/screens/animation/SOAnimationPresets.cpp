/*
 * Describes the animation presets to the engine registry, so that their fields can be reached by
 * name. The enum for the automatic trigger is registered first, then the record field by field,
 * channel after channel, with the trigger settings last.
 */
#include "screens/animation/SOAnimationPresets.h"

#include "engine/core/Registry.h"

void SOAnimationPresets::Register(engine::Registry& r) {
    ENGINE_ENUM(r, AutoTrigger, DoNothing, TriggerEntranceAnimation, TriggerExitAnimation);
    // Each name is a string of its own, so renaming a member leaves the registered name as it was,
    // and renaming the string breaks whatever looks the field up by the old one. A field added to
    // the struct stays unknown to the registry until it is listed here. The defaults are the
    // member initialisers in the struct and are not repeated.
    ENGINE_RECORD(r, SOAnimationPresets)
        .Field("useAlphaAnimation", &SOAnimationPresets::useAlphaAnimation)
        .Field("alphaDelay", &SOAnimationPresets::alphaDelay)
        .Field("alphaDuration", &SOAnimationPresets::alphaDuration)
        .Field("delayPerElementAlpha", &SOAnimationPresets::delayPerElementAlpha)
        .Field("curveAlpha", &SOAnimationPresets::curveAlpha)
        .Field("usePositionAnimation", &SOAnimationPresets::usePositionAnimation)
        .Field("positionDelay", &SOAnimationPresets::positionDelay)
        .Field("positionDuration", &SOAnimationPresets::positionDuration)
        .Field("delayPerElementPosition", &SOAnimationPresets::delayPerElementPosition)
        .Field("offsetPosition", &SOAnimationPresets::offsetPosition)
        .Field("curvePosition", &SOAnimationPresets::curvePosition)
        .Field("useScaleAnimation", &SOAnimationPresets::useScaleAnimation)
        .Field("scaleDelay", &SOAnimationPresets::scaleDelay)
        .Field("scaleDuration", &SOAnimationPresets::scaleDuration)
        .Field("delayPerElementScale", &SOAnimationPresets::delayPerElementScale)
        .Field("offsetScale", &SOAnimationPresets::offsetScale)
        .Field("curveScale", &SOAnimationPresets::curveScale)
        .Field("useRotationAnimation", &SOAnimationPresets::useRotationAnimation)
        .Field("rotationDelay", &SOAnimationPresets::rotationDelay)
        .Field("rotationDuration", &SOAnimationPresets::rotationDuration)
        .Field("delayPerElementRotation", &SOAnimationPresets::delayPerElementRotation)
        .Field("offsetRotation", &SOAnimationPresets::offsetRotation)
        .Field("curveRotation", &SOAnimationPresets::curveRotation)
        .Field("autoTrigger", &SOAnimationPresets::autoTrigger)
        .Field("autoTriggerTimer", &SOAnimationPresets::autoTriggerTimer);
}
