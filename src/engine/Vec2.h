/*
 * Value arithmetic on two floats that works in constant expressions, apart from the compound
 * assignments, which change the left operand, and Magnitude, which needs a square root.
 */
#pragma once
// A 2D vector for screen and canvas coordinates (pixels or canvas units, y up).
#include <cmath>

namespace pw {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    // Compares the floats exactly: values that differ by rounding are unequal, and a vector
    // holding a NaN is unequal even to itself.
    constexpr bool operator==(const Vec2& o) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared: (3, 4) gives 25 here and 5 from
    // Magnitude.
    constexpr float SqrMagnitude() const { return x * x + y * y; }

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Half() { return {0.5f, 0.5f}; }
    static constexpr float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
    // Component-wise product (anchor fractions times a size).
    static constexpr Vec2 Scale(const Vec2& a, const Vec2& b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from (0, 0) to (10, 20), 0.5 gives (5, 10) and 2 gives (20, 40).
    static constexpr Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
};

constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

}  // namespace pw
