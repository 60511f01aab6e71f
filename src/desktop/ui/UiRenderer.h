#pragma once
// The desktop's UI pass: draws every canvas of the runtime's UI (in sorting order, each element
// in the UI model's draw order, at the rects the model hit-tests with), the caret of the field
// being edited, the keyboard/gamepad focus outline, and the 3D text labels projected from the
// main camera. Shapes and icons come from the UI shader; texts from SDL2_ttf through the cache;
// raw images from the snapshots the front-end drew into textures.
#include <string>
#include <vector>

#include "desktop/UiPass.h"
#include "desktop/ui/FontLibrary.h"
#include "desktop/ui/TextCache.h"
#include "desktop/ui/TextRasterizer.h"
#include "desktop/ui/UiShapeDrawer.h"
#include "engine/ui/UiDrawItem.h"

namespace pw {

class Camera;
class TextMesh;
class Selectable;

class UiRenderer final : public UiPass {
public:
    UiRenderer();
    // Deletes its GL objects when a GL context is still current; otherwise leaves them to the
    // context's end (the window may close before the pass is destroyed).
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs the window's GL context current; the first Draw sets everything up.
    void Draw(int width, int height) override;

    const TextCache& texts() const { return texts_; }
    // The shape an Icon sprite's name draws ("coin", "gear", "close", "play", "lock", "star",
    // "ad", "emoji:happy", ...); unknown names draw a neutral tile.
    static UiShape IconShape(std::string_view name);

private:
    bool Ready();
    void DrawLabels(int width, int height);
    void DrawLabel(const TextMesh& label, const Camera& camera, int width, int height);
    void DrawImage(const UiDrawItem& item);
    void DrawText(const UiDrawItem& item);
    // A render texture (a snapshot), tinted by the item's colour.
    void DrawRawImage(const UiDrawItem& item);
    void DrawCaret(const UiDrawItem& item, const TextStyle& style, const TextTexture* tex, Vec2 blockTopLeft);
    void DrawFocus(const UiDrawItem& item);
    static const Selectable* ControlOf(const UiDrawItem& item);

    FontLibrary fonts_;
    TextRasterizer rasterizer_{fonts_};
    TextCache texts_{rasterizer_};
    UiShapeDrawer shapes_;
    std::vector<UiDrawItem> items_;
    std::vector<TextMesh*> labels_;
    enum class State { Fresh, Ready, Failed } state_ = State::Fresh;
    bool fontsReady_ = false;
    double now_ = 0;
    // The caret's place is measured again only when its text, byte or size changes.
    std::string caretText_;
    size_t caretByte_ = 0;
    int caretPixelSize_ = 0;
    Vec2 caretOffset_;
    int caretLineHeight_ = 0;
    double caretMovedAt_ = 0;
};

}  // namespace pw
