#pragma once
// One cell of the shop: a skin's picture in a frame. The frame is highlighted for the worn skin
// (and for the roulette's pick); the picture is in full colour when owned and a faint black
// silhouette when locked. Tapping an owned cell puts that skin on. The shop it sits in answers
// through two hooks, which the shop's builder sets.
#include <functional>
#include <utility>
#include <vector>

#include "core/PlayerSkin.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class ItemShop : public pw::Component {
public:
    static constexpr pw::Color kOwnedTint = pw::Color::White();
    static constexpr pw::Color kLockedTint{0, 0, 0, 0.3f};

    PlayerSkin skin = PlayerSkin::Skin_0;
    // Whether a cell may be chosen now (not while the shop's roulette runs); unset: never.
    std::function<bool()> canChoose;
    // After this cell put its skin on: the shop refreshes every cell.
    std::function<void()> onSkinChanged;
    pw::Ref<pw::Image> imgLayout;
    pw::Ref<pw::Graphic> imgIcon;  // the skin's picture
    pw::Sprite sprChoose, sprNormal;
    // Shown on a locked cell, and on the worn one.
    pw::Ref<pw::GameObject> objLock, objWorn;
    // Further pieces of the picture with their own colours; they take the icon's tint too.
    std::vector<std::pair<pw::Ref<pw::Image>, pw::Color>> iconParts;

    void Refresh();
    // The roulette's step: highlighted when it landed on this cell's skin, else normal.
    void OnSelect(PlayerSkin skinId);
    void UnSelect();
    void BtnSelect();
    // Grants this cell's skin (owned, worn, saved) unless it is owned already.
    void Unlock();

    bool IsOwned() const;

private:
    void SetFrame(bool highlighted);
};
