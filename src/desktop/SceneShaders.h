#pragma once
// GLSL bodies of the scene passes (the version header is added by GlProgram). Everything here
// stays within what OpenGL ES 3.00 also accepts.
namespace pw::shaders {

// Sun, ambient, soft shadows and fog, shared by meshes and water.
inline constexpr const char* kLighting = R"(
uniform vec3 uLightDir;      // towards the sun
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform int uShadowsOn;
uniform vec3 uCameraPos;
uniform vec4 uFog;           // start, end, on, unused
uniform vec3 uFogColor;

float ShadowAt(vec4 lightPos, float ndotl) {
    if (uShadowsOn == 0) return 1.0;
    vec3 p = lightPos.xyz / lightPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * (1.0 - clamp(ndotl, 0.0, 1.0));
    // One filtered tap blends 2 x 2 texels of a coarse map: a soft edge for a single lookup.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

vec3 Shade(vec3 base, vec3 n, vec3 worldPos, vec4 lightPos, float specular, int receive) {
    float ndotl = dot(n, uLightDir);
    float diffuse = max(ndotl, 0.0);
    float shadow = receive != 0 ? ShadowAt(lightPos, ndotl) : 1.0;
    float lit = mix(1.0 - uShadowStrength, 1.0, shadow);
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 v = normalize(uCameraPos - worldPos);
    vec3 h = normalize(v + uLightDir);
    float spec = pow(max(dot(n, h), 0.0), 32.0) * specular * step(0.0, ndotl);
    return base * (ambient + uLightColor * diffuse * lit) + uLightColor * spec * lit;
}

vec3 Fog(vec3 color, vec3 worldPos) {
    if (uFog.z < 0.5) return color;
    float d = distance(uCameraPos, worldPos);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return mix(color, uFogColor, f);
}
)";

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLightPos;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vLightPos = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kMeshFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLightPos;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uSpecular;
uniform int uUnlit;
uniform int uReceiveShadows;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 c = uUnlit != 0 ? uColor.rgb : Shade(uColor.rgb, n, vWorld, vLightPos, uSpecular, uReceiveShadows);
    fragColor = vec4(Fog(c + uEmissive, vWorld), uColor.a);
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

// A full-screen triangle; the gradient follows the view ray's height (or the screen row for
// orthographic cameras, whose rays are all parallel). The ray from the near to the far plane is
// linear over the screen, so it is found per corner and only normalised per pixel.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform int uOrtho;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = uOrtho != 0 ? vec3(0.0, mix(-0.15, 0.85, p.y * 0.5 + 0.5), 0.0) : b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 0.999999, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform int uOrtho;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uSharpness;
out vec4 fragColor;
void main() {
    float e = uOrtho != 0 ? vRay.y : vRay.y * inversesqrt(dot(vRay, vRay));
    float t = pow(clamp(abs(e), 0.0, 1.0), 1.0 / uSharpness);
    vec3 c = mix(uHorizon, e >= 0.0 ? uTop : uBottom, t);
    fragColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kWaterVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uTime;
uniform float uWave;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLightPos;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    float k1 = 0.35, k2 = 0.23;
    float p1 = w.x * k1 + uTime * 1.3, p2 = (w.z + w.x * 0.4) * k2 + uTime * 0.9;
    w.y += uWave * (sin(p1) + 0.6 * sin(p2));
    vec3 dx = vec3(1.0, uWave * (k1 * cos(p1) + 0.6 * 0.4 * k2 * cos(p2)), 0.0);
    vec3 dz = vec3(0.0, uWave * 0.6 * k2 * cos(p2), 1.0);
    vNormal = normalize(vec3(-dx.y, 1.0, -dz.y));
    vWorld = w.xyz;
    vLightPos = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kWaterFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLightPos;
uniform vec4 uColor;
uniform vec3 uHighlight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 c = Shade(uColor.rgb, n, vWorld, vLightPos, 0.8, 1);
    c = mix(c, uHighlight, fresnel * 0.5);
    fragColor = vec4(Fog(c, vWorld), mix(uColor.a, 1.0, fresnel * 0.6));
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
