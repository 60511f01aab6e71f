/*
 * Assembles panel pieces from UiBuilder elements and returns the part a caller goes on to fill or
 * adjust. The pieces nest: a caller makes a dimmed root, puts a card on it, then adds labels and
 * buttons to the card. Button builds its caption through Label, so both get their wording from a
 * key and shrink in the same way.
 */
#include "content/PanelArt.h"

#include "localisation/AutoChangeText.h"

namespace content {

pw::RectTransform* PanelArt::DimmedPanel(const std::string& name, pw::Transform* parent) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel(name, parent);
    // The dim is the root's first child, so content that a caller adds comes after it.
    pw::Image* dim = pw::UiBuilder::CreateImage("Dim", root->transform(), pw::Sprite::Plain(), kDim);
    pw::RectTransform::Of(dim->gameObject())->StretchToParent();
    return root;
}

pw::RectTransform* PanelArt::Card(pw::Transform* parent, pw::Vec2 size, pw::Vec2 position) {
    pw::Image* card = pw::UiBuilder::CreateImage("Card", parent, pw::Sprite::Rounded(56), kCard);
    pw::RectTransform* rect = pw::RectTransform::Of(card->gameObject());
    rect->AnchorAt({0.5f, 0.5f}, size, position);
    return rect;
}

pw::Text* PanelArt::Label(const std::string& name, pw::Transform* parent, const std::string& key, int fontSize,
                          pw::Color color, bool bold) {
    pw::Text* text = pw::UiBuilder::CreateText(name, parent, "", fontSize, color);
    if (bold) text->fontStyle = pw::FontStyle::Bold;
    // Long translations shrink instead of running out of their box.
    text->bestFit = true;
    text->maxSize = fontSize;
    // Integer division sets the floor at half the asked size: 56 may shrink to 28, and 45 to 22.
    text->minSize = fontSize / 2;
    // The text was created empty; its wording comes from the key attached here.
    AutoChangeText::Attach(text, key);
    return text;
}

pw::Button* PanelArt::Button(const std::string& name, pw::Transform* parent, const std::string& key, pw::Color color,
                             std::function<void()> onClick) {
    pw::Button* button = pw::UiBuilder::CreateButton(name, parent, "", std::move(onClick), pw::Sprite::Rounded(44));
    button->targetGraphic->color = color;
    pw::Text* label = Label("Text", button->transform(), key, 56, pw::Color::White(), true);
    // One line on a button: a long translation shrinks rather than breaking over two lines.
    label->wrap = false;
    // The insets keep the caption off the button's rounded ends, and the shrinking works within
    // what is left.
    pw::RectTransform::Of(label->gameObject())->StretchToParent(24, 8, 24, 8);
    return button;
}

void PanelArt::WarningBadge(pw::Transform* parent, pw::Vec2 position, float size) {
    pw::Image* badge = pw::UiBuilder::CreateImage("Badge", parent, pw::Sprite::CircleShape(), kWarn);
    pw::RectTransform::Of(badge->gameObject())->AnchorAt({0.5f, 1}, {size, size}, position);
    // The mark scales with the badge, rounded down: a size of 96 gives a font size of 67.
    pw::Text* mark = pw::UiBuilder::CreateText("Mark", badge->transform(), "!", int(size * 0.7f), pw::Color::White());
    mark->fontStyle = pw::FontStyle::Bold;
    pw::RectTransform::Of(mark->gameObject())->StretchToParent();
}

}  // namespace content
