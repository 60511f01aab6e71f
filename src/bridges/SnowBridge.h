#pragma once
// What every snow-filled kind shares: the racer of this copy pushes its ball onto the bridge and
// the deck grows forward in step with the ball while the ball pays for it in snow, at
// maxEnergy / length per unit of length. Leaving over the far end hands the racer to the next
// island and switches the copy off; stepping back off the near end keeps the deck built so far.
// The kinds differ in how the length is measured, the lead ahead of the ball, the state a racer
// takes on entry and (for the stage connector) what leaving does.
#include "course/Bridge.h"
#include "engine/Math.h"
#include "match/state/CharacterStage.h"

class BridgeRider;

class SnowBridge : public Bridge {
public:
    // A racer leaving further than this past the near end left over the far end.
    static constexpr float kFarEndMargin = 1.0f;
    // A deck grown to within this of its full length is finished: the sliver left over would be
    // a gap the racer's ground probe falls through, stopping it just short of the far island.
    static constexpr float kEndSnap = 0.1f;

    float curScale = 0;
    bool isTriggered = false;
    pw::Ref<pw::Transform> snowBall;
    pw::Vec3 tmpSize_{};
    float maxSize_ = 0;
    float tmpScale = 0;
    pw::Vec3 sizeScale_{1, 1, 0};
    pw::Ref<BridgeRider> characterConnect_;
    float ratioConvert = 0;

    void OnEnable() override;
    void OnTriggerEnter(pw::Collider& other) override;
    void OnTriggerExit(pw::Collider& other) override;
    void Update() override;

    // The racer of this copy behind a "Player" collider, or null.
    BridgeRider* OwnRacer(pw::Collider& other) const;
    // One growth step: the length the ball asks for, paid by the racer; true when it grew.
    bool Grow();
    // The copy no longer reacts to anything.
    bool isCrossed() const { return crossed_; }

protected:
    // Called after the growth step every frame a racer is inside.
    virtual void AfterGrowth() {}
    void Leave(BridgeRider& racer);
    void SwitchOff();

    // True: the length is the z extent of the bridge; false: the straight distance.
    bool measureAlongZ_ = false;
    // True: the lead is along the racer's facing; false: along world +z.
    bool leadAlongFacing_ = true;
    float lead_ = 0.5f;
    // The state a racer takes on entry; None leaves it unchanged.
    CharacterStage entryStage_ = CharacterStage::None;
    // The stage connector: no layer switch, no state change and no emoji on leaving.
    bool isConnector_ = false;

private:
    bool crossed_ = false;
};
