/*
 * Registers the sphere's radius as a field and builds its Bullet shape from the radius, centre and
 * object scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Registry.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

void SphereCollider::Register(Registry& r) {
    ENGINE_COMPONENT(r, SphereCollider).Base<Collider>().Field("radius", &SphereCollider::_radius);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

BuiltShape SphereCollider::MakeShape(const Vec3& scale) const {
    float largest = std::max(scale.x, std::max(scale.y, scale.z));
    BuiltShape built;
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; the floor keeps a zero radius or scale from making
    // a zero-sized shape.
    built.shape = std::make_unique<btSphereShape>(std::max(std::fabs(_radius) * largest, 1e-4f));
    built.offset = Vec3::Scale(Center(), scale);
    return built;
}

} // namespace engine
