#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the object tree.

#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *_owner; }

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s);

    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    // Product of the scales up the tree (exact without rotated, non-uniform parents).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    Vec3 TransformPoint(const Vec3& p) const { return WorldMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(const Vec3& p) const { return InverseWorldMatrix().MultiplyPoint(p); }
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return Rotation().Inverse() * d; }
    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3::Up());
    const Mat4& WorldMatrix() const;
    const Mat4& InverseWorldMatrix() const;

    Transform* Parent() const { return _parent; }
    // Moves this transform under a new parent (null: a root). With worldPositionStays the world pose
    // is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* Child(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    // Finds a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Path of names from the root, for messages.
    std::string Path() const;

    // Bumped whenever the world pose of this transform changes (its own or an ancestor's change).
    uint32_t ChangeCount() const {
        // Read from here up: the next move below a read transform bumps the counts again.
        for (const Transform* t = this; t && !t->_countRead; t = t->_parent)
            t->_countRead = true;
        return _changeCount;
    }

private:
    friend class SceneObject;
    friend class World;
    friend class TemplateInstantiator;
    friend class RectTransform;
    void MarkDirty();
    void SetNormalizedLocalRotation(const Quat& q);
    // Links this transform under `parent`, or makes its object a root of the world; the caller
    // settles the activation.
    void AttachTo(Transform* parent);
    void DetachFromParent();

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    mutable Mat4 _world;
    mutable bool _dirty = true;
    // The inverse of the world matrix, made again only after a move (placing a child by its world
    // position reads it each time).
    mutable Mat4 _inverse;
    mutable bool _inverseStale = true;
    uint32_t _changeCount = 0;
    // Whether the change count was read since it was last bumped. A transform that is dirty and
    // unread has a subtree that is too (reads mark the way up, moves the way down), so a move
    // stops marking there: moving a body every step costs what was read of its subtree since.
    mutable bool _countRead = false;
    // Carries a UI rectangle, whose layout reads the local position.
    bool _laysOut = false;
};

} // namespace engine
