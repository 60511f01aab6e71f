#pragma once
// A camera: perspective or orthographic, a viewport on the screen (fractions 0..1) and a
// drawing order. Left-handed view and projection: +x is right on screen, +z into it.
#include <glm/glm.hpp>

#include "engine/Vec2.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace pw {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view's height in world units
    float nearClipPlane = 0.3f, farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};       // viewport, fractions of the screen, bottom-left origin
    float depth = 0;             // cameras draw in increasing depth
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    int cullingMask = ~0;        // layers this camera draws

    // The enabled camera tagged "MainCamera" (lowest depth), else the first enabled camera.
    static Camera* main();

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // The viewport in pixels on a screen of that size.
    Rect PixelRect(int screenWidth, int screenHeight) const;
    // x, y in screen pixels (bottom-left origin), z the distance in front of the camera
    // (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
    // The world ray through a screen pixel (bottom-left origin).
    void ScreenPointToRay(Vec2 pixel, int screenWidth, int screenHeight, Vec3& origin, Vec3& direction) const;

    bool Draws(int layer) const { return (cullingMask & (1 << layer)) != 0; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pw
