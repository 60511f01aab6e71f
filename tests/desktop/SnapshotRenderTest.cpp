// Snapshots drawn for real (under Xvfb in CI): a skin model's picture as the shop asks for it,
// and a picture on the canvas, upright and tinted, in place of its fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/SkinModels.h"
#include "content/SkinThumbnails.h"
#include "desktop/DesktopApp.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiBuilder.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

// The fixture opens a real window on the test world's runtime. When none can be opened the test is
// skipped, but TearDown still runs, which is why it checks app_ before using it.
class SnapshotRender : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = pwtest::OpenTestWindow(world_.runtime());
        if (!app_) GTEST_SKIP() << pwtest::kNoWindow;
        ASSERT_NE(app_->snapshots(), nullptr);
        // Subjects are held out of the world, as the game holds its skin models.
        stand_ = world_.Create("Stand");
        stand_->SetActive(false);
    }
    void TearDown() override {
        // Pictures are released while the app is still alive, since the app is destroyed last.
        for (RenderTextureId id : requested_) textures().Release(id);
        // A test's UiRenderer is a local of its body and is already gone by now, so the app must
        // stop pointing at it before it is torn down.
        if (app_) app_->SetUiPass(nullptr);
        app_.reset();
    }
    static RenderTextures& textures() { return RenderWorld::Current().textures; }
    // Remembers each id so that TearDown can release it, even when an assertion ends the test
    // early.
    RenderTextureId Request(const char* name, SnapshotRequest r) {
        requested_.push_back(textures().Request(name, std::move(r)));
        return requested_.back();
    }

    pwtest::TestWorld world_;
    std::unique_ptr<DesktopApp> app_;
    GameObject* stand_ = nullptr;
    std::vector<RenderTextureId> requested_;
};

TEST_F(SnapshotRender, ASkinsPictureHoldsTheWholeLitModelCentredOnAClearBackground) {
    content::RegisterSkinModels(world_.runtime());
    SnapshotRequest r = content::SkinThumbnails::Framing();
    // Only the size is changed; the rest of the framing stays as SkinThumbnails gives it.
    r.width = r.height = 128;
    r.subject = world_.runtime().templates().Instantiate("Skin_0", stand_->transform());
    const RenderTextureId id = Request("test:penguin", r);
    world_.runtime().Frame(1.0 / 60.0);
    ASSERT_TRUE(textures().IsReady(id));
    EXPECT_FALSE(textures().IsPending(id)) << "drawn once";

    std::vector<unsigned char> px;
    int w = 0, h = 0;
    ASSERT_TRUE(app_->snapshots()->ReadPixels(id, px, w, h));
    ASSERT_EQ(w, 128);
    int covered = 0, dark = 0, light = 0, onEdge = 0;
    // The bounds start inside out, so the first covered pixel sets them. With no covered pixel
    // they would stay at 128 and 0, whose middle is 64, and the centring checks would pass; the
    // coverage check rules that out.
    int x0 = w, x1 = 0, y0 = h, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows follow each other at four bytes a pixel: x = 2, y = 1 in a 128 wide picture
            // starts at byte (128 + 2) * 4 = 520.
            const unsigned char* p = &px[size_t((y * w + x) * 4)];
            // Pixels less than about half opaque count as background, so faint edges don't widen
            // the bounds.
            if (p[3] < 128) {
                continue;
            }
            ++covered;
            // The weights add up to 1000, so luma stays within 0 to 255. A grey of 40 counts as
            // dark, one of 200 as light, and one of 120 as neither.
            const int luma = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;  // premultiplied, nearly opaque
            dark += luma < 60;
            light += luma > 180;
            onEdge += x == 0 || y == 0 || x == w - 1 || y == h - 1;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    EXPECT_GT(covered, w * h / 6) << "the model fills a good part of the picture";
    EXPECT_GT(dark, covered / 10) << "the penguin's black back";
    EXPECT_GT(light, covered / 20) << "its lit white front";
    EXPECT_EQ(onEdge, 0) << "nothing is cut off at the picture's edge";
    // The middle of the bounds may be off by 128 * 0.06 = 7.68 pixels.
    EXPECT_NEAR((x0 + x1) / 2.0, w / 2.0, w * 0.06);
    EXPECT_NEAR((y0 + y1) / 2.0, h / 2.0, h * 0.06);
    // The longer side must span more than 108 pixels, while the edge check above keeps it from
    // touching the border.
    EXPECT_GT(std::max(x1 - x0, y1 - y0), int(w * 0.85)) << "as large as the frame allows";
    EXPECT_EQ(px[3], 0) << "the background is clear";
}

// A red block over a blue one, unlit so their colours come through exactly.
GameObject* Totem(pwtest::TestWorld& w, Transform* parent) {
    GameObject* root = w.Create("Totem", parent);
    const std::pair<Vec3, Color> blocks[] = {{{0, 1, 0}, Color(1, 0, 0, 1)}, {{0, 0, 0}, Color(0, 0, 1, 1)}};
    for (const auto& [at, colour] : blocks) {
        GameObject* block = w.Create("Block", root->transform());
        block->transform()->SetLocalPosition(at);
        Material m = Material::Plain(colour);
        m.unlit = true;
        block->AddComponent<MeshRenderer>(MeshFactory::Box(Vec3::One()), m);
    }
    return root;
}

TEST_F(SnapshotRender, ARawImageShowsItsPictureUprightTintedAndInPlaceOfItsFallback) {
    UiRenderer ui;
    app_->SetUiPass(&ui);
    SnapshotRequest r;
    r.width = r.height = 64;
    r.subject = Totem(world_, stand_->transform());
    const RenderTextureId id = Request("test:totem", r);
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    Image* backdrop = UiBuilder::CreateImage("Backdrop", canvas->transform(), {}, Color::White());
    backdrop->rectTransform()->StretchToParent();
    Image* fallback = UiBuilder::CreateImage("Fallback", canvas->transform(), {}, Color(0, 1, 0, 1));
    RawImage* picture = UiBuilder::CreateRawImage("Picture", canvas->transform(), id, fallback->gameObject());
    // Both get the same rectangle, so the picture lands exactly where the fallback was.
    for (Graphic* g : {static_cast<Graphic*>(fallback), static_cast<Graphic*>(picture)})
        g->rectTransform()->AnchorAt({0.5f, 0.5f}, {600, 600});
    world_.runtime().Frame(1.0 / 60.0);  // drawn
    world_.runtime().Frame(1.0 / 60.0);  // shown
    EXPECT_FALSE(fallback->gameObject()->activeSelf());

    const Rect rect = picture->rectTransform()->screenRect();
    // Takes fractions of the picture's rectangle, with fy growing upwards: 0.75 falls in the red
    // upper block, 0.25 in the blue lower one. A flipped picture would swap the two.
    auto at = [&](float fx, float fy) {
        return app_->ReadPixel(int(rect.x + fx * rect.width), int(rect.y + fy * rect.height));
    };
    const Color top = at(0.5f, 0.75f), bottom = at(0.5f, 0.25f), corner = at(0.03f, 0.03f);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(bottom.r, 0.1f);
    EXPECT_GT(corner.g, 0.95f) << "the clear background lets the white backdrop through";

    // The tint multiplies the picture, so red turns black at 0.3 opacity, and over white that
    // leaves 1 * (1 - 0.3) = 0.7 in every channel.
    picture->color = Color(0, 0, 0, 0.3f);  // the locked look: a faint black silhouette
    world_.runtime().Frame(1.0 / 60.0);
    const Color faint = at(0.5f, 0.75f);
    EXPECT_NEAR(faint.r, 0.7f, 0.03f);
    EXPECT_NEAR(faint.b, 0.7f, 0.03f);
    // Tinting leaves the clear parts clear.
    EXPECT_GT(at(0.03f, 0.03f).g, 0.95f);
}

}  // namespace
