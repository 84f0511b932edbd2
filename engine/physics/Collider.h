#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;
class Transform;

// Base of the collider components. A collider takes part in queries and trigger events while it is enabled
// and its object is active in the hierarchy; it lies on its object's layer and follows its object's world
// position, rotation and lossy scale. Main thread only.
//
// A trigger reports entry and exit instead of blocking. Trigger events need a moving side: a collider
// with a Rigidbody on its object or an ancestor, or one marked as a trigger mover (moved by script). A mover
// is swept each frame from where it was in the previous physics pass to where it is now.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    bool TriggerMover() const { return triggerMover_; }
    void SetTriggerMover(bool mover) { triggerMover_ = mover; }

    // The Rigidbody on this object or its nearest ancestor with one; null when none.
    Rigidbody* AttachedRigidbody() const;
    int Layer() const;
    bool Participates() const { return IsActiveAndEnabled(); }

    // This collider's primitives, placed in the world now. Invalid primitives are skipped. The placement is
    // cached and reused while the local transforms up the hierarchy and the shape settings are unchanged,
    // so repeated queries cost a comparison per ancestor rather than a matrix chain. The reference is valid
    // until the next call on this collider.
    const std::vector<WorldShape>& WorldShapes() const;
    void AppendWorldShapes(std::vector<WorldShape>& out) const;
    // This collider alone, whatever its layer or trigger flag.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    // The next trigger pass starts the sweep here instead of at the last pass's position (after a teleport).
    void ResetSweep();

protected:
    Collider();
    virtual void AppendLocalShapes(std::vector<ColliderShape>& out) const = 0;
    // Subclasses call this whenever a setting that changes their shapes changes.
    void ShapesChanged() { ++shapeVersion_; }
    // Setters shared by the shapes: a length must be finite and 0 or more, an axis 0 (x), 1 (y) or 2 (z).
    // Anything else is refused with a logged error naming `setter` ("SphereCollider::SetRadius").
    bool SetLength(float& field, float value, const char* setter);
    bool SetAxisIndex(int& field, int axis, const char* setter);

private:
    struct Level {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    bool CacheValid() const;

    bool isTrigger_ = false;
    bool triggerMover_ = false;
    unsigned long long shapeVersion_ = 1;
    mutable unsigned long long cachedVersion_ = 0;
    mutable std::vector<Level> cachedChain_;  // this object's transform first, then each ancestor's
    mutable std::vector<WorldShape> cachedShapes_;
    mutable unsigned long long bodyVersion_ = 0;  // the hierarchy's version when cachedBody_ was found
    mutable Rigidbody* cachedBody_ = nullptr;
};

// A collider whose shape sits at a local centre.
class CenteredCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center) {
        center_ = center;
        ShapesChanged();
    }

protected:
    Vector3 center_;
};

}  // namespace engine
