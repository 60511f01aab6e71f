#pragma once
// The home panel between matches: the level number, the coin balance and the player's editable
// name, with the start, settings, shop and bigger-ball buttons. It redraws every time it is
// shown. The level-switching actions reload the game scene at once, without the curtain.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class PanelHome : public pw::Component {
public:
    static constexpr int kBiggerBallSize = 10;  // seconds of running the ball starts with
    static constexpr int kGameScene = 1;        // the build number of "Main"

    pw::Ref<pw::InputField> txtPlayerName;
    pw::Ref<pw::Text> txtLevel;
    pw::Ref<pw::Text> txtGold;

    void OnEnable() override;
    void Refresh();

    void OnChangeText();
    void BtnStart();
    void BtnSetting();
    void BtnShop();
    void BtnAddSize();
    void ShowADS();

    void NextLv();
    void PreLv();
    void ResetLv();

private:
    static void StoreLevelAndReload(int level);
};
