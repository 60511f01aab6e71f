// Render textures as the UI and the front-end see them: named ids, a request waiting to be
// drawn, drawn, drawn again, lost with the drawing context and released; and the framing of a
// snapshot's subject.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTextures.h"
#include "engine/render/SnapshotFraming.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

// Checks two parts of render textures: the states a texture passes through, and the camera fit for
// a snapshot. The first test plays the drawing side by hand, making a request, marking it drawn
// and then invalidating, resetting and releasing it, so the order of its calls matters. The second
// builds a subject from boxes, lets SnapshotFraming collect its renderers and fit a frame, and
// projects the box corners itself to measure the result.
TEST(RenderTextures, ARequestWaitsUntilDrawnThenShowsUntilReleased) {
    RenderTextures textures;
    const RenderTextureId a = textures.IdOf("a");
    EXPECT_EQ(textures.IdOf("a"), a);
    EXPECT_NE(textures.IdOf("b"), a);
    EXPECT_FALSE(textures.IsPending(a)) << "a name nothing asked to draw is never drawn";

    EXPECT_EQ(textures.Request("a", {}), a);
    std::vector<RenderTextureId> pending;
    textures.CollectPending(pending);
    // Only "a" is listed: "b" has an id, but nothing requested it.
    EXPECT_EQ(pending, std::vector<RenderTextureId>{a});
    EXPECT_FALSE(textures.IsReady(a));

    textures.MarkDrawn(a, 7);
    EXPECT_TRUE(textures.IsReady(a));
    EXPECT_EQ(textures.handleOf(a), 7u);
    EXPECT_FALSE(textures.IsPending(a));

    textures.Invalidate(a);
    EXPECT_TRUE(textures.IsPending(a));
    EXPECT_TRUE(textures.IsReady(a)) << "the old picture shows until the new one replaces it";
    textures.MarkDrawn(a, 7);

    // Handles belong to the old context, so unlike after Invalidate no old picture may show. The
    // request itself is kept, which is why the texture is pending again.
    textures.ResetDrawn();  // a new drawing context
    EXPECT_FALSE(textures.IsReady(a));
    EXPECT_TRUE(textures.IsPending(a));
    textures.MarkDrawn(a, 9);

    // Release drops the request too, so neither a late MarkDrawn nor an Invalidate can bring the
    // texture back.
    textures.Release(a);
    EXPECT_FALSE(textures.IsReady(a));
    EXPECT_EQ(textures.RequestOf(a), nullptr);
    textures.MarkDrawn(a, 3);
    textures.Invalidate(a);
    EXPECT_FALSE(textures.IsReady(a)) << "a late drawing of a released texture is ignored";
    EXPECT_FALSE(textures.IsPending(a));
    EXPECT_FALSE(textures.IsReady(0));
}

// The position is relative to the parent, while the size goes into the mesh itself and leaves the
// scale alone.
void AddBox(pwtest::TestWorld& w, const char* name, Transform* parent, Vec3 at, Vec3 size) {
    GameObject* go = w.Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<MeshRenderer>(MeshFactory::Box(size), Material::Plain(Color::White()));
}

TEST(SnapshotFraming, FitsTheSubjectCentredAndAsLargeAsTheMarginAllows) {
    pwtest::TestWorld w;
    GameObject* subject = w.Create("Subject");
    subject->SetActive(false);  // held out of the world, yet what it shows counts
    // Away from the origin, so the fit has to follow the subject's world position.
    subject->transform()->SetPosition({5, 0, 3});
    AddBox(w, "Body", subject->transform(), {0, 0, 0}, Vec3::One());
    AddBox(w, "Arm", subject->transform(), {2, 1, 0}, {1, 3, 1});
    // This box and "Off" sit far outside the visible ones, so counting either would visibly shift
    // and shrink the framing.
    AddBox(w, "Hidden", subject->transform(), {40, 0, 0}, Vec3::One());
    subject->transform()->Find("Hidden")->gameObject()->SetActive(false);
    AddBox(w, "Off", subject->transform(), {0, -30, 0}, Vec3::One());
    subject->transform()->Find("Off")->gameObject()->GetComponent<MeshRenderer>()->SetEnabled(false);

    SnapshotRequest r;
    r.subject = subject;
    r.width = 200;
    r.height = 100;
    r.viewEuler = {15, 200, 0};
    r.margin = 0.1f;
    std::vector<const MeshRenderer*> renderers;
    SnapshotFraming::Collect(*subject, renderers);
    ASSERT_EQ(renderers.size(), 2u) << "the inactive child and the disabled renderer are left out";
    const SnapshotFrame frame = SnapshotFraming::Fit(r, renderers);
    ASSERT_FALSE(frame.empty);

    // Starts inside out, so the first corner replaces both bounds.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshRenderer* m : renderers)
        for (int i = 0; i < 8; ++i) {
            const Vec3 a = m->mesh->boundsMin(), b = m->mesh->boundsMax();
            // The three bits of i pick the minimum or maximum on each axis: i = 5 takes the
            // maximum x, minimum y and maximum z.
            const glm::vec4 local(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z, 1);
            const glm::vec4 clip = frame.projection * frame.view * m->transform()->localToWorldMatrix() * local;
            // Dividing by w gives frame coordinates whatever kind of projection Fit chose.
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
    // The margin is a share of the whole frame, which is 2 wide, so 0.1 on each side leaves -0.8
    // to 0.8.
    const float inside = 1 - 2 * r.margin;  // the frame spans -1..1
    for (int axis = 0; axis < 2; ++axis) {
        SCOPED_TRACE(axis);
        EXPECT_GE(lo[axis], -inside - 1e-3f);
        EXPECT_LE(hi[axis], inside + 1e-3f);
        EXPECT_NEAR(lo[axis] + hi[axis], 0, 1e-3f) << "centred";
    }
    // Only the tighter axis has to reach the margin. The other may have room to spare, as the
    // frame is twice as wide as it is high.
    EXPECT_NEAR(std::max(hi.x, hi.y), inside, 1e-3f) << "as large as the margin allows";
    EXPECT_GT(lo.z, -1);
    EXPECT_LT(hi.z, 1) << "between the near and far planes";
}

}  // namespace
