/*
 * Turns pending snapshot requests into finished textures, once Init has built the shader.
 * DrawPending drops the targets of released requests, then passes each pending request with a
 * subject to Draw. Draw prepares the buffers, lets SnapshotFraming gather the meshes and fit a
 * view, and runs DrawMeshes for opaque and then blended materials. The picture goes straight into
 * the target, or through one multisampled buffer shared by all snapshots, before its mipmaps are
 * built and it is marked drawn. The scratch vectors are members reused from call to call, so Draw
 * cannot be nested.
 */
#include "desktop/SnapshotRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SnapshotFraming.h"

namespace pw {
namespace {

// Longest side in pixels; Draw clamps width and height separately, so a request for 4096 by 1024
// is drawn at 2048 by 1024.
constexpr int kMaxSide = 2048;

// A studio look close to the game's sun and ambient, with a wrapped (softer) terminator and a
// faint edge light so a dark model still stands out from a dark backdrop. Output is
// premultiplied by alpha, so the mipmaps of the texture blend edges correctly.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform vec3 uEye;
out vec3 vNormal;
out vec3 vToEye;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vNormal = uNormalMat * aNormal;
    vToEye = uEye - w.xyz;
    gl_Position = uViewProj * w;
}
)";

// The wrapped light reaches zero at a dot product of -0.3 rather than 0: a surface side-on to the
// light still gets 0.3 / 1.3, about 0.23. Ambient runs from half strength on normals facing down
// to full on those facing up. Five squarings raise the highlight to the 32nd power, and step
// removes it from surfaces turned away from the light. Unlit materials skip all this but still add
// their emissive colour.
constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec3 vToEye;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uSpecular;
uniform float uUnlit;
uniform vec3 uLightDir;    // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uRim;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 e = normalize(vToEye);
    vec3 c = uColor.rgb;
    if (uUnlit < 0.5) {
        float ndotl = dot(n, uLightDir);
        float wrap = clamp((ndotl + 0.3) / 1.3, 0.0, 1.0);
        vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
        float edge = 1.0 - max(dot(n, e), 0.0);
        vec3 h = normalize(e + uLightDir);
        float s = max(dot(n, h), 0.0);
        s *= s; s *= s; s *= s; s *= s; s *= s;
        c = c * (ambient + uLightColor * wrap) + uLightColor * (s * uSpecular * step(0.0, ndotl) + edge * edge * edge * uRim);
    }
    c += uEmissive;
    fragColor = vec4(c * uColor.a, uColor.a);
}
)";

void SetColor3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

}  // namespace

// Deleted texture names must not stay listed as drawn, hence the reset. Without a successful Init
// nothing was ever marked by this object, so the shared list is left alone.
SnapshotRenderer::~SnapshotRenderer() {
    for (auto& [id, t] : targets_) Free(t);
    FreeSamples();
    if (ready_) RenderWorld::Current().textures.ResetDrawn();
}

bool SnapshotRenderer::Init() {
    if (!program_.Build("snapshot", kVertex, kFragment)) return false;
    const GlProgram& p = program_;
    uModel_ = p.Uniform("uModel");
    uNormalMat_ = p.Uniform("uNormalMat");
    uViewProj_ = p.Uniform("uViewProj");
    uEye_ = p.Uniform("uEye");
    uColor_ = p.Uniform("uColor");
    uEmissive_ = p.Uniform("uEmissive");
    uSpecular_ = p.Uniform("uSpecular");
    uUnlit_ = p.Uniform("uUnlit");
    uLightDir_ = p.Uniform("uLightDir");
    uLightColor_ = p.Uniform("uLightColor");
    uAmbient_ = p.Uniform("uAmbient");
    uRim_ = p.Uniform("uRim");
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A limit of 8 gives 4 samples and a limit of 2 gives 2; below 2 there is nothing to smooth,
    // and 0 selects drawing straight into the texture.
    sampleCount_ = maxSamples >= 2 ? std::min<int>(maxSamples, kMaxSamples) : 0;
    pending_.reserve(16);
    renderers_.reserve(64);
    drawOrder_.reserve(64);
    // A new context: whatever an earlier one drew is gone.
    RenderWorld::Current().textures.ResetDrawn();
    ready_ = true;
    return true;
}

// Does nothing before Init succeeds or after a target could not be created. Otherwise released
// targets go first, even when no snapshot is pending, so their memory does not wait for the next
// drawing.
void SnapshotRenderer::DrawPending() {
    if (!ready_ || broken_) return;
    RenderTextures& textures = RenderWorld::Current().textures;
    FreeReleased();
    textures.CollectPending(pending_);
    if (pending_.empty()) return;
    int drawn = 0;
    for (RenderTextureId id : pending_)
        if (const SnapshotRequest* r = textures.RequestOf(id); r && r->subject && Draw(id, *r)) ++drawn;
    // Draw changes global GL state, so blending, culling, depth writes and the bindings are put
    // back here even if no snapshot succeeded.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    if (drawn == 0) return;
    meshes_.ReleaseUnused();
    Log::Info("[render] drew " + std::to_string(drawn) + (drawn == 1 ? " snapshot" : " snapshots") + " into textures" +
              (sampleCount_ > 0 ? " (multisampled)" : ""));
}

// A target lives as long as its id still has a request. Erasing returns the next iterator, so the
// loop advances by itself only when it keeps an entry.
void SnapshotRenderer::FreeReleased() {
    const RenderTextures& textures = RenderWorld::Current().textures;
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (textures.RequestOf(it->first)) {
            ++it;
            continue;
        }
        Free(it->second);
        it = targets_.erase(it);
    }
}

bool SnapshotRenderer::Draw(RenderTextureId id, const SnapshotRequest& request) {
    const int w = std::clamp(request.width, 1, kMaxSide), h = std::clamp(request.height, 1, kMaxSide);
    // Has to run before EnsureTarget, which looks at the shared buffer to decide whether the
    // target needs a depth buffer of its own. If multisampling fails here, the same call carries
    // on with direct drawing.
    const bool multisampled = sampleCount_ > 0 && EnsureSamples(w, h);
    Target* target = EnsureTarget(id, w, h);
    if (!target || (!multisampled && !target->depth)) return false;
    // Fills renderers_, which both the framing below and the two DrawMeshes passes read.
    SnapshotFraming::Collect(*request.subject, renderers_);
    const SnapshotFrame frame = SnapshotFraming::Fit(request, renderers_);

    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? samples_.fbo : target->fbo);
    glViewport(0, 0, w, h);
    // Clearing obeys the scissor rectangle and the depth mask, so both are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color& bg = request.background;
    // The background is premultiplied like the shader's output: red 1.0 at alpha 0.5 is cleared to
    // 0.5.
    glClearColor(bg.r * bg.a, bg.g * bg.a, bg.b * bg.a, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With nothing to frame, the snapshot is just its background, yet it still counts as drawn.
    if (!frame.empty) {
        program_.Use();
        // The light's angles are relative to the subject, so a model is lit the same whichever way
        // it faces in the scene. Forward is the way the light travels; the shader wants the
        // opposite direction.
        const Quat lightRot = request.subject->transform()->rotation() * EulerToQuat(request.lightEuler);
        const Vec3 towardsLight = -Rotate(lightRot, Vec3::Forward()).Normalized();
        glUniform3f(uLightDir_, towardsLight.x, towardsLight.y, towardsLight.z);
        SetColor3(uLightColor_, request.lightColor);
        SetColor3(uAmbient_, request.ambient);
        glUniform1f(uRim_, request.rim);
        glUniform3f(uEye_, frame.eye.x, frame.eye.y, frame.eye.z);
        const glm::mat4 viewProj = frame.projection * frame.view;
        glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // left-handed view: outward faces appear clockwise
        glDisable(GL_BLEND);
        DrawMeshes(frame, false);
        glEnable(GL_BLEND);
        // Colours arrive already multiplied by alpha, so the source factor is one: 0.5 at alpha
        // 0.5 over 0.4 gives 0.5 + 0.4 * 0.5 = 0.7. Depth is still tested, so opaque parts hide
        // blended ones, but not written, so blended meshes do not cut each other out.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawMeshes(frame, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Resolves the samples into the texture. The shared buffer can be larger than this snapshot,
    // so only its lower-left w by h pixels are copied; a multisampled source also requires both
    // rectangles to be the same size.
    if (multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Mipmaps come after the resolve, because they are computed from the finished top level.
    // Marking the texture drawn comes last, when it is complete.
    glBindTexture(GL_TEXTURE_2D, target->texture);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    RenderWorld::Current().textures.MarkDrawn(id, target->texture);
    return true;
}

// Draws the meshes of renderers_ whose material matches the flag, using the program, light and
// view that Draw has already set. The sort key is the negated squared distance from the eye: at
// distances 2 and 5 the keys are -4 and -25, so the farther mesh sorts first. Opaque meshes all
// get 0.
void SnapshotRenderer::DrawMeshes(const SnapshotFrame& frame, bool transparent) {
    drawOrder_.clear();
    for (const MeshRenderer* r : renderers_)
        if (r->material.transparent == transparent)
            drawOrder_.emplace_back(transparent ? -(r->transform()->position() - frame.eye).SqrMagnitude() : 0.0f, r);
    // Far to near for blended meshes; the opaque ones keep their order (the sort is stable).
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const RenderSettings& rs = RenderWorld::Current().settings;
    for (const auto& [key, r] : drawOrder_) {
        const Material& m = r->material;
        // A racer colour replaces only red, green and blue; the alpha stays that of the material.
        const Color c = m.racerColorId >= 0 ? rs.RacerColor(m.racerColorId).WithAlpha(m.color.a) : m.color;
        const glm::mat4& model = r->transform()->localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surfaces when the model is
        // scaled unevenly; the shader normalizes their length.
        const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(uNormalMat_, 1, GL_FALSE, glm::value_ptr(normalMat));
        // Opaque materials are forced to alpha 1, since the shader multiplies by alpha and a lower
        // value would darken them and make the picture see-through.
        glUniform4f(uColor_, c.r, c.g, c.b, m.transparent ? c.a : 1.0f);
        SetColor3(uEmissive_, m.emissive);
        glUniform1f(uSpecular_, m.specular);
        glUniform1f(uUnlit_, m.unlit ? 1.0f : 0.0f);
        const GlMesh& gl = meshes_.Get(r->mesh);
        glBindVertexArray(gl.vao);
        glDrawElements(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

// Returns the target for an id, reusing it when the size matches and it has depth if depth is
// needed; a depth buffer it no longer needs does no harm. The pointer refers into targets_ and
// stays valid when other entries are added, but not after this one is erased.
SnapshotRenderer::Target* SnapshotRenderer::EnsureTarget(RenderTextureId id, int width, int height) {
    const bool needsDepth = !(sampleCount_ > 0 && samples_.fbo);
    Target& t = targets_[id];
    if (t.texture && t.width == width && t.height == height && (t.depth || !needsDepth)) return &t;
    Free(t);
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // This filter reads mipmap levels that do not exist yet, so the texture cannot be sampled
    // until Draw generates them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    if (needsDepth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (ok) return &t;
    // Tried once: the pictures that stand in for snapshots stay for the rest of the run.
    Log::Warning("[render] snapshot textures cannot be drawn on this GPU; their fallback pictures are shown");
    // The map entry was created by the lookup above, so it is removed again along with its GL
    // objects.
    Free(t);
    targets_.erase(id);
    broken_ = true;
    return nullptr;
}

// One buffer serves every snapshot that fits inside it. When either side is too small it is
// replaced at exactly the requested size, not the larger of both: 512 by 256 followed by 256 by
// 512 leaves 256 by 512. Draw therefore calls this for each snapshot.
bool SnapshotRenderer::EnsureSamples(int width, int height) {
    if (samples_.fbo && samples_.width >= width && samples_.height >= height) return true;
    FreeSamples();
    samples_.width = std::max(width, 1);
    samples_.height = std::max(height, 1);
    glGenRenderbuffers(1, &samples_.color);
    glBindRenderbuffer(GL_RENDERBUFFER, samples_.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount_, GL_RGBA8, samples_.width, samples_.height);
    // Depth must have the same sample count as colour, or the framebuffer is incomplete.
    glGenRenderbuffers(1, &samples_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, samples_.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount_, GL_DEPTH_COMPONENT24, samples_.width,
                                     samples_.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &samples_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, samples_.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, samples_.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, samples_.depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (ok) return true;
    // Drawn without multisampling from now on: the edges come out a little harder.
    FreeSamples();
    sampleCount_ = 0;
    return false;
}

// Leaves the outputs untouched when it returns false. Otherwise the vector is resized to four
// bytes a pixel, so 64 by 32 gives 8192 bytes. It reads the resolved texture, not the multisampled
// buffer, and ends with the default framebuffer bound.
bool SnapshotRenderer::ReadPixels(RenderTextureId id, std::vector<unsigned char>& rgba, int& width, int& height) const {
    auto it = targets_.find(id);
    if (it == targets_.end() || !RenderWorld::Current().textures.IsReady(id)) return false;
    const Target& t = it->second;
    width = t.width;
    height = t.height;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Zeroing the struct makes a second call harmless and lets EnsureTarget refill the same entry.
void SnapshotRenderer::Free(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.texture) glDeleteTextures(1, &t.texture);
    t = {};
}

// The cleared fbo also tells EnsureTarget that targets need their own depth buffer.
void SnapshotRenderer::FreeSamples() {
    if (samples_.fbo) glDeleteFramebuffers(1, &samples_.fbo);
    if (samples_.color) glDeleteRenderbuffers(1, &samples_.color);
    if (samples_.depth) glDeleteRenderbuffers(1, &samples_.depth);
    samples_ = {};
}

}  // namespace pw
