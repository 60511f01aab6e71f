/*
 * Builds the loading screen from code: backdrop, title, snowball, progress bar and loading word,
 * all under one panel root. The builders run from back to front, and the bar's fill and the word
 * are handed to PanelLoading, which holds the two parts that change. The curtain used for scene
 * switches is made here too, on its own canvas that outlives scene loads.
 */
#include "content/LoadingPanel.h"

#include "content/PanelArt.h"
#include "engine/core/Runtime.h"
#include "engine/ui/BackAction.h"
#include "localisation/AutoChangeFont.h"
#include "screens/PanelLoading.h"
#include "screens/SwitchScene.h"

namespace content {

namespace {

constexpr pw::Color kSkyTop = pw::Color::FromBytes(58, 128, 214);
constexpr pw::Color kSkyLow = pw::Color::FromBytes(196, 226, 250);
constexpr pw::Color kTrack{0.05f, 0.12f, 0.25f, 0.45f};
constexpr pw::Color kFill = pw::Color::FromBytes(255, 255, 255);
constexpr pw::Color kFlake{1, 1, 1, 0.7f};
constexpr pw::Color kOutline = pw::Color::FromBytes(20, 50, 100);

void BuildBackdrop(pw::Transform* root) {
    // The sprite carries the upper sky colour and the image's own colour is the lower one, so both
    // constants have to change together to keep the gradient in tune.
    pw::Image* sky = pw::UiBuilder::CreateImage("Sky", root, pw::Sprite::GradientTo(kSkyTop), kSkyLow);
    pw::RectTransform::Of(sky->gameObject())->StretchToParent();
    // A few flakes in the air.
    static constexpr pw::Vec3 kFlakes[] = {{-420, 760, 26}, {-250, 880, 16}, {330, 820, 22},  {450, 640, 14},
                                           {-460, 420, 18}, {380, 380, 26},  {-330, 180, 14}, {280, 60, 18},
                                           {-120, 700, 12}, {150, 930, 14},  {470, 120, 12},  {-480, -80, 22}};
    // Each entry is x, y and size, measured from the middle of the screen: {-420, 760, 26} is a
    // flake 26 across, 420 to the left and 760 up.
    for (const pw::Vec3& f : kFlakes) {
        pw::Image* flake = pw::UiBuilder::CreateImage("Flake", root, pw::Sprite::CircleShape(), kFlake);
        // Flakes are decoration and must not catch touches.
        flake->raycastTarget = false;
        pw::RectTransform::Of(flake->gameObject())->AnchorAt({0.5f, 0.5f}, {f.z, f.z}, {f.x, f.y});
    }
    // A snowy hill along the bottom.
    pw::Image* hill = pw::UiBuilder::CreateImage("Hill", root, pw::Sprite::CircleShape(), pw::Color::White());
    pw::RectTransform::Of(hill->gameObject())->AnchorAt({0.5f, 0}, {2200, 1100}, {0, -900});
}

void BuildTitle(pw::Transform* root) {
    pw::Text* title = pw::UiBuilder::CreateText("txtTitle", root, "Pelliwick", 150, pw::Color::White());
    title->fontStyle = pw::FontStyle::Bold;
    title->outline = true;
    title->outlineColor = kOutline;
    title->outlineWidth = 6;
    pw::RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 0.5f}, {1000, 220}, {0, 520});
    // The name and the loading word read the same in every language; only the font follows it.
    title->gameObject()->AddComponent<AutoChangeFont>();
}

void BuildSnowball(pw::Transform* root) {
    pw::Image* ball = pw::UiBuilder::CreateImage("Snowball", root, pw::Sprite::CircleShape(), pw::Color::White());
    pw::RectTransform::Of(ball->gameObject())->AnchorAt({0.5f, 0.5f}, {380, 380}, {0, 60});
    // The rim and the shine are children of the ball, so they follow it if it is moved. The rim
    // stretches to the ball's full size, whereas the shine keeps a fixed 90 and sits up and to the
    // left.
    pw::Image* rim = pw::UiBuilder::CreateImage("Rim", ball->transform(), pw::Sprite::RingShape(14),
                                                pw::Color::FromBytes(150, 196, 236));
    pw::RectTransform::Of(rim->gameObject())->StretchToParent();
    pw::Image* shine = pw::UiBuilder::CreateImage("Shine", ball->transform(), pw::Sprite::CircleShape(),
                                                  pw::Color::FromBytes(214, 234, 250));
    pw::RectTransform::Of(shine->gameObject())->AnchorAt({0.5f, 0.5f}, {90, 90}, {-80, 80});
}

// Returns the fill rather than the track, since the fill is the part whose amount shows progress.
pw::Image* BuildBar(pw::Transform* root) {
    pw::Image* track = pw::UiBuilder::CreateImage("BarTrack", root, pw::Sprite::Rounded(34), kTrack);
    pw::RectTransform::Of(track->gameObject())->AnchorAt({0.5f, 0}, {800, 68}, {0, 440});
    pw::Image* fill = pw::UiBuilder::CreateImage("imgFill", track->transform(), pw::Sprite::Rounded(24), kFill);
    // The inset of 12 on every side leaves 776 by 44 of the 800 by 68 track, so a dark border
    // stays visible even when the bar is full.
    pw::RectTransform::Of(fill->gameObject())->StretchToParent(12, 12, 12, 12);
    // The Filled type makes fillAmount reveal a share of the image from 0 to 1 without resizing
    // it: at 0.5, 388 of the 776 units show. It starts at 0, an empty bar.
    fill->type = pw::ImageType::Filled;
    fill->fillMethod = pw::FillMethod::Horizontal;
    fill->fillAmount = 0;
    return fill;
}

pw::Text* BuildLoadingText(pw::Transform* root) {
    // Left-aligned in a box centred for the longest frame, so the word stays put as dots come.
    pw::Text* text = pw::UiBuilder::CreateText("txtLoading", root, "Loading.", 60, pw::Color::White());
    text->fontStyle = pw::FontStyle::Bold;
    text->alignment = pw::TextAnchor::MiddleLeft;
    text->outline = true;
    text->outlineColor = kOutline;
    pw::RectTransform::Of(text->gameObject())->AnchorAt({0.5f, 0}, {340, 100}, {0, 330});
    text->gameObject()->AddComponent<AutoChangeFont>();
    return text;
}

}  // namespace

// The backdrop has to come first, as it stretches over the whole panel and would cover anything
// built before it.
PanelLoading* BuildLoadingPanel(pw::Transform* canvas) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel("Panel_Loading", canvas);
    pw::Transform* t = root->transform();
    BuildBackdrop(t);
    BuildTitle(t);
    BuildSnowball(t);
    pw::Image* fill = BuildBar(t);
    pw::Text* text = BuildLoadingText(t);
    // Back does nothing while the app is still loading (nothing beneath may react).
    root->gameObject()->AddComponent<pw::BackAction>([] {});
    // The component is added before its two fields are set, so this relies on the caller's open
    // build scope, as in BuildAppManagers, to hold back its waking until both are in place.
    auto* loading = root->gameObject()->AddComponent<PanelLoading>();
    loading->imgFill = fill;
    loading->txtLoading = text;
    return loading;
}

// With no current runtime the curtain is still created and returned, but it is not marked to
// survive a scene load.
SwitchScene* BuildCurtain() {
    SwitchScene* curtain = SwitchScene::Create(kCurtainCanvasOrder);
    if (pw::Runtime* rt = pw::Runtime::Current()) rt->DontDestroyOnLoad(curtain->gameObject());
    return curtain;
}

}  // namespace content
