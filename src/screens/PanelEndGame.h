#pragma once
// The end of a match. A computer racer's win: the camera flies to the winner, who strikes its
// pose, and the same level is played again. The player's win: the match's outcome stores the
// next level, and the skin offer opens unless every skin is owned. Both end in a reload of the
// game scene behind the curtain. A won match shows the coins it earned counting up to the new
// balance; the banner stays above the skin offer's backdrop.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/SceneReload.h"

namespace pw {
class Transform;
}
class CharacterBase;
class GameManager;

class PanelEndGame : public pw::Component {
public:
    static constexpr float kCameraFlight = 1.5f;  // seconds to the winner
    static constexpr float kPoseBeforeReload = 2.0f;
    static constexpr float kWinnerYaw = 180;  // the winner turns to face the camera
    static constexpr int kWinnerPose = 11;
    static constexpr float kCountDelay = 0.4f;  // seconds before the coins start counting
    static constexpr float kCountTime = 1.2f;

    pw::Ref<pw::Text> txtTitle, txtLevel;
    pw::Ref<pw::Image> imgBanner;
    pw::Ref<pw::GameObject> objCoins;  // the coins earned and the balance, after a win
    pw::Ref<pw::Text> txtEarned, txtBalance;
    SceneReload reload;

    static PanelEndGame* Create(pw::Transform* canvas);

    void Setup(int idWin, CharacterBase* character);
    void ResetGame();
    // A match starts: the balance it started with, for the coins it earns.
    void OnMatchStart();
    void Update() override;
    void LateUpdate() override;

private:
    void ComputerWon(CharacterBase& winner);
    void PlayerWon();
    void OfferSkinOrReset();
    void ShowResult(bool won, int levelNumber);
    void ShowCoins(int from, int to);
    void FlyTo(pw::Transform* camera, pw::Transform* anchor, std::function<void()> arrived);
    pw::Ref<GameManager> settled_;  // the match whose result was carried out
    int coinsAtStart_ = 0;
    int countFrom_ = 0, countTo_ = 0;
    float countTime_ = -1;  // seconds since the count began; below 0: not counting
    // After the flight the camera stays on the winner's anchor.
    pw::Ref<pw::Transform> camera_, anchor_, flying_;
};
