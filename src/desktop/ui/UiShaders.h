/*
 * Holds one vertex body that places a quad and one fragment body that colours it. The fragment
 * stage turns the quad position into pixels around the centre, picks a distance function by
 * UI_FORM, and turns the distance into coverage: negative is inside, and the edge fades over one
 * pixel. That coverage, times the fill mask when UI_FILL is above 0, scales the alpha, and pixels
 * with no alpha left are discarded. Text forms skip distance and fill and read coverage from the
 * red channel instead. Colour leaves with straight alpha, which is why pictures are divided by
 * their own alpha first.
 */
#pragma once
// GLSL bodies of the UI pass (GlProgram adds the version header). Every UI shape, icon and text
// quad is one parallelogram in pixels; the fragment shader draws the shape as a signed distance
// so edges stay smooth at any size. Only what OpenGL ES 3.00 also accepts.
// The fragment shader is built in variants, one per form of quad (UI_FORM, UI_SHAPE, UI_FILL
// defined in front of it): a software renderer runs both sides of every branch, so each variant
// holds only the code its quads need.
namespace pw::shaders {

// The corner weights the two edge vectors, so origin (100, 50) with axes (200, 0) and (0, 40) puts
// corner (1, 1) at pixel (300, 90). On an 800 by 600 screen that becomes (-0.25, -0.7) in clip
// space. Pixel y grows upwards, because the origin is the bottom-left corner and pixel (0, 0) maps
// to (-1, -1). vUv.y is therefore 0 at the bottom edge: the text path flips it before sampling,
// while pictures use it as it is. Attribute location 0 must match the one the shape drawer
// enables, and uScreen must not be zero in either direction.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aCorner;  // 0..1 over the quad
uniform vec2 uScreen;                  // drawable size in pixels
uniform vec2 uOrigin;                  // bottom-left corner, pixels
uniform vec2 uAxisX;                   // bottom edge, pixels
uniform vec2 uAxisY;                   // left edge, pixels
out vec2 vUv;
void main() {
    vec2 p = uOrigin + aCorner.x * uAxisX + aCorner.y * uAxisY;
    vUv = aCorner;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Forms match UiForm in UiShapeDrawer.h, icon shape ids match UiShape there; UI_FILL is the
// fill method plus one (0: not filled).
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform vec2 uSize;        // quad size in pixels
uniform vec4 uColor;
uniform vec4 uColor2;      // gradient end, text outline, icon detail
uniform float uRadius;     // corner radius, pixels
uniform float uThickness;  // ring or frame width, pixels; 0 = filled
uniform vec4 uFill;        // method (-1 none, 0 horizontal, 1 vertical, 2 radial), amount, origin, clockwise
uniform sampler2D uTex;
uniform vec2 uTexel;       // one texel of uTex in uv
uniform float uOutline;    // text outline in texels
uniform vec2 uGradient;    // (0, 1) vertical, (1, 0) horizontal, (0, 0) a single colour

const float PI = 3.14159265;

float Box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Ellipse(vec2 p, vec2 r) {
    float k0 = length(p / r);
    float k1 = length(p / (r * r));
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -min(r.x, r.y);
}
float Circle(vec2 p, vec2 c, float r) { return length(p - c) - r; }
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                     vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float Star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Gear(vec2 u) {
    float sector = 2.0 * PI / 8.0;
    float a = atan(u.y, u.x);
    float ar = mod(a + sector * 0.5, sector) - sector * 0.5;
    vec2 q = length(u) * vec2(cos(ar), sin(ar));
    float body = min(length(u) - 0.66, Box(q - vec2(0.8, 0.0), vec2(0.18, 0.15), 0.04));
    return max(body, -(length(u) - 0.26));
}

// Coverage of the base shape and of a darker detail layer, from distances in pixels.
float Cover(float d) { return clamp(0.5 - d, 0.0, 1.0); }

// Icons work in a unit square (the rect's shorter side spans -1..1); m converts to pixels.
vec2 Icon(int shape, vec2 u, float m) {
    float base = 1.0, detail = 1.0;
    if (shape == 10) {          // coin: disc, inner rim, a slot mark
        base = length(u) - 0.95;
        detail = min(abs(length(u) - 0.7) - 0.07, Box(u, vec2(0.1, 0.38), 0.08));
    } else if (shape == 11) {   // gear
        base = Gear(u);
    } else if (shape == 12) {   // close: a cross of two rounded bars
        base = min(Segment(u, vec2(-0.7, -0.7), vec2(0.7, 0.7), 0.17), Segment(u, vec2(-0.7, 0.7), vec2(0.7, -0.7), 0.17));
    } else if (shape == 13) {   // play: a triangle pointing right
        base = Triangle(u, vec2(-0.55, -0.8), vec2(0.85, 0.0), vec2(-0.55, 0.8)) - 0.06;
    } else if (shape == 14) {   // lock: body, shackle, keyhole
        float body = Box(u - vec2(0.0, -0.32), vec2(0.68, 0.52), 0.12);
        float arc = u.y > 0.25 ? abs(length(u - vec2(0.0, 0.25)) - 0.4) - 0.1 : abs(abs(u.x) - 0.4) - 0.1;
        base = min(body, max(arc, -u.y - 0.1));
        detail = min(Circle(u, vec2(0.0, -0.22), 0.13), Box(u - vec2(0.0, -0.45), vec2(0.05, 0.16), 0.03));
    } else if (shape == 15) {   // star
        base = Star(u, 0.95, 0.45);
    } else if (shape == 16) {   // ad badge: a rounded tag with a play mark cut out
        vec2 b = vec2(0.95, 0.62);
        base = max(Box(u, b, 0.22), -(Triangle(u, vec2(-0.22, -0.36), vec2(0.36, 0.0), vec2(-0.22, 0.36)) - 0.03));
    } else if (shape >= 17 && shape <= 19) {  // emoji faces: happy, sad, neutral
        base = length(u) - 0.95;
        float eyes = min(Box(u - vec2(-0.32, 0.25), vec2(0.1, 0.16), 0.1), Box(u - vec2(0.32, 0.25), vec2(0.1, 0.16), 0.1));
        float mouth;
        if (shape == 17) mouth = u.y < -0.15 ? abs(length(u - vec2(0.0, 0.1)) - 0.55) - 0.07 : Circle(vec2(abs(u.x), u.y), vec2(0.49, -0.15), 0.07);
        else if (shape == 18) mouth = u.y > -0.62 ? abs(length(u - vec2(0.0, -0.78)) - 0.38) - 0.07 : 1.0;
        else mouth = Segment(u, vec2(-0.35, -0.4), vec2(0.35, -0.4), 0.07);
        detail = min(eyes, mouth);
    } else {                    // an icon we cannot draw: a rounded square keeps the layout readable
        base = Box(u, vec2(0.85), 0.25);
        detail = Circle(u, vec2(0.0), 0.35);
    }
    return vec2(Cover(base * m), Cover(detail * m));
}

float FillMask(vec2 p) {
    const int method = UI_FILL - 1;
    float amount = uFill.y;
    bool flip = uFill.z > 0.5;
    if (method == 0) {
        float x = flip ? (1.0 - vUv.x) : vUv.x;
        return clamp((amount - x) * uSize.x + 0.5, 0.0, 1.0);
    }
    if (method == 1) {
        float y = flip ? (1.0 - vUv.y) : vUv.y;
        return clamp((amount - y) * uSize.y + 0.5, 0.0, 1.0);
    }
    // Radial: origin 0 bottom, 1 right, 2 top, 3 left; clockwise on screen by default.
    float start = -0.5 * PI + (uFill.z == 1.0 ? 0.5 * PI : uFill.z == 2.0 ? PI : uFill.z == 3.0 ? -0.5 * PI : 0.0);
    float a = atan(p.y, p.x);
    float turn = uFill.w > 0.5 ? start - a : a - start;
    float frac = mod(turn, 2.0 * PI) / (2.0 * PI);
    return amount >= 1.0 ? 1.0 : (frac <= amount ? 1.0 : 0.0);
}

vec4 Text() {
    vec2 uv = vec2(vUv.x, 1.0 - vUv.y);
    float a = texture(uTex, uv).r * uColor.a;
#if UI_FORM == 5
    return vec4(uColor.rgb, a);
#else
    float o = 0.0;
    for (int i = 0; i < 8; ++i) {
        float ang = float(i) * PI * 0.25;
        o = max(o, texture(uTex, uv + vec2(cos(ang), sin(ang)) * uOutline * uTexel).r);
    }
    o = max(o, texture(uTex, uv + vec2(0.5, 0.5) * uOutline * uTexel).r);
    float oa = o * uColor2.a;
    float alpha = a + oa * (1.0 - a);
    vec3 rgb = alpha > 0.0 ? (uColor.rgb * a + uColor2.rgb * oa * (1.0 - a)) / alpha : uColor.rgb;
    return vec4(rgb, alpha);
#endif
}

void main() {
#if UI_FORM == 5 || UI_FORM == 6
    vec4 c = Text();
#else
    vec2 hs = uSize * 0.5;
    vec2 p = (vUv - 0.5) * uSize;
    vec4 c = uColor;
    float cover = 1.0;
#if UI_FORM == 1 || UI_FORM == 2
    float r = min(uRadius, min(hs.x, hs.y));
    float d = Box(p, hs, r);
#if UI_FORM == 2
    d = max(d, -Box(p, hs - uThickness, max(r - uThickness, 0.0)));
#endif
    cover = Cover(d);
#elif UI_FORM == 3
    cover = Cover(Ellipse(p, hs));
#elif UI_FORM == 4
    float t = min(uThickness, min(hs.x, hs.y));
    cover = Cover(abs(Ellipse(p, hs - t * 0.5)) - t * 0.5);
#elif UI_FORM == 7
    // A picture drawn bottom row first, its alpha premultiplied (so its mipmaps blend edges).
    vec4 t = texture(uTex, vUv);
    c = vec4(t.a > 0.0 ? t.rgb / t.a : vec3(0.0), t.a) * uColor;
#elif UI_FORM == 8
    float m = min(hs.x, hs.y);
    vec2 k = Icon(UI_SHAPE, p / m, m);
    cover = k.x;
    c.rgb = mix(c.rgb, uColor2.rgb, k.y * uColor2.a);
#endif
#if UI_FORM <= 2
    c = mix(uColor, uColor2, dot(vUv, uGradient));
#endif
#if UI_FILL > 0
    cover *= FillMask(p);
#endif
    c.a *= cover;
#endif
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

}  // namespace pw::shaders
