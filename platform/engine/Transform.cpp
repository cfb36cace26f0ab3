/*
 * Keeps a tree of transforms in which only local position, rotation and scale are stored. World
 * values are worked out on each call by recursing up through the parents, so nothing needs
 * refreshing when an ancestor moves. World setters convert back into the parent's space before
 * storing. SetParent keeps the parent link and the child lists in step, while prune drops empty
 * child references before the lists are read.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<std::pair<const char*, Space>> enumNames(Space) {
    return {{"World", Space::World}, {"Self", Space::Self}};
}

const ClassInfo& Transform::Class() {
    static const ClassInfo info = ClassBuilder<Transform>("Transform").base<Component>().build();
    return info;
}

namespace {
// Divides per axis and gives 0 where the divisor is 0, so undoing a flattened axis yields 0
// instead of infinity or NaN.
Vector3 divide(const Vector3& a, const Vector3& b) {
    auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
} // namespace

// Const because the read-only child queries call it; children_ is mutable for that reason.
void Transform::prune() const {
    std::erase_if(children_, [](const Ref<Transform>& c) { return !c; });
}

// Scale comes first, then rotation, then translation, and the parent repeats this on the result.
// With position (1, 0, 0), scale 2 and no rotation, point (1, 0, 0) becomes (3, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& p) const {
    const Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    auto par = parent_.get();
    return par ? par->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse: the ancestors first, then this translation, rotation and
// scale.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    auto par = parent_.get();
    const Vector3 inParent = par ? par->InverseTransformPoint(p) : p;
    return divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    const Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    auto par = parent_.get();
    return par ? par->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    auto par = parent_.get();
    const Vector3 inParent = par ? par->InverseTransformVector(v) : v;
    return divide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

Vector3 Transform::position() const {
    auto par = parent_.get();
    return par ? par->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& world) {
    auto par = parent_.get();
    localPosition_ = par ? par->InverseTransformPoint(world) : world;
}

// Normalizing at each level keeps rounding errors from building up along a deep chain.
Quaternion Transform::rotation() const {
    auto par = parent_.get();
    return par ? (par->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(const Quaternion& world) {
    auto par = parent_.get();
    localRotation_ = par ? (Quaternion::Inverse(par->rotation()) * world).normalized() : world.normalized();
}

// Multiplies scales per axis and ignores rotation, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    auto par = parent_.get();
    return par ? Vector3::Scale(par->lossyScale(), localScale_) : localScale_;
}

// Does nothing when the parent is unchanged or when p is this transform or one of its descendants.
// An empty p makes this a root; otherwise this becomes the last child of p.
void Transform::SetParent(const Ref<Transform>& p, bool worldPositionStays) {
    if (p.get() == parent_.get())
        return;
    for (auto* a = p.get(); a; a = a->parent_.get())
        if (a == this)
            return; // would make a cycle
    // The world pose must be read before parent_ changes, since these getters walk up through the
    // current parent.
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();
    if (auto* old = parent_.get())
        std::erase_if(old->children_, [this](const Ref<Transform>& c) { return c.get() == this || !c; });
    parent_ = p;
    if (auto* np = p.get())
        np->children_.emplace_back(this);
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        auto* np = p.get();
        // World scale 2 under a parent of world scale 4 is stored as local scale 0.5.
        localScale_ = np ? divide(scale, np->lossyScale()) : scale;
    }
}

int Transform::childCount() const {
    prune();
    return static_cast<int>(children_.size());
}

Ref<Transform> Transform::GetChild(int index) const {
    prune();
    return element(children_, index);
}

std::vector<Ref<Transform>> Transform::children() const {
    prune();
    return children_;
}

// Searches direct children only and returns the first match, or an empty reference.
Ref<Transform> Transform::Find(const std::string& name) const {
    prune();
    for (auto& c : children_)
        if (c->name() == name)
            return c;
    return {};
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    const Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::Translate(const Vector3& v, Space space) {
    // TransformDirection leaves scale out, so moving by (0, 0, 1) in Self space covers one world
    // unit even on a scaled object.
    setPosition(position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned first, then the object itself by the same rotation, so
    // it keeps its facing relative to the point.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

} // namespace engine
