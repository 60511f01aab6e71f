#pragma once
// The skin shop, opened from the home panel: every skin in a grid, the worn one highlighted,
// and a random unlock among the unowned skins for 5000 coins or after a rewarded advertisement,
// chosen by a short roulette over the locked cells.
#include <vector>

#include "core/PlayerSkin.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ItemShop;

class PanelShop : public pw::Component {
public:
    static constexpr int kUnlockPrice = 5000;
    static constexpr int kRouletteSteps = 15;
    static constexpr float kRouletteStep = 0.15f;

    pw::Ref<pw::Button> btnUnlockCoin;
    pw::Ref<pw::Button> btnUnlockAds;
    pw::Ref<pw::Button> btnClose;
    pw::Ref<pw::Text> txtGold;
    // The cell at position k shows the skin whose id is k.
    std::vector<pw::Ref<ItemShop>> listItem;

    void OnShow();
    void RefreshShop();
    void UnlockRandom(bool b);
    void BtnUnlockAds();
    void AdsDone();
    void OnClose();
    // The back key: closes like the close button, but not while the roulette runs.
    void OnBack();
    // Hidden mid-roulette (the canvas went away): the pick is granted at once, nothing paid is lost.
    void OnDisable() override;
    // The advertisement may finish loading, or the network drop, while the shop is open.
    void Update() override;

    bool isRolling() const { return rolling_; }
    // The skin the roulette landed on last (Skin_0 before any roll).
    PlayerSkin lastDraw() const { return ran_; }

    pw::Sequence UnlockRandomSequence();

private:
    void ShowGold();
    void StartRoulette();
    void FinishRoulette();
    ItemShop* Item(PlayerSkin skin) const;
    bool rolling_ = false;
    PlayerSkin ran_ = PlayerSkin::Skin_0;
};
