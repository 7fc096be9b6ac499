#pragma once
// A sphere around `center`; the largest axis of the object's scale scales the radius.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void Register(Registry& r);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    BuiltShape MakeShape(const Vec3& scale) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
