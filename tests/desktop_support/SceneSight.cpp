/*
 * Judges from a frame's draw list whether the player can see the point aimed at. CheckAimSight
 * works in two spaces: it casts a segment from the camera to the target's centre through the
 * shapes in the world, then projects the aim square and the first-person rig to viewport
 * rectangles and compares those. Ownership decides what a shape counts as, by walking parents with
 * Under, while mesh names pick out the bow, the hand and the see-through parts.
 */
#include "tests/desktop_support/SceneSight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/StandInParts.h"

namespace desktop_test {

namespace {

using engine::Primitive;
using engine::Vector3;

// Where along o + t d, t in [0, 1], the segment first enters the shape's bounds; a negative answer when
// it never does.
float SegmentEnters(const desktop::SceneItem& item, Vector3 from, Vector3 to) {
    // Both ends are moved into the shape's own space, where it is an unrotated unit primitive. The
    // fraction t along the segment is the same there as in the world, so results from differently
    // scaled shapes can be compared.
    const engine::Matrix4x4 toLocal = item.model.Inverse();
    const Vector3 o = toLocal.MultiplyPoint(from);
    const Vector3 d = toLocal.MultiplyPoint(to) - o;
    if (item.shape == Primitive::Sphere) {
        // |o + t d|^2 = 0.25
        const float a = Vector3::Dot(d, d), b = 2 * Vector3::Dot(o, d), c = Vector3::Dot(o, o) - 0.25f;
        // With o = (0, 0, -2) and d = (0, 0, 4), a is 16, b is -16 and c is 3.75, so disc is 16
        // and the roots are 0.375 and 0.625: the segment enters at z = -0.5.
        const float disc = b * b - 4 * a * c;
        if (a <= 0 || disc < 0) return -1;
        const float root = std::sqrt(disc);
        const float t0 = (-b - root) / (2 * a), t1 = (-b + root) / (2 * a);
        if (t1 < 0 || t0 > 1) return -1;
        // A segment that starts inside the sphere has a negative first root and counts as entering
        // at 0.
        return std::max(t0, 0.0f);
    }
    const Vector3 h = engine::PrimitiveHalfExtents(item.shape);
    const std::array<float, 3> os{o.x, o.y, o.z}, ds{d.x, d.y, d.z}, hs{h.x, h.y, h.z};
    // The range of t inside the box is narrowed one axis at a time; once it is empty, the segment
    // misses. Starting from 0 to 1 keeps the answer on the segment.
    float enter = 0, leave = 1;
    for (size_t i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces would divide by almost zero. It either lies
        // outside them for its whole length or puts no limit on t.
        if (std::abs(ds[i]) < 1e-9f) {
            if (std::abs(os[i]) > hs[i]) return -1;
            continue;
        }
        float t0 = (-hs[i] - os[i]) / ds[i], t1 = (hs[i] - os[i]) / ds[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1;
    }
    return enter;
}

bool IsBowOrHand(std::string_view mesh) { return mesh == "hand" || mesh.starts_with("gong_"); }

// Parts that never hide a target: arrows, and the sight the player looks through.
bool SeeThrough(std::string_view mesh) { return mesh == "arrow" || mesh == "sight_ring"; }

// Corners at or before the near plane are left out, since their projection would be meaningless. A
// shape partly behind the camera is therefore measured by its remaining corners, and one wholly
// behind gives an empty rectangle.
ViewRect ProjectBounds(const desktop::SceneItem& item, const engine::Camera& camera) {
    ViewRect rect;
    const Vector3 h = engine::PrimitiveHalfExtents(item.shape);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose the sign on each axis: 5 is +x, -y, +z.
        const Vector3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
        const Vector3 v = camera.WorldToViewportPoint(item.model.MultiplyPoint(local));
        if (v.z > camera.NearClipPlane()) rect.Add(v.x, v.y);
    }
    return rect;
}

// Two fixed decimals, as in "(0.31, 0.00)". CheckAimSight cuts the four characters after the
// bracket to get x alone, so a change of format here breaks that message.
std::string Viewport(float x, float y) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << "(" << x << ", " << y << ")";
    return out.str();
}

}  // namespace

// The default rectangle is inside out, so the first point sets all four sides. A single point
// gives a rectangle of no area that is still not Empty.
void ViewRect::Add(float x, float y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

// A null object or a null root gives false, so an AimSight without a target or rig simply excludes
// nothing.
bool Under(const engine::GameObject* object, const engine::GameObject* root) {
    for (; object; object = object->Parent()) {
        if (object == root) return true;
    }
    return false;
}

std::string PathOf(const engine::GameObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

ViewRect RigViewportBounds(const std::vector<desktop::SceneItem>& items, const engine::Camera& camera,
                           const engine::GameObject& rig) {
    ViewRect all;
    for (const desktop::SceneItem& item : items) {
        // Faded parts are skipped here, as in the sight checks: only shapes with alpha of at least
        // 0.999 can cover something.
        if (!IsBowOrHand(item.mesh) || !Under(item.owner, &rig) || item.color.a < 0.999f) continue;
        const ViewRect part = ProjectBounds(item, camera);
        if (part.Empty()) continue;
        all.Add(part.x0, part.y0);
        all.Add(part.x1, part.y1);
    }
    return all;
}

std::vector<std::string> CheckAimSight(const std::vector<desktop::SceneItem>& items,
                                       const engine::Camera& camera, const AimSight& sight) {
    std::vector<std::string> faults;
    const Vector3 eye = camera.GetTransform().Position();

    // The line of sight: the nearest opaque shape that is neither the target's, the rig's nor see-through.
    std::vector<std::string> blockers;
    for (const desktop::SceneItem& item : items) {
        if (item.color.a < 0.999f || SeeThrough(item.mesh) || !item.owner) continue;
        if (Under(item.owner, sight.target) || Under(item.owner, sight.rig)) continue;
        if (std::any_of(sight.otherTargets.begin(), sight.otherTargets.end(),
                        [&](const engine::GameObject* other) { return Under(item.owner, other); }))
            continue;
        const float t = SegmentEnters(item, eye, sight.centre);
        // A negative t is a miss, and 0 means the camera is inside the shape. Shapes first met at
        // the centre itself or beyond it do not block.
        if (t >= 0 && t < 0.999f) {
            const std::string line = "prop '" + PathOf(*item.owner) + "' between camera and target";
            // Each prop is named once, even when several of its shapes cross the line.
            if (std::find(blockers.begin(), blockers.end(), line) == blockers.end()) blockers.push_back(line);
        }
    }
    faults.insert(faults.end(), blockers.begin(), blockers.end());

    if (sight.rig) {
        const ViewRect rig = RigViewportBounds(items, camera, *sight.rig);
        // A rig wholly past the right edge takes up none of the screen and is not reported.
        if (!rig.Empty() && rig.x1 > kRigWidthShare && rig.x0 < 1)
            faults.push_back("first-person bow and hand reach " + Viewport(rig.x1, 0).substr(1, 4) +
                             " of the screen's width");
    }

    // The square the player aims at, on the screen.
    const Vector3 c = camera.WorldToViewportPoint(sight.centre);
    // Projected x and y mean nothing for a point behind the near plane, so the screen checks end
    // here.
    if (c.z <= camera.NearClipPlane()) {
        if (sight.inView) faults.push_back("target behind the camera");
        return faults;
    }
    const Vector3 up = camera.GetTransform().Up(), right = camera.GetTransform().Right();
    ViewRect aim;
    // The square is spanned by the camera's own right and up, so it faces the viewer however the
    // target is turned.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            const Vector3 v = camera.WorldToViewportPoint(sight.centre + right * (sx * sight.aimHalfSize) +
                                                          up * (sy * sight.aimHalfSize));
            aim.Add(v.x, v.y);
        }
    }
    if (aim.x0 < kViewMargin || aim.y0 < kViewMargin || aim.x1 > 1 - kViewMargin ||
        aim.y1 > 1 - kViewMargin) {
        if (sight.inView) faults.push_back("target centre " + Viewport(c.x, c.y) + " not inside the view");
        // A square partly on the screen can still be covered, so the rig is checked; one wholly
        // off it has nothing left to cover.
        if (aim.x1 < 0 || aim.x0 > 1 || aim.y1 < 0 || aim.y0 > 1) return faults;
    }

    if (sight.rig && sight.clearOfRig) {
        for (const desktop::SceneItem& item : items) {
            if (!IsBowOrHand(item.mesh) || !Under(item.owner, sight.rig) || item.color.a < 0.999f) continue;
            const ViewRect part = ProjectBounds(item, camera);
            if (part.Overlaps(aim)) {
                faults.push_back("'" + std::string(item.mesh) +
                                 "' of the first-person rig over the target at " + Viewport(c.x, c.y));
                break;
            }
        }
        // The nocked arrow points at the target from below the line of sight: none of it hides the centre.
        for (const desktop::SceneItem& item : items) {
            // The arrow is held to a looser rule than the bow and hand: its rectangle may overlap
            // the aim square but not contain the centre point.
            if (item.mesh != "arrow" || !Under(item.owner, sight.rig)) continue;
            const ViewRect part = ProjectBounds(item, camera);
            if (!part.Empty() && part.x0 <= c.x && c.x <= part.x1 && part.y0 <= c.y && c.y <= part.y1) {
                faults.push_back("the nocked arrow over the target's centre at " + Viewport(c.x, c.y));
                break;
            }
        }
    }
    return faults;
}

}  // namespace desktop_test
