#include "engine/physics/ShapeOverlap.h"

#include <algorithm>

namespace engine {

namespace {

struct Swept {
    const WorldShape* shape;
    Vector3 sweep;
    Vector3 Support(Vector3 d) const {
        Vector3 p = shape->Support(d);
        return Vector3::Dot(d, sweep) < 0.0f ? p - sweep : p;
    }
};

bool SameDirection(Vector3 a, Vector3 b) { return Vector3::Dot(a, b) > 0.0f; }

// The simplex holds up to 4 points of the Minkowski difference, newest first; updates it and the search
// direction; true when the origin is enclosed.
bool Line(Vector3* s, int& n, Vector3& d) {
    Vector3 a = s[0], b = s[1];
    Vector3 ab = b - a, ao = -a;
    if (SameDirection(ab, ao)) {
        d = Vector3::Cross(Vector3::Cross(ab, ao), ab);
        if (d.SqrMagnitude() < 1e-18f) return true;  // origin on the segment
    } else {
        n = 1;
        d = ao;
    }
    return false;
}

bool Triangle(Vector3* s, int& n, Vector3& d) {
    Vector3 a = s[0], b = s[1], c = s[2];
    Vector3 ab = b - a, ac = c - a, ao = -a;
    Vector3 abc = Vector3::Cross(ab, ac);
    if (SameDirection(Vector3::Cross(abc, ac), ao)) {
        if (SameDirection(ac, ao)) {
            s[1] = c;
            n = 2;
            d = Vector3::Cross(Vector3::Cross(ac, ao), ac);
            if (d.SqrMagnitude() < 1e-18f) return true;
            return false;
        }
        n = 2;
        return Line(s, n, d);
    }
    if (SameDirection(Vector3::Cross(ab, abc), ao)) {
        n = 2;
        return Line(s, n, d);
    }
    float side = Vector3::Dot(abc, ao);
    if (std::fabs(side) < 1e-18f) return true;  // origin in the triangle's plane, inside it
    if (side > 0.0f) {
        d = abc;
    } else {
        s[1] = c;
        s[2] = b;
        d = -abc;
    }
    return false;
}

bool Tetrahedron(Vector3* s, int& n, Vector3& d) {
    Vector3 a = s[0], b = s[1], c = s[2], e = s[3];
    Vector3 ab = b - a, ac = c - a, ae = e - a, ao = -a;
    Vector3 abc = Vector3::Cross(ab, ac);
    Vector3 ace = Vector3::Cross(ac, ae);
    Vector3 aeb = Vector3::Cross(ae, ab);
    if (SameDirection(abc, ao)) {
        n = 3;
        return Triangle(s, n, d);
    }
    if (SameDirection(ace, ao)) {
        s[1] = c;
        s[2] = e;
        n = 3;
        return Triangle(s, n, d);
    }
    if (SameDirection(aeb, ao)) {
        s[1] = e;
        s[2] = b;
        n = 3;
        return Triangle(s, n, d);
    }
    return true;
}

template <class A, class B>
bool Gjk(const A& a, const B& b, Vector3 start) {
    auto support = [&](Vector3 d) { return a.Support(d) - b.Support(-d); };
    Vector3 d = start.SqrMagnitude() > 1e-18f ? start : Vector3::right();
    Vector3 s[4];
    int n = 1;
    s[0] = support(d);
    d = -s[0];
    // Curved shapes converge rather than terminate; touching within the cap counts as apart.
    for (int iter = 0; iter < 64; ++iter) {
        if (d.SqrMagnitude() < 1e-18f) return true;
        Vector3 p = support(d);
        if (Vector3::Dot(p, d) < 0.0f) return false;
        for (int i = n; i > 0; --i) s[i] = s[i - 1];
        s[0] = p;
        ++n;
        bool enclosed = false;
        switch (n) {
            case 2:
                enclosed = Line(s, n, d);
                break;
            case 3:
                enclosed = Triangle(s, n, d);
                break;
            default:
                enclosed = Tetrahedron(s, n, d);
                break;
        }
        if (enclosed) return true;
    }
    return false;
}

// Signed extents of a support-mapped shape along a plane's normal straddle zero.
template <class S>
bool StraddlesPlane(const S& shape, const WorldShape& plane) {
    Vector3 nrm = plane.PlaneNormal();
    float hi = Vector3::Dot(shape.Support(nrm) - plane.center, nrm);
    float lo = Vector3::Dot(shape.Support(-nrm) - plane.center, nrm);
    return lo <= 0.0f && hi >= 0.0f;
}

}  // namespace

bool ShapeOverlap::Intersect(const WorldShape& a, Vector3 sweep, const WorldShape& b) {
    Swept sa{&a, sweep};
    if (!b.bounded && !a.bounded) {
        Vector3 na = a.PlaneNormal(), nb = b.PlaneNormal();
        if (Vector3::Cross(na, nb).SqrMagnitude() > 1e-12f) return true;
        // Parallel planes: touching when the sweep carries a across b.
        float now = Vector3::Dot(a.center - b.center, nb);
        float before = now - Vector3::Dot(sweep, nb);
        return std::min(now, before) <= 1e-6f && std::max(now, before) >= -1e-6f;
    }
    if (!b.bounded) return StraddlesPlane(sa, b);
    if (!a.bounded) {
        // Sweeping a plane is the same as sweeping b the other way.
        Swept sb{&b, -sweep};
        return StraddlesPlane(sb, a);
    }
    // Bounds first: most pairs are far apart.
    Vector3 aMin = Vector3::Min(a.boundsMin, a.boundsMin - sweep);
    Vector3 aMax = Vector3::Max(a.boundsMax, a.boundsMax - sweep);
    for (int i = 0; i < 3; ++i) {
        if (aMin[i] > b.boundsMax[i] || b.boundsMin[i] > aMax[i]) return false;
    }
    return Gjk(sa, b, (a.center - sweep * 0.5f) - b.center);
}

}  // namespace engine
