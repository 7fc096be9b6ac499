#pragma once
// Queries and settings of the current world's physics. Layer masks hold one bit per layer
// (Layers::GetMask); a collider matches when the bit of its object's layer is set. Triggers are hit
// unless the query, or the global setting it defers to, leaves them out. Every query first brings the
// physics world up to date with the scene, so it sees colliders added or moved this frame.

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;

enum class QueryTriggerInteraction {
    UseGlobal, // Physics::QueriesHitTriggers(), true unless the settings say otherwise
    Ignore,
    Collide,
};

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (2).
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest collider along the ray; a zero direction hits nothing.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
               uint32_t layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the direction; colliders it overlaps at the start are not reported.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A box (half extents, turned by `orientation`) swept along the direction.
    static bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                        const Quat& orientation = Quat::Identity(), float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                        const Quat& orientation = Quat::Identity(), float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere or box, nearest (by their object's position) first.
    static std::vector<Collider*>
    OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills at most `maxResults` entries of `results` and returns how many it filled.
    static int OverlapSphereNonAlloc(const Vec3& center, float radius, Collider** results, int maxResults,
                                     uint32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*>
    OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation = Quat::Identity(),
               uint32_t layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, Collider** results,
                                  int maxResults, const Quat& orientation = Quat::Identity(),
                                  uint32_t layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vec3& center, const Vec3& halfExtents,
                         const Quat& orientation = Quat::Identity(), uint32_t layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // The authored collision matrix, changeable at run time for the current world.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Brings the physics world up to date with the scene; queries do this themselves.
    static void SyncTransforms();
};

} // namespace engine
