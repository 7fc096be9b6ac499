#pragma once
// Holds this object's RigidBody to `connectedBody` at `anchor` (a point in this object's local space)
// while both are in the physics world; they may turn freely about it. Joined bodies do not collide.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <memory>

class btTypedConstraint;
class btRigidBody;

namespace engine {

class Registry;
class RigidBody;
class PhysicsSystem;

class BallJoint : public Component {
public:
    BallJoint();
    ~BallJoint() override;
    static void Register(Registry& r);

    RigidBody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(RigidBody* body) { _connectedBody = body; }
    Vec3 Anchor() const { return _anchor; }
    void SetAnchor(const Vec3& anchor) { _anchor = anchor; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    Ref<RigidBody> _connectedBody;
    Vec3 _anchor;
    std::unique_ptr<btTypedConstraint> _constraint;
    btRigidBody* _a = nullptr;
    btRigidBody* _b = nullptr;
};

} // namespace engine
