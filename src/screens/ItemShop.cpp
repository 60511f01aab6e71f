/*
 * Draws one shop cell from the player's data and puts its skin on. Refresh derives the whole look,
 * while OnSelect and UnSelect touch only the frame, so a Refresh must follow them to mark the worn
 * skin again.
 */
#include "screens/ItemShop.h"

#include "core/DataManager.h"
#include "core/Require.h"
#include "racers/CameraDirector.h"
#include "screens/Wardrobe.h"

bool ItemShop::IsOwned() const {
    DataManager* data = Require<DataManager>();
    return data && data->playerData.CheckSkinCollected(skin);
}

void ItemShop::SetFrame(bool highlighted) {
    if (pw::Image* frame = imgLayout.Get()) frame->sprite = highlighted ? sprChoose : sprNormal;
}

void ItemShop::Refresh() {
    DataManager* data = Require<DataManager>();
    const bool owned = IsOwned();
    const bool worn = data && data->playerData.skinUsed == skin && owned;
    SetFrame(worn);
    const pw::Color tint = owned ? kOwnedTint : kLockedTint;
    if (pw::Graphic* icon = imgIcon.Get()) icon->color = tint;
    // Tinted from the stored base colour, not the current one, so repeated refreshes don't
    // compound; on a locked cell an alpha of 0.5 becomes 0.15.
    for (auto& [part, base] : iconParts)
        if (part) part->color = {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
    if (objLock) objLock->SetActive(!owned);
    if (objWorn) objWorn->SetActive(worn);
}

void ItemShop::OnSelect(PlayerSkin skinId) { SetFrame(skinId == skin); }

void ItemShop::UnSelect() { SetFrame(false); }

void ItemShop::BtnSelect() {
    if (!IsOwned() || !canChoose || !canChoose()) return;
    Wardrobe::WearSkin(skin);
    if (CameraDirector* preview = CameraDirector::instance.Get()) preview->SetSkin(skin, false);
    if (onSkinChanged) onSkinChanged();
}

// Unlike a tap, this doesn't ask canChoose, so it works while choosing is barred.
void ItemShop::Unlock() {
    if (IsOwned()) return;
    Wardrobe::WearSkin(skin);
    if (CameraDirector* preview = CameraDirector::instance.Get()) preview->SetSkin(skin, false);
    if (onSkinChanged) onSkinChanged();
}
