// A raw image shows its render texture once the front-end has drawn it, and its fallback
// before that and whenever the texture is lost.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestCanvas.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/RawImage.h"

using namespace pw;

namespace {

// Follows one raw image and its fallback image through the states of a render texture: requested,
// drawn, lost and replaced. The helper collects a fresh draw list and looks for an object by name,
// so the tests check what would reach the screen as well as the active flags. A change in the
// texture's state is picked up at the next step.
bool Drawn(pwtest::UiTestCanvas& f, const char* name) {
    std::vector<UiDrawItem> items;
    f.ui().CollectDrawList(items);
    return std::any_of(items.begin(), items.end(),
                       [&](const UiDrawItem& i) { return i.graphic->gameObject()->name == name; });
}

TEST(RawImage, TheFallbackStandsInUntilTheTextureIsDrawnAndWhenItIsLost) {
    pwtest::UiTestCanvas f;
    RenderTextures& textures = RenderWorld::Current().textures;
    const RenderTextureId id = textures.IdOf("test:raw-image");
    Image* portrait = UiBuilder::CreateImage("portrait", f.root());
    RawImage* picture = UiBuilder::CreateRawImage("picture", f.root(), id, portrait->gameObject());
    // Requesting only asks for the texture; until MarkDrawn reports it drawn, the fallback has to
    // stay.
    textures.Request("test:raw-image", {});
    f.w.Step();
    EXPECT_TRUE(portrait->gameObject()->activeSelf()) << "asked for, not drawn yet";
    EXPECT_FALSE(Drawn(f, "picture"));
    EXPECT_TRUE(Drawn(f, "portrait"));

    textures.MarkDrawn(id, 5);
    f.w.Step();
    EXPECT_TRUE(picture->showing());
    EXPECT_FALSE(portrait->gameObject()->activeSelf());
    EXPECT_TRUE(Drawn(f, "picture"));
    EXPECT_FALSE(Drawn(f, "portrait"));

    // The request still stands, but its picture is gone, so the fallback must return.
    textures.ResetDrawn();
    f.w.Step();
    EXPECT_TRUE(portrait->gameObject()->activeSelf());
    EXPECT_FALSE(Drawn(f, "picture"));

    textures.MarkDrawn(id, 5);
    // No step follows here: SetTexture itself has to bring the fallback back, even though the old
    // texture has just been marked drawn.
    picture->SetTexture(0);
    EXPECT_TRUE(portrait->gameObject()->activeSelf()) << "a new texture applies at once";
    textures.Release(id);
}

}  // namespace
