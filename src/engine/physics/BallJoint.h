#pragma once
// Holds this object's RigidBody to `connectedBody` at `anchor` (a point in this object's local space)
// while both are in the physics world; they may turn freely about it. Joined bodies do not collide.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <LinearMath/btVector3.h>

#include <memory>

class btTypedConstraint;
class btRigidBody;

namespace engine {

class Registry;
class RigidBody;
class PhysicsSystem;

class BallJoint final : public Component {
public:
    BallJoint();
    ~BallJoint() override;
    static void Register(Registry& r);

    RigidBody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(RigidBody* body);
    Vec3 Anchor() const { return _anchor; }
    void SetAnchor(const Vec3& anchor) { _anchor = anchor; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    Ref<RigidBody> _connectedBody;
    Vec3 _anchor;
    // Kept by the physics system while the joint is registered.
    std::unique_ptr<btTypedConstraint> _constraint;
    RigidBody* _own = nullptr; // the registered body on this object
    // The pivot in each body's frame, taken when these two bodies were joined.
    const RigidBody* _pivotOwn = nullptr;
    const RigidBody* _pivotOther = nullptr;
    btVector3 _pivotInA{0, 0, 0};
    btVector3 _pivotInB{0, 0, 0};
    btRigidBody* _a = nullptr;
    btRigidBody* _b = nullptr;
    bool _registered = false;
    uint32_t _index = 0;
};

} // namespace engine
