#pragma once
// The end of a match. A computer racer's win: the camera flies to the winner, who strikes its
// pose, and the same level is played again. The player's win: the level advances and is
// stored, and the skin offer opens unless every skin is owned. Both end in a reload of the
// game scene behind the curtain.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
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

    pw::Ref<pw::Text> txtTitle, txtLevel;
    pw::Ref<pw::Image> imgBanner;
    SceneReload reload;

    static PanelEndGame* Create(pw::Transform* canvas);

    void Setup(int idWin, CharacterBase* character);
    void ResetGame();

private:
    void ComputerWon(CharacterBase& winner);
    void PlayerWon();
    void ShowResult(bool won, int levelNumber);
    pw::Ref<GameManager> settled_;  // the match whose result was carried out
};
