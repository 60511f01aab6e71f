/*
 * Assembles UI objects from code. NewElement creates the object with its RectTransform, and the
 * Create methods add components and children to it. The button and the input field are built from
 * CreateImage and CreateText, with the control placed on the image's own object.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Runtime.h"

namespace pw {

namespace {
GameObject* NewElement(std::string name, Transform* parent) {
    GameObject* go = Runtime::Current()->CreateObject(std::move(name), parent);
    RectTransform::Of(go);
    return go;
}
}  // namespace

Canvas* UiBuilder::CreateCanvas(std::string name, int sortingOrder, float matchWidthOrHeight) {
    GameObject* go = NewElement(std::move(name), nullptr);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = matchWidthOrHeight;
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* UiBuilder::CreatePanel(std::string name, Transform* parent) {
    auto* rt = RectTransform::Of(NewElement(std::move(name), parent));
    // Zero insets with anchors 0 and 1 make the panel follow its parent's size.
    rt->StretchToParent();
    return rt;
}

Image* UiBuilder::CreateImage(std::string name, Transform* parent, const Sprite& sprite, Color color) {
    auto* image = NewElement(std::move(name), parent)->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

RawImage* UiBuilder::CreateRawImage(std::string name, Transform* parent, RenderTextureId texture,
                                   GameObject* fallback, Color color) {
    auto* raw = NewElement(std::move(name), parent)->AddComponent<RawImage>();
    raw->color = color;
    raw->raycastTarget = false;
    raw->fallback = fallback;
    // SetTexture syncs at once and shows or hides the fallback, so the fallback has to be assigned
    // before this call.
    raw->SetTexture(texture);
    return raw;
}

Text* UiBuilder::CreateText(std::string name, Transform* parent, std::string text, int fontSize, Color color) {
    auto* t = NewElement(std::move(name), parent)->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

Button* UiBuilder::CreateButton(std::string name, Transform* parent, std::string label, std::function<void()> onClick,
                                const Sprite& sprite) {
    Image* image = CreateImage(name, parent, sprite);
    GameObject* go = image->gameObject();
    if (!label.empty()) {
        // Being a child, the label draws over the image, and Text turns its raycastTarget off, so
        // a press on it lands on the button's image.
        Text* text = CreateText("Text", go->transform(), std::move(label), 48, Color::Black());
        RectTransform::Of(text->gameObject())->StretchToParent();
    }
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    // An empty std::function throws when called, so it is not subscribed.
    if (onClick) button->onClick.Subscribe(std::move(onClick));
    return button;
}

InputField* UiBuilder::CreateInputField(std::string name, Transform* parent, std::string placeholder, int fontSize) {
    Image* frame = CreateImage(name, parent, Sprite::Rounded(16));
    GameObject* go = frame->gameObject();
    Text* hint = CreateText("Placeholder", go->transform(), std::move(placeholder), fontSize, Color(0.5f, 0.5f, 0.5f, 1));
    // The hint and the typed text get the same insets and alignment, so both begin at the same
    // place. A frame 300 wide leaves them 260.
    RectTransform::Of(hint->gameObject())->StretchToParent(20, 0, 20, 0);
    hint->alignment = TextAnchor::MiddleLeft;
    Text* text = CreateText("Text", go->transform(), "", fontSize, Color::Black());
    RectTransform::Of(text->gameObject())->StretchToParent(20, 0, 20, 0);
    text->alignment = TextAnchor::MiddleLeft;
    // The field holds one line, so long text runs past the rect instead of breaking into a second
    // line.
    text->wrap = false;
    auto* field = go->AddComponent<InputField>();
    field->targetGraphic = frame;
    field->textComponent = text;
    // From here on the field's Refresh fills the text label and enables the hint while the text is
    // empty.
    field->placeholder = hint;
    return field;
}

}  // namespace pw
