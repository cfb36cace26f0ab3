#pragma once

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <vector>

namespace engine {

enum class Space { World = 0, Self = 1 };
std::vector<std::pair<const char*, Space>> enumNames(Space);

// Position, rotation and scale of a game object, relative to its parent.
class Transform : public Component {
    ENGINE_CLASS(Transform)

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& v) { localPosition_ = v; }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q) { localRotation_ = q.normalized(); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& v) { localScale_ = v; }

    Vector3 position() const;
    void setPosition(const Vector3& world);
    Quaternion rotation() const;
    void setRotation(const Quaternion& world);
    // Euler angles in degrees (z, then x, then y), read back in 0..360.
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void setForward(const Vector3& v) { setRotation(Quaternion::LookRotation(v)); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // The shortest rotation that turns the world up axis onto v.
    void setUp(const Vector3& v) { setRotation(Quaternion::FromToRotation(Vector3::up(), v)); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    Ref<Transform> parent() const { return parent_; }
    // Reparents keeping the world pose (position, rotation and, as far as it can, scale).
    void setParent(const Ref<Transform>& p) { SetParent(p, true); }
    void SetParent(const Ref<Transform>& p, bool worldPositionStays);
    int childCount() const;
    Ref<Transform> GetChild(int index) const;
    // The live children in order, read once: walks over a whole tree use it, since each
    // childCount/GetChild call tidies the list (a walk by index would be quadratic).
    std::vector<Ref<Transform>> children() const;
    Ref<Transform> Find(const std::string& name) const;

    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Translate(const Vector3& v, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    // Directions with scale (for colliders).
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

private:
    friend class GameObject;
    friend class Engine;
    void prune() const;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Ref<Transform> parent_;
    mutable std::vector<Ref<Transform>> children_;
};

} // namespace engine
