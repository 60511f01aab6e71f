/*
 * Registers one bubble template for each mood and variant, then gathers the templates into the
 * Emoji object that the scene uses. BubbleName ties the two steps together: RegisterEmojiArt
 * stores under its names and BuildEmojiCatalogue finds by them, so registration has to run first.
 * Both steps count up to kEmojiVariants, which keeps the happy and sad lists equally long.
 */
#include "content/EmojiArt.h"

#include <string>

#include "analytics/RemoteValues.h"
#include "content/EmojiSwitch.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiBuilder.h"
#include "racers/Emoji.h"

namespace content {

namespace {

using pw::Color;

// Variant 1 of the happy mood gives "Emoji_Happy_1"; variants count from 0.
std::string BubbleName(bool happy, int variant) {
    return std::string(happy ? "Emoji_Happy_" : "Emoji_Sad_") + std::to_string(variant);
}

// A white bubble with a small tail, the face in it and, for the second variant, an accent:
// a gold star beside the happy face, a blue tear under the sad one.
pw::GameObject* BuildBubble(bool happy, int variant) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel(BubbleName(happy, variant), nullptr);
    root->sizeDelta = {140, 140};
    pw::Transform* t = root->transform();
    const Color rim = happy ? Color::FromBytes(255, 196, 60) : Color::FromBytes(110, 150, 220);
    pw::Image* tail = pw::UiBuilder::CreateImage("Tail", t, pw::Sprite::CircleShape(), Color::White());
    pw::RectTransform::Of(tail->gameObject())->AnchorAt({0.5f, 0}, {34, 34}, {0, 6});
    pw::Image* ring = pw::UiBuilder::CreateImage("Rim", t, pw::Sprite::CircleShape(), rim);
    pw::RectTransform::Of(ring->gameObject())->StretchToParent();
    // Created after the rim so that it lies over it: inset by 8 in a root of 140 it measures 124
    // and leaves a coloured ring 8 wide. The face, inset by 20, measures 100.
    pw::Image* bubble = pw::UiBuilder::CreateImage("Bubble", t, pw::Sprite::CircleShape(), Color::White());
    pw::RectTransform::Of(bubble->gameObject())->StretchToParent(8, 8, 8, 8);
    pw::Image* face =
        pw::UiBuilder::CreateImage("Face", t, pw::Sprite::NamedIcon(happy ? "emoji:happy" : "emoji:sad"),
                                   happy ? Color::FromBytes(255, 214, 70) : Color::FromBytes(255, 200, 90));
    pw::RectTransform::Of(face->gameObject())->StretchToParent(20, 20, 20, 20);
    if (variant == 1) {
        pw::Image* accent =
            happy ? pw::UiBuilder::CreateImage("Star", t, pw::Sprite::NamedIcon("star"), Color::FromBytes(255, 190, 30))
                  : pw::UiBuilder::CreateImage("Tear", t, pw::Sprite::CircleShape(), Color::FromBytes(80, 160, 255));
        pw::RectTransform::Of(accent->gameObject())
            ->AnchorAt({1, 1}, happy ? pw::Vec2{46, 46} : pw::Vec2{22, 30}, {-14, -14});
    }
    for (pw::Image* img : {tail, ring, bubble, face}) img->raycastTarget = false;
    return root->gameObject();
}

}  // namespace

void RegisterEmojiArt(pw::Runtime& rt) {
    // Names already registered are skipped, so a repeated call changes nothing. The builder
    // captures the mood and variant by value because it can run after these loops have ended.
    for (bool happy : {true, false})
        for (int v = 0; v < kEmojiVariants; ++v)
            if (!rt.templates().Has(BubbleName(happy, v)))
                rt.templates().Register(BubbleName(happy, v),
                                        [happy, v](pw::Runtime&) { return BuildBubble(happy, v); });
}

Emoji* BuildEmojiCatalogue(pw::Runtime& rt) {
    auto* emoji = rt.CreateObject("Emoji")->AddComponent<Emoji>();
    for (int v = 0; v < kEmojiVariants; ++v) {
        emoji->emojiFun.push_back(rt.templates().Find(BubbleName(true, v)));
        emoji->emojiSad.push_back(rt.templates().Find(BubbleName(false, v)));
    }
    emoji->isUseEmoji = RemoteValues::Current().isUseEmoji;
    // Has to sit on the same object as Emoji, because it finds the catalogue with GetComponent.
    emoji->gameObject()->AddComponent<EmojiSwitch>();
    return emoji;
}

}  // namespace content
