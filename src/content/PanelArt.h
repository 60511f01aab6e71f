#pragma once
// The shared look of the game's panels, drawn by code at the 1080 × 1920 reference: the colours,
// a dimmed modal with its card, localised labels and the rounded buttons.
#include <functional>
#include <string>

#include "engine/ui/UiBuilder.h"

namespace content {

class PanelArt {
public:
    static constexpr pw::Color kInk = pw::Color::FromBytes(28, 48, 76);
    static constexpr pw::Color kSoftInk = pw::Color::FromBytes(70, 92, 120);
    static constexpr pw::Color kCard = pw::Color::FromBytes(236, 246, 253);
    static constexpr pw::Color kRow = pw::Color::FromBytes(255, 255, 255);
    static constexpr pw::Color kDim{0.02f, 0.05f, 0.12f, 0.72f};
    static constexpr pw::Color kPrimary = pw::Color::FromBytes(46, 160, 92);
    static constexpr pw::Color kSecondary = pw::Color::FromBytes(92, 122, 160);
    static constexpr pw::Color kAccent = pw::Color::FromBytes(46, 128, 220);
    static constexpr pw::Color kOff = pw::Color::FromBytes(112, 126, 146);
    static constexpr pw::Color kStarLit = pw::Color::FromBytes(255, 196, 40);
    static constexpr pw::Color kStarDim = pw::Color::FromBytes(168, 182, 200);
    static constexpr pw::Color kWarn = pw::Color::FromBytes(240, 140, 40);

    // A full-screen element with a pointer-catching dim (so nothing beneath can be pressed).
    static pw::RectTransform* DimmedPanel(const std::string& name, pw::Transform* parent);
    // The rounded card of a modal, centred (offset by `position`).
    static pw::RectTransform* Card(pw::Transform* parent, pw::Vec2 size, pw::Vec2 position = {0, 0});
    // A text showing the current language's text for `key`.
    static pw::Text* Label(const std::string& name, pw::Transform* parent, const std::string& key, int fontSize,
                           pw::Color color, bool bold = false);
    // A rounded button with a white, bold, localised one-line label that shrinks to fit.
    static pw::Button* Button(const std::string& name, pw::Transform* parent, const std::string& key, pw::Color color,
                              std::function<void()> onClick);
    // A round "!" badge, the notices' emblem.
    static void WarningBadge(pw::Transform* parent, pw::Vec2 position, float size);
};

}  // namespace content
