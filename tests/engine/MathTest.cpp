/*
 * Fixes the conventions of the math types with known values: the order and direction of rotations,
 * the ranges angles are read back in, the layout of matrices and the rounding of scalars. Most
 * tests run a table of inputs through one operation and compare within a tolerance, while others
 * check a property such as an inverse giving the identity. Rotations are compared by the angle
 * between them or by what they do to a vector, because q and -q are the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

// Compares each component on its own, so the tolerance bounds the error per axis and not the
// length of the difference.
void ExpectVecNear(Vector3 actual, Vector3 expected, float tol, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// ---- Euler read-back ----

struct EulerCase {
    // Angles in degrees, in x, y, z order. They may be negative or beyond a full turn; the
    // expected ones lie in 0 to 360.
    Vector3 in;
    Vector3 expected;
};

TEST(MathEuler, ReadBackTable) {
    const std::vector<EulerCase> cases = {
        {{-25.6f, 0, 0}, {334.4f, 0, 0}},   {{10, 20, 30}, {10, 20, 30}},     {{0, -90, 0}, {0, 270, 0}},
        {{90, 0, 0}, {90, 0, 0}},           {{0, 0, -45}, {0, 0, 315}},       {{0, 0, 0}, {0, 0, 0}},
        {{-30, 200, 170}, {330, 200, 170}}, {{45, 450, -370}, {45, 90, 350}}, {{89, 10, 20}, {89, 10, 20}},
        {{-90, 30, 0}, {270, 30, 0}},
    };
    for (const EulerCase& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        SCOPED_TRACE(testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") read "
                                        << e.x << ", " << e.y << ", " << e.z);
        for (int i = 0; i < 3; ++i) {
            // Read-back angles lie in [0, 360): -25.6 reads as 334.4, 450 as 90 and -370 as 350,
            // and 360 itself must never appear.
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            EXPECT_NEAR(e[i], c.expected[i], 2e-3f);
        }
    }
}

TEST(MathEuler, GimbalPutsYawRollIntoYAndKeepsTheRotation) {
    for (Vector3 in :
         {Vector3{90, 30, 40}, Vector3{-90, 30, 40}, Vector3{90, -120, 75}, Vector3{89.99f, 30, 40}}) {
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.EulerAngles();
        // At a pitch of 90 or -90 yaw and roll turn about the same line, so only their combination
        // is defined. Roll is reported as exactly 0, also for 89.99, which is near enough to count
        // as the pole.
        EXPECT_EQ(e.z, 0.0f);
        // DeltaAngle compares around the circle, since a pitch of -90 is read back as 270.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, in.x), 0.0f, 1e-2f);
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 1e-2f);
    }
    // Pitched straight down, yaw 30 with roll 40 is the same as yaw -10 with no roll.
    EXPECT_NEAR(Quaternion::Euler(90, 30, 40).EulerAngles().y, 350.0f, 1e-2f);
}

TEST(MathEuler, ComposesRollThenPitchThenYaw) {
    const float x = 20, y = -70, z = 110;
    // The rightmost factor acts first, so this product rolls about z, then pitches about x, then
    // yaws about y.
    const Quaternion composed = Quaternion::AngleAxis(y, Vector3::up()) *
                                Quaternion::AngleAxis(x, Vector3::right()) *
                                Quaternion::AngleAxis(z, Vector3::forward());
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(x, y, z), composed), 1e-3f);
    // a * b applies b first.
    const Quaternion a = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::right());
    ExpectVecNear((a * b) * Vector3::forward(), a * (b * Vector3::forward()), 1e-5f, "a*b");
    // b pitches forward to down, and the yaw a leaves down where it is. In the other order forward
    // would yaw to right and the pitch about right would leave it there, so the result tells the
    // two orders apart.
    ExpectVecNear((a * b) * Vector3::forward(), Vector3::down(), 1e-5f, "a*b forward");
}

// ---- Rotation directions ----

struct DirectionCase {
    // A quarter turn about axis must carry in to expected; name labels the failure message.
    Vector3 axis;
    Vector3 in;
    Vector3 expected;
    const char* name;
};

TEST(MathRotation, DirectionTable) {
    const std::vector<DirectionCase> cases = {
        {Vector3::up(), Vector3::forward(), Vector3::right(), "yaw +90: forward -> right"},
        {Vector3::up(), Vector3::right(), Vector3::back(), "yaw +90: right -> back"},
        {Vector3::up(), Vector3::up(), Vector3::up(), "yaw +90: up fixed"},
        {Vector3::right(), Vector3::forward(), Vector3::down(), "pitch +90: forward -> down"},
        {Vector3::right(), Vector3::up(), Vector3::forward(), "pitch +90: up -> forward"},
        {Vector3::forward(), Vector3::right(), Vector3::up(), "roll +90: right -> up"},
        {Vector3::forward(), Vector3::up(), Vector3::left(), "roll +90: up -> left"},
    };
    for (const DirectionCase& c : cases) {
        ExpectVecNear(Quaternion::AngleAxis(90, c.axis) * c.in, c.expected, 1e-5f, c.name);
    }
    // Compared exactly, as the unit axes give whole numbers without rounding.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // Pitching up is a negative x angle.
    EXPECT_GT(Quaternion::Euler(-30, 0, 0).Forward().y, 0.0f);
}

TEST(MathRotation, AngleAxisRoundTrip) {
    // The axis is deliberately not of unit length. The angle must still be 130, and the axis comes
    // back normalized.
    const Quaternion q = Quaternion::AngleAxis(130, Vector3{1, -2, 0.5f});
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 130.0f, 1e-3f);
    ExpectVecNear(axis, Vector3{1, -2, 0.5f}.Normalized(), 1e-5f, "axis");
    // A zero axis gives no direction to turn about, so the result is no rotation and not a
    // division by zero.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

// ---- LookRotation / FromToRotation ----

TEST(MathLookRotation, ForwardMatchesAndUpIsOrthogonal) {
    // Includes directions straight along world up and down, and others very close to them, where
    // the default up gives no usable sideways axis. The result must still be a unit rotation
    // facing that way.
    const std::vector<Vector3> dirs = {{0, 0, 1},      {1, 0, 0},      {0, 0, -1}, {-1, 0, 0},
                                       {1, 2, 3},      {0, 1, 0},      {0, -5, 0}, {-3, 0.5f, -2},
                                       {0.001f, 1, 0}, {0, -1, -1e-4f}};
    for (Vector3 d : dirs) {
        SCOPED_TRACE(testing::Message() << "dir " << d.x << ", " << d.y << ", " << d.z);
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
        ExpectVecNear(q.Forward(), d.Normalized(), 1e-4f, "forward");
        EXPECT_NEAR(Vector3::Dot(q.Up(), q.Forward()), 0.0f, 1e-4f);
        EXPECT_NEAR(q.Up().Magnitude(), 1.0f, 1e-4f);
        // When up is usable, right stays horizontal and up leans towards world up.
        if (Vector3::Cross(Vector3::up(), d).Magnitude() > 1e-3f * d.Magnitude()) {
            EXPECT_NEAR(q.Right().y, 0.0f, 1e-4f);
            EXPECT_GT(q.Up().y, 0.0f);
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    ExpectVecNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()).Up(), Vector3::right(),
                  1e-5f, "custom up");
}

TEST(MathLookRotation, FromToRotationTable) {
    // Inputs need not be unit vectors. The opposite pairs matter most: their cross product is
    // zero, so the rotation axis must be picked some other way. The last pair needs no turn at
    // all.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {{0, 0, 1}, {1, 0, 0}},  {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 0, 1}, {0, 0, -1}},
        {{1, 0, 0}, {-1, 0, 0}}, {{0, 3, 0}, {0, 3, 0}},
    };
    for (const auto& [from, to] : cases) {
        ExpectVecNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized(), 1e-4f,
                      "from-to");
    }
}

// ---- Interpolation / inverse ----

TEST(MathQuaternion, SlerpHalfwayTakesShortestPath) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())),
              1e-3f);
    // The same rotation as b with the opposite sign. Its dot product with a is about -0.71, so
    // blending without flipping the sign would go the long way round and miss 45 degrees.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::up())),
              1e-3f);
    // A factor above 1 is clamped to the end and does not overshoot b.
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 3.0f), b), 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The third argument is the largest step in degrees: 30 of the 90 are covered.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-2f);
}

TEST(MathQuaternion, InverseUndoesRotation) {
    const Quaternion q = Quaternion::Euler(33, -71, 12);
    EXPECT_LT(Quaternion::Angle(Quaternion::Inverse(q) * q, Quaternion::identity()), 1e-3f);
    const Vector3 v{1.5f, -2, 0.25f};
    ExpectVecNear(Quaternion::Inverse(q) * (q * v), v, 1e-5f, "inverse");
}

// ---- Matrices ----

TEST(MathMatrix, TrsInverseRoundTrip) {
    // The scale differs per axis so that a wrong order of scaling and rotating would show. For the
    // point used below, scaling gives {1, 2, -3} before rotation and translation.
    const Matrix4x4 m = Matrix4x4::TRS({3, -1, 7}, Quaternion::Euler(20, 135, -40), Vector3{2, 0.5f, 1.5f});
    const Matrix4x4 p = m.Inverse() * m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(p.Get(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
    }
    const Vector3 pt{0.5f, 4, -2};
    ExpectVecNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(pt)), pt, 1e-4f, "point");
    // TRS scales, then rotates, then translates.
    ExpectVecNear(m.MultiplyPoint3x4(pt),
                  Vector3{3, -1, 7} + Quaternion::Euler(20, 135, -40) * Vector3::Scale(pt, {2, 0.5f, 1.5f}),
                  1e-4f, "trs");
    // A zero scale flattens space to a point, so no inverse exists. The rule is a matrix of zeros,
    // not infinities or NaN.
    const Matrix4x4 singular = Matrix4x4::TRS({1, 2, 3}, {}, Vector3::zero());
    EXPECT_EQ(singular.Determinant(), 0.0f);
    for (float v : singular.Inverse().m) EXPECT_EQ(v, 0.0f);
}

TEST(MathMatrix, PerspectiveMapsNearAndFar) {
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    // Points in front of the camera have positive z, and depth runs from -1 at the near plane to 1
    // at the far plane.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 1000}).z, 1.0f, 1e-4f);
    // Top of the frustum at distance d is d * tan(30).
    EXPECT_NEAR(proj.MultiplyPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 10}).y, 1.0f, 1e-5f);
    EXPECT_GT(proj.MultiplyPoint({1, 0, 5}).x, 0.0f);

    Log::SetConsole(false);
    // Must exist before the call below to catch its error; the console is switched off so the
    // expected error is not printed.
    LogCapture log;
    // A near distance of 0 is refused with a logged error.
    const Matrix4x4 bad = Matrix4x4::Perspective(60, 1, 0, 100);
    EXPECT_EQ(bad.Get(2, 3), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Perspective"));
}

// ---- Mathf ----

TEST(MathMathf, AngleAndWrapTable) {
    struct Case {
        float a, b, delta, repeat, pingPong;
    };
    // DeltaAngle(a, b), Repeat(a, b), PingPong(a, b)
    const std::vector<Case> cases = {
        {10, 350, -20, 10, 10}, {350, 10, 20, 0, 10}, {0, 180, 180, 0, 0},
        {0, -180, 180, 0, 0},   {-725, 5, 10, 0, 5},  {7.5f, 5, -2.5f, 2.5f, 2.5f},
        {-1, 4, 5, 3, 1},       {13, 4, -9, 1, 3},    {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " b=" << c.b);
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.repeat, 1e-4f);
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.pingPong, 1e-4f);
    }
    // Halves go to the even neighbour, so 2.5 becomes 2 and -3.5 becomes -4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    // A value too large for int saturates at the maximum, where a plain cast would be undefined.
    EXPECT_EQ(Mathf::CeilToInt(1e20f), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace engine
