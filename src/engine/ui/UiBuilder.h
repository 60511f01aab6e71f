#pragma once
// Shortcuts that build the usual UI objects in code (what a designer would drag onto a canvas):
// each creates a child object with a RectTransform and the component, and returns the component.
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pw {

class UiBuilder {
public:
    // A root object with Canvas (sortingOrder) and CanvasScaler (1080 × 1920).
    static Canvas* CreateCanvas(std::string name, int sortingOrder = 0, float matchWidthOrHeight = 0);
    // An empty element stretched over its parent.
    static RectTransform* CreatePanel(std::string name, Transform* parent);
    static Image* CreateImage(std::string name, Transform* parent, const Sprite& sprite = {},
                              Color color = Color::White());
    // A picture of a render texture (it lets the pointer through); `fallback` shows until the
    // texture is ready.
    static RawImage* CreateRawImage(std::string name, Transform* parent, RenderTextureId texture,
                                    GameObject* fallback = nullptr, Color color = Color::White());
    static Text* CreateText(std::string name, Transform* parent, std::string text, int fontSize = 48,
                            Color color = Color::White());
    // An Image with a Button, and a Text child stretched over it when the label is not empty.
    static Button* CreateButton(std::string name, Transform* parent, std::string label,
                                std::function<void()> onClick = {}, const Sprite& sprite = Sprite::Rounded(24));
    // A framed field with its text and placeholder children.
    static InputField* CreateInputField(std::string name, Transform* parent, std::string placeholder,
                                        int fontSize = 48);
};

}  // namespace pw
