/*
 * Turns the UI's draw list and the world's text labels into pixel quads for a single shape drawer,
 * with y growing upwards. Draw paints in call order: labels, then every list item with its focus
 * outline straight after it, so whatever comes later covers what came before. Shaders and fonts
 * are set up by the first Draw that has a runtime and a real size. Text comes as textures from the
 * cache with style.pad empty pixels on each side, so the code that places it strips the padding to
 * align and adds it back to draw.
 */
#include "desktop/ui/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiSystem.h"

namespace pw {
namespace {

constexpr Color kFocusColor{1.0f, 0.82f, 0.15f, 1.0f};
constexpr double kBlinkPeriod = 1.0;  // seconds; the caret shows for the first half

// The share of the graphic's own colour that tints and group alphas left (for colours the
// graphic carries besides its main one: gradient ends, outlines).
Color TintOf(const UiDrawItem& item) {
    // Divides the final colour by the graphic's own: an own red of 0.5 drawn at 0.25 gives a tint
    // of 0.5. A component whose own value is 0 can't be divided by, so its tint counts as 1.
    const Color& own = item.graphic->color;
    auto ratio = [](float got, float base) { return base > 0 ? got / base : 1.0f; };
    return {ratio(item.color.r, own.r), ratio(item.color.g, own.g), ratio(item.color.b, own.b), ratio(item.color.a, own.a)};
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A disabled control loses most of its colour, so it reads as off and not just as darker.
Color Desaturated(Color c) {
    // Each channel moves 65% of the way to the weighted grey: pure red has a grey of 0.299 and
    // becomes about (0.54, 0.19, 0.19). Alpha is kept.
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    auto mix = [grey](float v) { return v + (grey - v) * 0.65f; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The second colour of an icon, derived from the main one so that it follows tints; the emoji
// faces use a fixed dark brown instead. Shapes without a detail get a transparent one.
Color DetailColor(UiShape shape, Color c) {
    switch (shape) {
        case UiShape::Coin: return Darker(c, 0.72f);
        case UiShape::Lock: return Darker(c, 0.4f);
        case UiShape::EmojiHappy: case UiShape::EmojiSad: case UiShape::EmojiNeutral: return {0.3f, 0.18f, 0.05f, 1};
        case UiShape::Unknown: return Darker(c, 0.75f);
        default: return Color::Clear();
    }
}

}  // namespace

UiRenderer::UiRenderer() {
    items_.reserve(256);
    labels_.reserve(32);
}

UiRenderer::~UiRenderer() {
    // The members' own destructors run after this body and would call GL, so without a context
    // they must drop their handles here first. In the Fresh state nothing has been built yet.
    if (state_ != State::Fresh && !SDL_GL_GetCurrentContext()) {
        texts_.Abandon();
        shapes_.Abandon();
    }
}

// Setup is tried once: the state leaves Fresh either way, so a failure is logged a single time and
// later calls just return false. Missing fonts don't fail it; they only switch off texts and
// labels.
bool UiRenderer::Ready() {
    if (state_ == State::Fresh) {
        state_ = shapes_.Init() ? State::Ready : State::Failed;
        fontsReady_ = fonts_.Init();
        if (state_ == State::Failed) Log::Error("[ui] the UI shader did not build; the canvas is not drawn.");
    }
    return state_ == State::Ready;
}

UiShape UiRenderer::IconShape(std::string_view name) {
    struct Named {
        std::string_view name;
        UiShape shape;
    };
    static constexpr Named kIcons[] = {
        {"coin", UiShape::Coin},   {"gear", UiShape::Gear},         {"settings", UiShape::Gear},
        {"close", UiShape::Close}, {"play", UiShape::Play},         {"lock", UiShape::Lock},
        {"star", UiShape::Star},   {"ad", UiShape::AdBadge},        {"emoji:happy", UiShape::EmojiHappy},
        {"emoji:sad", UiShape::EmojiSad},
    };
    for (const Named& n : kIcons)
        if (n.name == name) return n.shape;
    // Reached only after the exact names above, so "emoji:happy" keeps its own face while an
    // unlisted one such as "emoji:wow" gets the neutral face.
    if (name.starts_with("emoji:")) return UiShape::EmojiNeutral;
    return UiShape::Unknown;
}

void UiRenderer::Draw(int width, int height) {
    Runtime* rt = Runtime::Current();
    // Ready() stands last so that no GL object is made before there is a runtime and a window with
    // an area.
    if (!rt || width <= 0 || height <= 0 || !Ready()) return;
    now_ = rt->realtimeSinceStartup();
    if (fonts_.Refresh()) texts_.Clear();  // a face fetched by the page replaced its stand-in
    shapes_.Begin(width, height);
    // Labels belong to the world: the canvas covers them.
    DrawLabels(width, height);
    if (UiSystem* ui = UiSystem::Current()) ui->CollectDrawList(items_);
    for (const UiDrawItem& item : items_) {
        // An item draws at most one of the three, in this order of preference.
        if (item.image) DrawImage(item);
        else if (item.text) DrawText(item);
        else if (item.rawImage) DrawRawImage(item);
        if (item.focused) DrawFocus(item);
    }
    shapes_.End();
    texts_.EndFrame();
}

// Null unless the graphic is the one its object's Selectable names as target, so another graphic
// on that object is neither greyed out nor given a button shadow.
const Selectable* UiRenderer::ControlOf(const UiDrawItem& item) {
    auto* s = item.graphic->gameObject()->GetComponent<Selectable>();
    return s && s->targetGraphic == item.graphic ? s : nullptr;
}

void UiRenderer::DrawImage(const UiDrawItem& item) {
    const Image& image = *item.image;
    const Sprite& sprite = image.sprite;
    const float s = item.scale;
    Color color = item.color;
    const Selectable* control = ControlOf(item);
    if (control && !control->IsInteractable()) color = Desaturated(color);

    UiQuad q = UiQuad::Over(item.screenRect, UiShape::Rect, color);
    switch (sprite.shape) {
        case SpriteShape::Rect:
        case SpriteShape::RoundedRect:
            q.shape = sprite.shape == SpriteShape::Rect ? UiShape::Rect : UiShape::RoundedRect;
            // Sprite lengths are scaled to pixels here. A thickness of 0 means a filled shape, so
            // an outline is held to at least 1 px: 2 units at scale 0.25 would be 0.5 px and is
            // drawn as 1.
            q.radius = sprite.shape == SpriteShape::Rect ? 0 : sprite.cornerRadius * s;
            q.thickness = sprite.outlineOnly ? std::max(1.0f, sprite.thickness * s) : 0;
            break;
        case SpriteShape::Circle: q.shape = UiShape::Circle; break;
        case SpriteShape::Ring:
            q.shape = UiShape::Ring;
            q.thickness = std::max(1.0f, sprite.thickness * s);
            break;
        case SpriteShape::Icon:
            q.shape = IconShape(sprite.name);
            q.color2 = DetailColor(q.shape, color);
            break;
        case SpriteShape::Gradient:
            q.shape = sprite.gradientHorizontal ? UiShape::GradientHorizontal : UiShape::GradientVertical;
            q.color2 = sprite.gradientEnd * TintOf(item);
            break;
    }
    // Other image types leave fillMethod at -1, which selects the shader variant without fill
    // code.
    if (image.type == ImageType::Filled) {
        q.fillMethod = int(image.fillMethod);
        q.fillAmount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        q.fillOrigin = image.fillOrigin;
        q.fillClockwise = image.fillClockwise;
    }
    // A button stands on a soft shadow that it sinks towards while pressed.
    if (control && dynamic_cast<const Button*>(control) && sprite.shape != SpriteShape::Icon) {
        // Copied once shape, radius and fill are final, so the shadow has the button's outline,
        // and drawn first to lie beneath it. Its alpha follows the button's: 0.3 at full opacity,
        // 0.15 at half.
        UiQuad shadow = q;
        shadow.color = Color(0, 0, 0, 0.3f * color.a);
        shadow.color2 = shadow.color;
        shadow.origin.y -= (control->pressed() ? 2.0f : 7.0f) * s;
        shapes_.Draw(shadow);
    }
    shapes_.Draw(q);
}

void UiRenderer::DrawRawImage(const UiDrawItem& item) {
    // A handle of 0 means there is no texture to show, and the item is skipped.
    const uint32_t texture = RenderWorld::Current().textures.handleOf(item.rawImage->texture());
    if (!texture) return;
    UiQuad q = UiQuad::Over(item.screenRect, UiShape::Picture, item.color);
    q.texture = texture;
    shapes_.Draw(q);
}

void UiRenderer::DrawFocus(const UiDrawItem& item) {
    const float s = item.scale;
    const float gap = std::max(3.0f, 8.0f * s);
    float radius = gap;
    // Adding the gap to the scaled corner radius keeps the outline's curve parallel to the
    // element's: a 12 px corner with an 8 px gap gives 20.
    if (item.image && item.image->sprite.shape == SpriteShape::RoundedRect) radius += item.image->sprite.cornerRadius * s;
    UiQuad q = UiQuad::Over(Grown(item.elementRect, gap), UiShape::RoundedRect, kFocusColor.WithAlpha(item.groupAlpha));
    q.radius = radius;
    q.thickness = std::max(2.0f, 6.0f * s);
    shapes_.Draw(q);
}

void UiRenderer::DrawText(const UiDrawItem& item) {
    if (!fontsReady_) return;
    const Text& t = *item.text;
    const float s = item.scale;
    const Rect& r = item.screenRect;
    // An enabled outline never rounds down to nothing. The same whole number sets the padding
    // below, which leaves one pixel more than the outline needs.
    const int outlinePx = t.outline ? std::max(1, int(std::lround(t.outlineWidth * s))) : 0;
    TextStyle style;
    style.text = t.text;
    style.font = t.font;
    style.style = t.fontStyle;
    // The remainder by 3 is the column: 0 left, 1 centre, 2 right.
    style.alignX = int(t.alignment) % 3;
    style.lineSpacing = int(std::lround(t.lineSpacing * 100));
    style.pad = outlinePx + 1;
    // At least 1, since 0 would mean no wrapping and a rect narrower than a pixel would let its
    // lines run on.
    style.wrapWidth = t.wrap ? std::max(1, int(r.width)) : 0;
    style.pixelSize = std::max(1, int(std::lround(float(t.fontSize) * s)));
    // Must come after the other style fields are set, because the fitting size is searched with
    // this style; it replaces the fixed size.
    if (t.bestFit)
        style.pixelSize = texts_.BestFitSize(style, r.size(), std::max(1, int(std::lround(float(t.minSize) * s))),
                                             std::max(1, int(std::lround(float(t.maxSize) * s))));
    const float ax = TextAnchorX(t.alignment), ay = TextAnchorY(t.alignment);
    const TextTexture* tex = texts_.Get(style);
    // Used as it stands only when there is no texture; the caret then takes its x from here and
    // works out its own y.
    Vec2 blockTopLeft{r.x + ax * r.width, r.y + ay * r.height};
    if (tex) {
        // The block without padding is what gets aligned: 120 px of text centred in a 200 px rect
        // starts 40 px in.
        const float cw = float(tex->width - 2 * style.pad), ch = float(tex->height - 2 * style.pad);
        // Whole pixels keep the glyphs as sharp as they were rasterised.
        const float x = std::round(r.x + ax * (r.width - cw)), y = std::round(r.y + ay * (r.height - ch));
        blockTopLeft = {x, y + ch};
        UiQuad q = UiQuad::Over({x - float(style.pad), y - float(style.pad), float(tex->width), float(tex->height)},
                                UiShape::Text, item.color);
        q.texture = tex->id;
        q.textureWidth = tex->width;
        q.textureHeight = tex->height;
        q.outlineTexels = float(outlinePx);
        // The outline keeps its own red, green and blue and takes only the alpha share, so it
        // fades together with the text.
        q.color2 = t.outlineColor * Color(1, 1, 1, TintOf(item).a);
        shapes_.Draw(q);
    }
    if (item.editingField && item.editingField->allSelected() && tex) {
        // The selected text under a highlight the colour of the text, faint.
        const float cw = float(tex->width - 2 * style.pad), ch = float(tex->height - 2 * style.pad);
        shapes_.Draw(UiQuad::Over({blockTopLeft.x, blockTopLeft.y - ch, cw, ch}, UiShape::Rect,
                                  Color(0.25f, 0.55f, 1.0f, 0.35f)));
    }
    if (item.editingField) DrawCaret(item, style, tex, blockTopLeft);
}

void UiRenderer::DrawCaret(const UiDrawItem& item, const TextStyle& style, const TextTexture* tex, Vec2 blockTopLeft) {
    const size_t byte = item.editingField->caretByte();
    // These three decide when to measure again; any change also restarts the blink.
    if (caretText_ != style.text || caretByte_ != byte || caretPixelSize_ != style.pixelSize) {
        caretText_.assign(style.text);
        caretByte_ = byte;
        caretPixelSize_ = style.pixelSize;
        caretOffset_ = rasterizer_.CaretAt(style, byte);
        caretLineHeight_ = rasterizer_.LineHeight(style);
        caretMovedAt_ = now_;  // a moving caret stays visible
    }
    // Counted from the last move: 0.3 s after it the caret shows, at 0.7 s it is hidden, at 1.2 s
    // it shows again.
    if (std::fmod(now_ - caretMovedAt_, kBlinkPeriod) >= kBlinkPeriod * 0.5) return;
    const float lineH = float(caretLineHeight_);
    if (!tex) {
        // An empty field: the caret stands where the first character would.
        const float ay = TextAnchorY(item.text->alignment);
        // The top of the line: a 20 px line centred in a 40 px rect has its top 30 px above the
        // rect's bottom.
        blockTopLeft.y = item.screenRect.y + ay * (item.screenRect.height - lineH) + lineH;
    }
    const float w = std::max(2.0f, std::round(4.0f * item.scale));
    // The measured offset grows downwards while screen y grows upwards, hence the subtraction.
    const float x = std::round(blockTopLeft.x + caretOffset_.x), top = std::round(blockTopLeft.y - caretOffset_.y);
    shapes_.Draw(UiQuad::Over({x, top - lineH, w, lineH}, UiShape::Rect, item.color.WithAlpha(std::max(item.color.a, 0.9f))));
}

void UiRenderer::DrawLabels(int width, int height) {
    Camera* camera = Camera::main();
    if (!camera || !fontsReady_) return;
    labels_.clear();
    Runtime::Current()->FindObjectsOfType<TextMesh>(labels_);
    for (const TextMesh* label : labels_)
        if (label->enabled() && !label->text.empty()) DrawLabel(*label, *camera, width, height);
}

void UiRenderer::DrawLabel(const TextMesh& label, const Camera& camera, int width, int height) {
    const Transform& tr = *label.transform();
    const Vec3 pos = tr.position();
    // The height of a line in world units: size 20, character size 1 and scale 1 give 2. The
    // absolute value lets a mirrored label keep a positive height.
    const float lineWorld = float(label.fontSize) * label.characterSize * 0.1f * std::abs(tr.lossyScale().y);
    const Vec3 screen = camera.WorldToScreenPoint(pos, width, height);
    // Dropping points at or before the near plane also keeps the perspective division below away
    // from zero depth.
    if (screen.z <= camera.nearClipPlane || lineWorld <= 0) return;
    const Rect view = camera.PixelRect(width, height);
    // Pixels per world unit at the label's depth: the view's height over the world height it shows
    // there. With 1080 px, an orthographic size of 5 gives 108; a 60 degree view at depth 10 gives
    // about 93.5.
    const float pxPerWorld = camera.orthographic
                                 ? view.height / (2 * camera.orthographicSize)
                                 : view.height / (2 * screen.z * std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180));
    const float linePx = lineWorld * pxPerWorld;
    if (linePx < 3) return;
    // Sizes step by 4 px so a label moving in depth does not rasterise every frame.
    TextStyle style;
    style.text = label.text;
    style.font = label.font;
    // A 30 px line gives 7.5 steps, rounded to 8, so 32 px.
    style.pixelSize = std::clamp(int(std::lround(linePx / 4)) * 4, 8, 160);
    style.alignX = int(label.alignment) % 3;
    style.pad = label.outline ? 3 : 1;
    const TextTexture* tex = texts_.Get(style);
    if (!tex) return;
    // Scales the stepped raster size back to the exact world height, so the steps change sharpness
    // and not the label's size.
    const float worldPerTexel = lineWorld / float(style.pixelSize);
    const float ax = TextAnchorX(label.anchor), ay = TextAnchorY(label.anchor);
    const float cw = float(tex->width - 2 * style.pad), ch = float(tex->height - 2 * style.pad);
    const Vec3 right = label.faceCamera ? camera.transform()->right() : tr.right();
    const Vec3 up = label.faceCamera ? camera.transform()->up() : tr.up();
    // The bottom-left corner of the padded texture: with a 100 texel block anchored at its centre
    // and a pad of 1, it lies 51 texels to the left of the position.
    const Vec3 corner = pos - right * ((ax * cw + float(style.pad)) * worldPerTexel) -
                        up * ((ay * ch + float(style.pad)) * worldPerTexel);
    const Vec3 o = camera.WorldToScreenPoint(corner, width, height);
    const Vec3 ex = camera.WorldToScreenPoint(corner + right * (float(tex->width) * worldPerTexel), width, height);
    const Vec3 ey = camera.WorldToScreenPoint(corner + up * (float(tex->height) * worldPerTexel), width, height);
    // A corner behind the camera projects to a meaningless place, so the whole label is dropped.
    if (o.z <= 0 || ex.z <= 0 || ey.z <= 0) return;
    UiQuad q;
    q.shape = UiShape::Text;
    q.origin = {o.x, o.y};
    q.axisX = {ex.x - o.x, ex.y - o.y};
    q.axisY = {ey.x - o.x, ey.y - o.y};
    q.color = label.color;
    q.color2 = label.outlineColor;
    q.texture = tex->id;
    q.textureWidth = tex->width;
    q.textureHeight = tex->height;
    q.outlineTexels = label.outline ? 2.0f : 0.0f;
    shapes_.Draw(q);
}

}  // namespace pw
