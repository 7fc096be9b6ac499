#pragma once
// A box of `size` around `center`, in the object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void Register(Registry& r);

    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size);
    BuiltShape MakeShape(const Vec3& scale) const override;

private:
    Vec3 _size = Vec3::One();
};

} // namespace engine
