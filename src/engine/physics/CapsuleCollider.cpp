/*
 * Builds a Bullet capsule along the chosen local axis from the radius, the full height and the
 * object's world scale. The setters store their value and then call ShapeChanged, which has a
 * registered collider's shape replaced.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Registry.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

void CapsuleCollider::Register(Registry& r) {
    ENGINE_ENUM(r, CapsuleDirection, X, Y, Z);
    ENGINE_COMPONENT(r, CapsuleCollider)
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    _direction = direction;
    ShapeChanged();
}

BuiltShape CapsuleCollider::MakeShape(const Vec3& scale) const {
    // The axis scale stretches the length; the larger of the other two widens the radius.
    float axisScale = 1.0f, sideScale = 1.0f;
    switch (_direction) {
    case CapsuleDirection::X:
        axisScale = scale.x;
        sideScale = std::max(scale.y, scale.z);
        break;
    case CapsuleDirection::Y:
        axisScale = scale.y;
        sideScale = std::max(scale.x, scale.z);
        break;
    case CapsuleDirection::Z:
        axisScale = scale.z;
        sideScale = std::max(scale.x, scale.y);
        break;
    }
    // With direction Y, radius 0.5, height 2 and scale (1, 3, 2), the radius becomes 0.5 * 2 = 1,
    // the height 2 * 3 = 6 and the straight part 6 - 2 = 4. The minimum keeps a zero radius from
    // giving an empty shape.
    float radius = std::max(std::fabs(_radius) * sideScale, 1e-4f);
    float height = std::fabs(_height) * axisScale;
    // The straight part between the caps; a capsule shorter than its caps is a sphere.
    float straight = std::max(height - 2.0f * radius, 0.0f);
    BuiltShape built;
    // Bullet's capsule classes take the length without the caps, and each has its axis built in,
    // so the shape needs no rotation and only the offset is filled in.
    switch (_direction) {
    case CapsuleDirection::X:
        built.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
        break;
    case CapsuleDirection::Y:
        built.shape = std::make_unique<btCapsuleShape>(radius, straight);
        break;
    case CapsuleDirection::Z:
        built.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
        break;
    }
    built.offset = Vec3::Scale(Center(), scale);
    return built;
}

} // namespace engine
