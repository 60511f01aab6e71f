#pragma once
// GLSL bodies of the scene passes (the version header is added by GlProgram). Everything here
// stays within what OpenGL ES 3.00 also accepts.
namespace pw::shaders {

// The sun's uniforms, the soft shadow lookup and the glint, shared by the pixels of meshes and
// water (whose vertex shaders work out the rest of the light and the fog). A software renderer runs both
// sides of every branch, so the optional parts are switched by #define in front of this text
// (PW_SHADOWS, PW_SPECULAR, PW_EMISSIVE, PW_UNLIT): each variant holds only the work it needs.
inline constexpr const char* kLighting = R"(
uniform vec3 uLightDir;      // towards the sun
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowBias;   // scales the bias to the map's depth range
uniform sampler2DShadow uShadowMap;
uniform vec4 uFog;           // start, 1 / (end - start), on (0 or 1), unused
uniform vec3 uFogColor;

// lightUv: the point in the shadow map's texture space, its depth less the bias (the light's box
// is orthographic, so the vertex shader's value interpolates exactly). 1 where the sun reaches it.
float ShadowAt(vec3 lightUv) {
#ifdef PW_SHADOWS
    // One filtered tap blends 2 x 2 texels of a coarse map: a soft edge for a single lookup.
    float s = texture(uShadowMap, lightUv);
    // Outside the light's box nothing is shadowed.
    vec3 out3 = step(vec3(1.0), lightUv) + step(lightUv, vec3(0.0));
    return max(s, min(out3.x + out3.y + out3.z, 1.0));
#else
    return 1.0;
#endif
}

// The bias a lookup needs on a surface turned this way from the sun.
float ShadowBiasAt(float ndotl) {
    return (0.0015 + 0.003 * (1.0 - clamp(ndotl, 0.0, 1.0))) * uShadowBias;
}

// The sun's highlight on a surface (the 32nd power without exp and log).
float Glint(vec3 n, vec3 toCamera) {
    float s = max(dot(n, normalize(normalize(toCamera) + uLightDir)), 0.0);
    s *= s; s *= s; s *= s; s *= s; s *= s;
    return s;
}
)";

// Meshes are lit per vertex: the sun's diffuse light, the ambient and the fog change slowly over
// the game's low-poly shapes, so a pixel only blends two colours worked out at the corners by its
// shadow lookup: colour = vShade + vSunlit * lit (and adds a highlight where the material has one).
// Copies of one mesh are drawn together, up to PW_BATCH in one call, each reading its own place
// and look at gl_InstanceID; the pixels read nothing that differs from mesh to mesh, so a software
// renderer keeps its pixel state over the whole pass.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel[PW_BATCH];
uniform mat3 uNormalMat[PW_BATCH];
uniform vec4 uColor[PW_BATCH];
uniform vec4 uLook[PW_BATCH];  // xyz: the glow (emissive); w: the highlight's strength (specular)
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;      // towards the sun
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFog;           // start, 1 / (end - start), on (0 or 1), unused
uniform vec3 uFogColor;
uniform float uShadowStrength;
uniform float uShadowBias;   // scales the bias to the map's depth range
out vec3 vShade;             // the colour in full shadow, fogged
out vec3 vSunlit;            // what the sun adds where it is not shadowed
out vec3 vLightUv;           // the point in the shadow map, its depth less the bias
flat out float vAlpha;
#ifdef PW_SPECULAR
out vec4 vEye;               // xyz: the way to the camera; w: the glint's strength the fog leaves
out vec3 vNormal;
#endif
void main() {
    int i = gl_InstanceID;
    vec4 w = uModel[i] * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat[i] * aNormal);
    vec3 toCamera = uCameraPos - w.xyz;
    float fog = clamp((length(toCamera) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    vec3 c = uColor[i].rgb;
    vAlpha = uColor[i].a;
    float ndotl = dot(n, uLightDir);
#ifdef PW_UNLIT
    vec3 shade = c, sunlit = vec3(0.0);
#else
    vec3 sun = c * uLightColor * max(ndotl, 0.0);
    vec3 shade = c * uAmbient * (0.8 + 0.2 * n.y) + sun * (1.0 - uShadowStrength);
    vec3 sunlit = sun * uShadowStrength;
#endif
#ifdef PW_EMISSIVE
    shade += uLook[i].xyz;
#endif
    vShade = mix(shade, uFogColor, fog);
    vSunlit = sunlit * (1.0 - fog);
    vLightUv = (uLightViewProj * w).xyz * 0.5 + 0.5;
    vLightUv.z -= (0.0015 + 0.003 * (1.0 - clamp(ndotl, 0.0, 1.0))) * uShadowBias;
#ifdef PW_SPECULAR
    vEye = vec4(toCamera, uLook[i].w * (1.0 - fog) * step(0.0, ndotl));
    vNormal = n;
#endif
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kMeshFragmentMain = R"(
in vec3 vShade;
in vec3 vSunlit;
in vec3 vLightUv;
flat in float vAlpha;
#ifdef PW_SPECULAR
in vec4 vEye;
in vec3 vNormal;
#endif
out vec4 fragColor;
void main() {
#if defined(PW_SHADOWS) || defined(PW_SPECULAR)
    float s = ShadowAt(vLightUv);
    vec3 c = vShade + vSunlit * s;
#else
    vec3 c = vShade + vSunlit;
#endif
#ifdef PW_SPECULAR
    c += uLightColor * (Glint(normalize(vNormal), vEye.xyz) * vEye.w * mix(1.0 - uShadowStrength, 1.0, s));
#endif
    fragColor = vec4(c, vAlpha);
}
)";

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A screen-covering grid (cells numbered by gl_VertexID, six vertices each). The gradient follows
// the view ray's height (or the screen row for orthographic cameras, whose rays are all parallel);
// it is found at the grid's corners and interpolated, which at rows a few pixels tall matches
// the per-pixel curve while the pixels themselves only copy a colour.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform int uOrtho;
uniform vec2 uGrid;          // columns, rows
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uSharpness;
out vec3 vColor;
void main() {
    const ivec2 kCorner[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    int cell = gl_VertexID / 6;
    int columns = int(uGrid.x);
    ivec2 at = ivec2(cell - (cell / columns) * columns, cell / columns) + kCorner[gl_VertexID - cell * 6];
    vec2 p = vec2(at) / uGrid * 2.0 - 1.0;
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 ray = b.xyz / b.w - a.xyz / a.w;
    float e = uOrtho != 0 ? mix(-0.15, 0.85, p.y * 0.5 + 0.5) : ray.y * inversesqrt(dot(ray, ray));
    float t = pow(clamp(abs(e), 0.0, 1.0), 1.0 / uSharpness);
    vColor = mix(uHorizon, e >= 0.0 ? uTop : uBottom, t);
    gl_Position = vec4(p, 0.999999, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

inline constexpr const char* kWaterVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec4 uFog;           // start, 1 / (end - start), on (0 or 1), unused
uniform float uTime;
uniform float uWave;
out vec3 vNormal;
out vec3 vHalf;              // between the ways to the sun and to the camera, for the glint
out vec3 vLightUv;
out vec2 vFogFresnel;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    float k1 = 0.35, k2 = 0.23;
    float p1 = w.x * k1 + uTime * 1.3, p2 = (w.z + w.x * 0.4) * k2 + uTime * 0.9;
    w.y += uWave * (sin(p1) + 0.6 * sin(p2));
    vec3 dx = vec3(1.0, uWave * (k1 * cos(p1) + 0.6 * 0.4 * k2 * cos(p2)), 0.0);
    vec3 dz = vec3(0.0, uWave * 0.6 * k2 * cos(p2), 1.0);
    vec3 n = normalize(vec3(-dx.y, 1.0, -dz.y));
    vNormal = n;
    // Fog and the fresnel brightening change slowly across the water, so they are worked out
    // here and interpolated; only the lighting and the glint are left to each pixel.
    vec3 toCamera = uCameraPos - w.xyz;
    float dist = length(toCamera);
    vec3 eye = toCamera / max(dist, 1e-6);
    vHalf = eye + uLightDir;
    float k = 1.0 - max(dot(n, eye), 0.0);
    vFogFresnel = vec2(clamp((dist - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z, k * k * k);
    vLightUv = (uLightViewProj * w).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kWaterFragmentMain = R"(
in vec3 vNormal;
in vec3 vHalf;
in vec3 vLightUv;
in vec2 vFogFresnel;
uniform vec4 uColor;
uniform vec3 uHighlight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float ndotl = dot(n, uLightDir);
    float lit = mix(1.0 - uShadowStrength, 1.0, ShadowAt(vec3(vLightUv.xy, vLightUv.z - ShadowBiasAt(ndotl))));
    vec3 c = uColor.rgb * (uAmbient * (0.8 + 0.2 * n.y) + uLightColor * (max(ndotl, 0.0) * lit));
    float s = max(dot(n, normalize(vHalf)), 0.0);
    s *= s; s *= s; s *= s; s *= s; s *= s;
    c += uLightColor * (s * 0.8 * step(0.0, ndotl) * lit);
    c = mix(c, uHighlight, vFogFresnel.y * 0.5);
    fragColor = vec4(mix(c, uFogColor, vFogFresnel.x), mix(uColor.a, 1.0, vFogFresnel.y * 0.6));
}
)";

// Trails and particles: camera-facing geometry built on the CPU, coloured per vertex.
inline constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kEffectFragment = R"(
in vec4 vColor;
in vec2 vCorner;
uniform int uRound;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (uRound != 0) a *= 1.0 - smoothstep(0.55, 1.0, length(vCorner));
    if (a <= 0.003) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace pw::shaders
