/*
 * Builds a Bullet box from the collider's size and the object's world scale, and has the shape
 * replaced through ShapeChanged when the size is set.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Registry.h"
#include "engine/physics/BulletConvert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

void BoxCollider::Register(Registry& r) {
    ENGINE_COMPONENT(r, BoxCollider).Base<Collider>().Field("size", &BoxCollider::_size);
}

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    ShapeChanged();
}

BuiltShape BoxCollider::MakeShape(const Vec3& scale) const {
    Vec3 half = Vec3::Scale(_size, scale) * 0.5f;
    // Each half extent is kept at 1e-4 or more, so a flat size still has volume: size (2, 4, 0) at
    // scale 1 gives (1, 2, 0.0001), and the margin below becomes 0.00005 instead of 0.04.
    half = {std::max(std::fabs(half.x), 1e-4f), std::max(std::fabs(half.y), 1e-4f),
            std::max(std::fabs(half.z), 1e-4f)};
    BuiltShape built;
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin sits inside the half extents; keep it small against thin boxes.
    box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    built.shape = std::move(box);
    built.offset = Vec3::Scale(Center(), scale);
    return built;
}

} // namespace engine
