/*
 * Runs ray, sweep and overlap queries through Bullet and turns the answers into engine hits and
 * colliders. A query fetches the current physics system through a helper that also syncs it, then
 * gives Bullet a collector. The collector filters twice: whole objects before the exact test, then
 * the one collider behind a reported hit, because a Bullet object can hold several colliders.
 * Casts work in fractions of their length, which become distances at the end. The settings
 * functions at the bottom go to the current system, with a fallback when there is none.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

namespace {

// Casts longer than this are cut short; the game's levels are a few hundred units across.
constexpr float LongestCast = 1e5f;

// Queries get their system here, not from PhysicsSystem::Current directly, so that none of them
// can miss the sync. Null means no system is current; the caller then reports no hit.
PhysicsSystem* System(const char* query) {
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s)
        Log::Error("Physics.", query, ": there is no world with physics");
    else
        s->SyncTransforms();
    return s;
}

// Decides what a query may see, first per Bullet object and then per collider. The object test may
// let too much through but must not drop an object that holds a matching collider.
struct Filter {
    uint32_t mask = 0;
    bool triggers = true;
    // An object with colliders on layers 0 and 4 has layerBits 17, so mask 16 lets it in and the
    // collider test later drops the one on layer 0. Likewise o.trigger is set only when no
    // collider is solid, so mixed objects pass here.
    bool Accepts(const PhysicsObject& o) const { return (o.layerBits & mask) && (triggers || !o.trigger); }
    bool Accepts(const Collider& c) const {
        int layer = c.Owner().Layer();
        // The range check comes before the shift, since shifting a 32-bit value by a negative
        // count or by 32 and more is undefined.
        return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) && (triggers || !c.IsTrigger());
    }
    // Stands in for Bullet's own group and mask comparison, so the groups given to objects in the
    // world play no part in queries. Bullet objects without a PhysicsObject behind them are
    // skipped.
    bool Accepts(const btBroadphaseProxy* proxy) const {
        auto* o = PhysicsObject::From(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return o && Accepts(*o);
    }
};

// Settles UseGlobal once per query, so the collectors only deal with a plain yes or no.
Filter MakeFilter(const PhysicsSystem& s, uint32_t mask, QueryTriggerInteraction q) {
    bool triggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && s.QueriesHitTriggers());
    return {mask, triggers};
}

// Bullet needs a finite end point, so infinity and NaN both become LongestCast. A negative
// distance becomes 0, which the casts treat as hitting nothing.
float CastLength(float maxDistance) {
    return std::isfinite(maxDistance) ? Mathf::Clamp(maxDistance, 0.0f, LongestCast) : LongestCast;
}

// For ray and sweep results. A plain convex shape comes without shape info and counts as child 0.
// Contacts find their child through PhysicsObject::ChildIndex instead.
Collider* ColliderOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    PhysicsObject* o = PhysicsObject::From(object);
    // For a compound child Bullet puts the child's index in the triangle index.
    return o ? o->ColliderAt(info ? info->m_triangleIndex : 0) : nullptr;
}

// The normal must already be in world space. The hit's transform is the body's when the collider
// has one, so a hit on a child part of a body leads to the body, while hit.collider still names
// the part.
RaycastHit MakeHit(Collider& c, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.point = FromBullet(point);
    hit.normal = FromBullet(normal).Normalized();
    hit.distance = distance;
    hit.collider = &c;
    hit.rigidBody = c.AttachedRigidBody();
    hit.transform = hit.rigidBody ? &hit.rigidBody->GetTransform() : &c.GetTransform();
    return hit;
}

// A hit noted during a cast; fraction runs from 0 at the start to 1 at the end.
struct Candidate {
    Collider* collider = nullptr;
    float fraction = 1.0f;
    btVector3 point, normal;
};

// Gathers ray hits. The fraction returned to Bullet is how far it still has to look, so leaving it
// at 1 makes Bullet go on reporting hits along the whole ray.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(Filter filter, bool all) : filter(filter), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderOf(r.m_collisionObject, r.m_localShapeInfo);
        // A refused collider must not shorten the ray, or an accepted one behind it would be lost.
        if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The point stays unset, because the raycasts work it out from the fraction.
        hits.push_back({c, r.m_hitFraction, {}, normal});
        m_collisionObject = r.m_collisionObject;
        // A single ray only needs to look nearer from now on.
        if (!all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    Filter filter;
    bool all;
    std::vector<Candidate> hits;
};

// Keeps just the nearest hit of a swept shape and narrows the search as it goes.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    explicit SweepCollector(Filter filter) : filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderOf(r.m_hitCollisionObject, r.m_localShapeInfo);
        // What the shape overlaps where it starts is not a hit.
        if (!c || !filter.Accepts(*c) || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        // The second test lets in a first hit at fraction exactly 1, which is not below the
        // starting value of best.fraction.
        if (r.m_hitFraction < best.fraction || !best.collider) {
            best.collider = c;
            best.fraction = r.m_hitFraction;
            // Taken as a world position despite the field's name, so unlike the normal it is not
            // rotated.
            best.point = r.m_hitPointLocal;
            best.normal = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
    Filter filter;
    Candidate best;
};

// Gathers the colliders a shape touches. The query object's address is kept to tell the two sides
// of a contact apart.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(Filter filter, const btCollisionObject* query) : filter(filter), query(query) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 1e-4f) return 0; // near, but not touching
        // The query can be on either side of the contact, so the other object is found by
        // comparison and not by position.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        PhysicsObject* o = PhysicsObject::From(other->getCollisionObject());
        Collider* c = o ? o->ColliderAt(PhysicsObject::ChildIndex(other)) : nullptr;
        // One pair of shapes can give several contact points, so a collider already in the list is
        // not added again.
        if (c && filter.Accepts(*c) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    Filter filter;
    const btCollisionObject* query;
    std::vector<Collider*> found;
};

// Shared by the sphere and box casts. The shape moves without turning, and hit is written only
// when the result is true.
bool Sweep(const char* name, const btConvexShape& shape, const Vec3& origin, const Quat& orientation,
           const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t mask,
           QueryTriggerInteraction q) {
    Vec3 dir = direction.Normalized();
    float length = CastLength(maxDistance);
    // Tested before System is called, so a cast with no direction or length neither logs nor
    // syncs.
    if (dir.SqrLength() == 0.0f || length <= 0.0f) return false;
    PhysicsSystem* s = System(name);
    if (!s) return false;
    SweepCollector collector(MakeFilter(*s, mask, q));
    btTransform from = ToBullet(origin, orientation);
    btTransform to = ToBullet(origin + dir * length, orientation);
    s->CollisionWorld().convexSweepTest(&shape, from, to, collector);
    if (!collector.best.collider) return false;
    // The distance is how far the shape's centre travelled, not how far away the contact point is:
    // fraction 0.25 of a 20 unit cast gives 5.
    hit = MakeHit(*collector.best.collider, collector.best.point, collector.best.normal,
                  collector.best.fraction * length);
    return true;
}

// Tests a shape at rest. The shape is only borrowed, so the caller's local must live until this
// returns.
std::vector<Collider*> Overlap(const char* name, btCollisionShape& shape, const Vec3& center,
                               const Quat& orientation, uint32_t mask, QueryTriggerInteraction q) {
    PhysicsSystem* s = System(name);
    if (!s) return {};
    // A temporary object that is never added to the world, so it cannot turn up in other queries.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBullet(center, orientation));
    OverlapCollector collector(MakeFilter(*s, mask, q), &query);
    s->CollisionWorld().contactTest(&query, collector);
    // Sorts by the position of each collider's object, not by its surface, so a large floor with a
    // distant origin comes after a small crate nearby. Equal distances keep the order in which
    // they were found.
    std::stable_sort(collector.found.begin(), collector.found.end(), [&](Collider* a, Collider* b) {
        return Vec3::Distance(a->GetTransform().Position(), center) <
               Vec3::Distance(b->GetTransform().Position(), center);
    });
    return collector.found;
}

// Takes from the front of a sorted list, so a short array gets the nearest: 5 found with room for
// 3 copies the first 3. A null array or a negative size gives 0.
int CopyResults(const std::vector<Collider*>& found, Collider** results, int maxResults) {
    int count = std::min(static_cast<int>(found.size()), std::max(maxResults, 0));
    if (!results) return 0;
    for (int i = 0; i < count; ++i)
        results[i] = found[static_cast<size_t>(i)];
    return count;
}

} // namespace

// Leaves hit untouched when it returns false.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    Vec3 dir = direction.Normalized();
    float length = CastLength(maxDistance);
    if (dir.SqrLength() == 0.0f || length <= 0.0f) return false;
    PhysicsSystem* s = System("Raycast");
    if (!s) return false;
    RayCollector collector(MakeFilter(*s, layerMask, triggers), false);
    s->CollisionWorld().rayTest(ToBullet(origin), ToBullet(origin + dir * length), collector);
    if (collector.hits.empty()) return false;
    // Bullet may report a far hit before a nearer one, say 0.8 and then 0.3, and both are in the
    // list, so the smallest fraction is picked here.
    auto best =
        std::min_element(collector.hits.begin(), collector.hits.end(),
                         [](const Candidate& a, const Candidate& b) { return a.fraction < b.fraction; });
    btVector3 point = ToBullet(origin + dir * (best->fraction * length));
    hit = MakeHit(*best->collider, point, best->normal, best->fraction * length);
    return true;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Returns an empty list for a zero direction, a length of zero or a missing system.
std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Vec3 dir = direction.Normalized();
    float length = CastLength(maxDistance);
    if (dir.SqrLength() == 0.0f || length <= 0.0f) return out;
    PhysicsSystem* s = System("RaycastAll");
    if (!s) return out;
    RayCollector collector(MakeFilter(*s, layerMask, triggers), true);
    s->CollisionWorld().rayTest(ToBullet(origin), ToBullet(origin + dir * length), collector);
    // Hits arrive in the order Bullet visits objects, so nearest first has to be made here.
    std::stable_sort(collector.hits.begin(), collector.hits.end(),
                     [](const Candidate& a, const Candidate& b) { return a.fraction < b.fraction; });
    for (auto& h : collector.hits)
        out.push_back(MakeHit(*h.collider, ToBullet(origin + dir * (h.fraction * length)), h.normal,
                              h.fraction * length));
    return out;
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    // A zero or negative radius becomes a tiny sphere, so the cast then acts almost like a ray.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Sweep("SphereCast", sphere, origin, Quat::Identity(), direction, hit, maxDistance, layerMask,
                 triggers);
}

bool Physics::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                      const Quat& orientation, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The sign of a half extent is dropped and a flat side gets a minimal thickness, so {1, 0, -2}
    // becomes {1, 0.0001, 2}.
    btBoxShape box(
        ToBullet({std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                  std::max(std::fabs(halfExtents.z), 1e-4f)}));
    return Sweep("BoxCast", box, center, orientation, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                      const Quat& orientation, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap("OverlapSphere", sphere, center, Quat::Identity(), layerMask, triggers);
}

// Runs the full OverlapSphere first, then copies as much as fits.
int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, Collider** results, int maxResults,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    return CopyResults(OverlapSphere(center, radius, layerMask, triggers), results, maxResults);
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                           const Quat& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    btBoxShape box(
        ToBullet({std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                  std::max(std::fabs(halfExtents.z), 1e-4f)}));
    return Overlap("OverlapBox", box, center, orientation, layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, Collider** results,
                                int maxResults, const Quat& orientation, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    return CopyResults(OverlapBox(center, halfExtents, orientation, layerMask, triggers), results,
                       maxResults);
}

// Builds the whole overlap list and only asks whether it is empty, so it costs as much as
// OverlapSphere.
bool Physics::CheckSphere(const Vec3& center, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

bool Physics::CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                       uint32_t layerMask, QueryTriggerInteraction triggers) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

// Without a current system this answers with the usual earth gravity, so callers need no check of
// their own.
Vec3 Physics::Gravity() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->Gravity() : Vec3{0.0f, -9.81f, 0.0f};
}

// With no current system the value is dropped, not kept for a later one.
void Physics::SetGravity(const Vec3& gravity) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return !s || s->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetQueriesHitTriggers(hit);
}

// The system stores whether layers collide, the opposite of ignoring, hence the negation here and
// in GetIgnoreLayerCollision.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetLayersCollide(layerA, layerB, !ignore);
}

// Without a system no pair counts as ignored.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && !s->LayersCollide(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SyncTransforms();
}

} // namespace engine
