/*
 * Converts between degree angles, axes and quaternions under the world's axis convention.
 * EulerToQuat multiplies three AngleAxis turns, and QuatToEuler reads the same y, x, z product
 * back out of a matrix, so the two must change together.
 */
#include "engine/Math.h"

#include <algorithm>

namespace pw {

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(glm::vec3(axis)));
}

Quat EulerToQuat(const Vec3& d) {
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Folds results just under a full turn to 0; -90 becomes 270, but -0.00001 becomes 0.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

Vec3 QuatToEuler(const Quat& qIn) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m = Ry * Rx * Rz; column-major: m[col][row].
    float sinX = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin gives NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis, so yaw
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    Vec3 f = forwardIn.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return QuatIdentity();
    Vec3 up = upIn.Normalized();
    // A hint parallel to the view would make the cross product vanish; looking straight up uses
    // Forward instead.
    if (std::abs(Vec3::Dot(f, up)) > 0.9999f) up = std::abs(f.y) < 0.9f ? Vec3::Up() : Vec3::Forward();
    // Columns are the rotated x (right), y (up), z (forward) axes.
    Vec3 r = Vec3::Cross(up, f).Normalized();
    Vec3 u = Vec3::Cross(f, r);
    glm::mat3 m{glm::vec3(r.x, r.y, r.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z)};
    return glm::normalize(glm::quat_cast(m));
}

Vec3 Rotate(const Quat& q, const Vec3& v) { return q * glm::vec3(v); }

float QuatAngle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

}  // namespace pw
