/*
 * Keeps the object tree and works out world poses from local ones on demand. Setters write a local
 * value and call MarkDirty, which flags the subtree; the matrix getters rebuild a flagged matrix
 * through the parent chain at the next read and cache it, while world rotation and scale are
 * multiplied up the chain at every call. Reparenting detaches, attaches, rewrites the local pose
 * if the world pose is to stay, and then settles activation through the world. A transform without
 * a parent has its place in the world's root list.
 */
#include "engine/core/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// A dirty matrix implies a stale inverse, since the inverse is only made after WorldMatrix has
// cleared the flag. The early return can therefore skip _inverseStale as well.
void Transform::MarkDirty() {
    if (_dirty && !_countRead) return;
    _dirty = true;
    _inverseStale = true;
    _countRead = false;
    ++_changeCount;
    for (Transform* c : _children)
        c->MarkDirty();
}

namespace {
// Exact, unlike Quat's ==, which takes nearby rotations as equal.
bool SameQuat(const Quat& a, const Quat& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
} // namespace

// A setter given the value already held changes nothing, so nothing below is marked as moved.
void Transform::SetLocalPosition(const Vec3& p) {
    if (p == _localPosition) return;
    _localPosition = p;
    // A rectangle's place in its parent rectangle is a layout input; the rectangle that tops a tree
    // (a canvas root) only carries the whole tree along and changes no layout in it.
    if (_laysOut && _parent && _parent->_laysOut) _owner->GetWorld().MarkTreeChanged();
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    SetNormalizedLocalRotation(q.Normalized());
}

void Transform::SetNormalizedLocalRotation(const Quat& q) {
    if (SameQuat(q, _localRotation)) return;
    _localRotation = q;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    if (s == _localScale) return;
    _localScale = s;
    MarkDirty();
}

const Mat4& Transform::WorldMatrix() const {
    if (_dirty) {
        Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
        // Asking the parent refreshes its dirty ancestors first, so a clean matrix has clean ones
        // above it; the early return in MarkDirty relies on that.
        _world = _parent ? _parent->WorldMatrix() * local : local;
        _dirty = false;
    }
    return _world;
}

const Mat4& Transform::InverseWorldMatrix() const {
    const Mat4& world = WorldMatrix();
    if (_inverseStale) {
        _inverse = world.Inverse();
        _inverseStale = false;
    }
    return _inverse;
}

Vec3 Transform::Position() const {
    const Mat4& m = WorldMatrix();
    return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

// Built from the rotations alone, not taken out of the world matrix, so scale in the chain cannot
// distort it. Normalizing at each level keeps rounding from building up in a deep tree.
Quat Transform::Rotation() const {
    return _parent ? (_parent->Rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(const Quat& q) {
    SetNormalizedLocalRotation(_parent ? (_parent->Rotation().Inverse() * q).Normalized() : q.Normalized());
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::LossyScale() const {
    return _parent ? Vec3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    if (worldSpace)
        SetPosition(Position() + delta);
    else
        SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(const Vec3& euler, bool worldSpace) {
    Quat r = Quat::Euler(euler);
    // The order of the product picks the axes: with r on the left the turn is about the world's
    // axes, on the right about the transform's own.
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(_localRotation * r);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - Position();
    // Closer than a millionth of a unit (1e-12 squared) there is no usable direction, so the
    // rotation stays as it is.
    if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}

void Transform::DetachFromParent() {
    _owner->GetWorld().MarkTreeChanged();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
    } else if (_owner->_inWorld) {
        // A root is listed once; the world and a scene load free roots from the front.
        auto& roots = _owner->GetWorld()._roots;
        if (auto it = std::find(roots.begin(), roots.end(), _owner); it != roots.end()) roots.erase(it);
    }
}

void Transform::AttachTo(Transform* parent) {
    _owner->GetWorld().MarkTreeChanged();
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
    else if (_owner->_inWorld)
        _owner->GetWorld()._roots.push_back(_owner);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // The walk starts at the new parent itself, so making a transform its own parent is refused
    // too. A cycle would make every walk up the tree endless.
    for (Transform* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("SetParent: '", Path(), "' cannot become a child of its own descendant '",
                       parent->Path(), "'");
            return;
        }
    }
    // Read before the links change, because these values are computed through the old parent.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    bool wasActive = _owner->ActiveInHierarchy();
    DetachFromParent();
    AttachTo(parent);
    if (worldPositionStays) {
        // The fields are written directly; the single MarkDirty below then covers position,
        // rotation and scale, and is needed for the new parent even if the local values stay.
        _localPosition = parent ? parent->InverseTransformPoint(pos) : pos;
        _localRotation = parent ? (parent->Rotation().Inverse() * rot).Normalized() : rot;
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale
        // is 0 the world value is stored undivided, which avoids a division by zero.
        _localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    MarkDirty();
    // A new parent may change whether the subtree is active.
    bool nowActive = _owner->_activeSelf && (!parent || parent->_owner->ActiveInHierarchy());
    if (_owner->_inWorld && nowActive != wasActive) _owner->GetWorld().ChangeActivation(*_owner, nowActive);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

Transform* Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// "Body/Arm" is taken as "Body", then "Arm" below it. Empty parts and "." are skipped, so an empty
// path gives this transform. Only the first child of a matching name is followed; a later one of
// the same name is not tried if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->_owner->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : std::vector<Transform*>{};
    if (!_parent) {
        const auto& roots = _owner->GetWorld()._roots;
        auto it = std::find(roots.begin(), roots.end(), _owner);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    _owner->GetWorld().MarkTreeChanged();
    if (!_parent) {
        auto& roots = _owner->GetWorld()._roots;
        roots.erase(std::remove(roots.begin(), roots.end(), _owner), roots.end());
        // The index counts places once this entry is taken out: moving A to 1 in A, B, C leaves B,
        // C and gives B, A, C. Clamping turns any index past the end into the last place, which
        // SetAsLastSibling uses.
        index = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + index, _owner);
        return;
    }
    auto& list = _parent->_children;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

std::string Transform::Path() const {
    std::string p = _owner->Name();
    for (const Transform* t = _parent; t; t = t->_parent)
        p = t->_owner->Name() + "/" + p;
    return p;
}

} // namespace engine
