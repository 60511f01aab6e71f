/*
 * Drives the player's racer: each frame the stick becomes a heading, the ground ahead is probed,
 * the racer steps, its running animation is chosen and its ball grows, or it rests when nothing is
 * touched. These steps share the heading, the run time, the current speed and the bridge flag, so
 * their order matters. Trigger contacts start bridges, ads, the finish and knock-downs, and set
 * the wall flags that steering reads. Knock-downs and boosters outlast the frame through timers
 * and a coroutine, which test that the player still exists before changing it.
 */
#include "racers/PlayerController.h"

#include <cmath>
#include <exception>

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "audio/Haptics.h"
#include "audio/SoundController.h"
#include "bridges/ElevatorBridge.h"
#include "bridges/IceSlideBridge.h"
#include "bridges/RayBridge.h"
#include "core/DataManager.h"
#include "core/GameHelper.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "course/Bridge.h"
#include "course/ConnectorManager.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "localisation/GameLanguage.h"
#include "match/state/MatchState.h"
#include "racers/CharacterEvent.h"
#include "racers/EmojiControl.h"

namespace {

// Values for SetStageParameter, used where the animator is told directly and animStage keeps its
// bridge state.
constexpr int kStageIdle = 0, kStageRun0 = 1, kStageRun1 = 2, kStageRun2 = 3, kStageIce = 7, kStageBooster = 12;

float Wrap360(float a) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs a full turn added to become
    // 330.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

bool IsActive(const pw::Transform* t) { return t && t->gameObject()->activeSelf(); }

}  // namespace

// ---------------------------------------------------------------- steering rules

float PlayerController::TargetAngle(float horizontal, float vertical) {
    // The horizontal axis goes first so that 0 is straight ahead and the angle grows clockwise:
    // (1, 0) gives 90 and (0, -1) gives 180. A centred stick gives 0.
    return std::atan2(horizontal, vertical) * pw::kRad2Deg;
}

float PlayerController::TurnTowards(float from, float to) {
    // Takes the shorter way round: from 10 to 350 the difference is 340, which becomes -20. The
    // result is not wrapped and may leave 0..360.
    float d = Wrap360(to - from);
    if (d > 180.0f) d -= 360.0f;
    return from + kTurnShare * d;
}

float PlayerController::SnapToBridge(float angle) {
    const float g = Wrap360(angle + 360.0f);
    // Forward is the open range around 0, so exactly 90 and 270 count as back; -45 wraps to 315
    // and gives 0.
    return g < 90.0f || g > 270.0f ? 0.0f : 180.0f;
}

// ---------------------------------------------------------------- life

void PlayerController::Start() { StartCoroutine(StartSequence()); }

pw::Sequence PlayerController::StartSequence() {
    // Init looks up the first island in the map's list, so the map has to exist first.
    co_await pw::WaitUntil([] { return bool(MapManager::instance); });
    if (DataManager::instance) WearSkin(DataManager::instance->playerData.skinUsed);
    curStage = 0;
    // Kept equal to curStage so that ReportStage stays silent until the island changes.
    oldCurStage = 0;
    Init();
    if (txtName) {
        pw::PreferenceStore* store = pw::PreferenceStore::Current();
        // A player who has not named themselves is "Player" in their own language.
        const std::string standIn = GameLanguage::GetOr("player_name", PrefKeys::PlayerNameDefault);
        std::string name = store ? store->GetString(PrefKeys::PlayerName, standIn) : standIn;
        txtName->text = GameHelper::UTF8TOUnicode(name);
    }
    co_await pw::WaitForSeconds{pw::Random::Float(1.0f, 2.0f)};
    ShowHappy(false);
}

// Puts the racer back into its state for the start of a run. It reads curStage but does not set
// it, so the caller does that first; an index outside the map's list leaves currentIsland as it
// was.
void PlayerController::Init() {
    isBooster = false;
    timeRun = 0;
    animStage = CharacterStage::Idle;
    SnowBallBreak();
    SnowBallBounce();
    isCanHit = true;
    isInBridge = false;
    curSpeed = speed;
    idCharacter = 0;
    MapManager* map = Require<MapManager>();
    if (map && curStage >= 0 && curStage < int(map->listIsland.size()))
        currentIsland = map->listIsland[size_t(curStage)].Get();
}

// ---------------------------------------------------------------- every frame

void PlayerController::Update() {
    // These four come before the checks below, so effects, trail and model stay up to date while
    // control is blocked or the racer is down.
    ReportStage();
    ShowBoosterEffects();
    UpdateTrail();
    PlaceModel();
    MatchState* match = MatchState::instance.Get();
    if (!match || isBlockControl || !match->isGamePlaying) return;
    if (animStage == CharacterStage::Die) return;
    // Ice moves the racer along its present heading whether or not the screen is touched; steering
    // afterwards turns it for the next slide.
    if (OnIce()) SlideOnIce();
    pw::Input* input = pw::Input::Current();
    if (input && IsTouched()) {
        Steer(input->joystick().Horizontal(), input->joystick().Vertical());
    } else {
        Rest();
    }
}

bool PlayerController::IsTouched() const {
    const pw::Input* input = pw::Input::Current();
    return input && (input->GetPointer() || input->joystick().isHeld());
}

void PlayerController::ReportStage() {
    if (oldCurStage == curStage) return;
    // Noted before the report is sent, so a failing report is not tried again every frame.
    oldCurStage = curStage;
    try {
        if (AnalyticsManager::instance)
            AnalyticsManager::instance->LogLevelStart((MatchState::instance ? MatchState::instance->level : 0) + 1,
                                                      curStage + 1);
    } catch (const std::exception& e) {
        pw::Log::Error(std::string("[player] the island report failed: ") + e.what());
    }
}

void PlayerController::ShowBoosterEffects() {
    // At most one of the two effects is on: the local one while the ball is out and above the size
    // limit, the global one otherwise.
    const bool big = isBooster && IsActive(objSnow.Get()) && objSnow->localScale().x > kBigBallEffect;
    if (fx_Booster_Global) fx_Booster_Global->SetActive(isBooster && !big);
    if (fx_Booster_Local) fx_Booster_Local->SetActive(big);
}

void PlayerController::UpdateTrail() {
    if (!objTrail) return;
    // The finish run may draw the trail even with control blocked. When neither branch applies,
    // the trail keeps its last setting.
    if (isInBridge || (isBlockControl && !isRaceOver))
        SetTrailDrawing(false);
    else if (IsActive(objSnow.Get()))
        SetTrailDrawing(true);
}

void PlayerController::PlaceModel() {
    pw::Transform* model = anim ? anim->transform() : nullptr;
    if (!model) return;
    // On this bridge the model is held at the ball's top point; everywhere else it is put back on
    // its local origin each frame, which also brings it down after the crossing.
    if (OnBridgeIn(CharacterStage::Lava_Move) && transSnowTop)
        model->SetPosition(transSnowTop->position());
    else
        model->SetLocalPosition({0, 0, 0});
}

pw::Transform* PlayerController::Mover() { return transMove ? transMove.Get() : transform(); }

// Ground far below the feet (past an island's edge, under a bridge) is a drop, not a step: the
// racer stays on its island rather than landing down there. This probe is what keeps racers on
// their islands, so islands need no walls: a wall would stop balls and bosses too, and would
// hide the edge a player steers along.
bool PlayerController::GroundAt(const pw::Vec3& from) {
    pw::RaycastHit hit;
    if (!pw::Physics::Raycast(from, pw::Vec3::Down(), kProbeLength, maskCheckMove, hit)) return false;
    // The height is compared with the racer's own position, not with the start of the probe.
    // groundY_ is written only on success, so callers may use it only after a true result.
    if (std::fabs(hit.point.y - Mover()->position().y) > kMaxStep) return false;
    groundY_ = hit.point.y;
    return true;
}

void PlayerController::MoveIfGround(const pw::Vec3& step) {
    // The whole step is tested at the probe point and then taken or refused; a refused step moves
    // nothing.
    if (!posCheckMove || !GroundAt(posCheckMove->position() + step)) return;
    pw::Transform* move = Mover();
    pw::Vec3 p = move->position() + step;
    p.y = groundY_;  // the racer walks on the ground it found, up a stair too
    move->SetPosition(p);
}

void PlayerController::SlideOnIce() {
    // The step uses the speed left by the previous frame. After a blocked slide that speed is 0,
    // so the next call tests the spot the probe is over now and, if there is ground, restores full
    // speed.
    pw::Vec3 step = (transRotate ? transRotate->forward() : pw::Vec3::Forward()) *
                    (pw::Time::deltaTime() * curSpeed * kIceSlideFactor);
    if (posCheckMove && GroundAt(posCheckMove->position() + step)) {
        curSpeed = speed;
        pw::Transform* move = Mover();
        pw::Vec3 p = move->position() + step;
        p.y = groundY_;
        move->SetPosition(p);
    } else {
        curSpeed = 0;
    }
}

void PlayerController::Steer(float horizontal, float vertical) {
    // Steering brings a slowed or stopped clock back to normal speed.
    if (pw::Time::timeScale() < 1) pw::Time::SetTimeScale(1);
    curSpeed = speed;
    isCanMove = posCheckMove && GroundAt(posCheckMove->position());
    // At a bridge's edge the speed drops to 0 but the racer still turns below, so it can face the
    // other way and leave.
    if (isInBridge && !isCanMove) curSpeed = 0;
    const float theta = TargetAngle(horizontal, vertical);
    // On a bridge the heading jumps to exactly 0 or 180; on an island it eases towards the stick.
    moveRotate = isInBridge ? SnapToBridge(theta) : TurnTowards(moveRotate, theta);
    if (transRotate) transRotate->SetLocalEulerAngles({0, moveRotate, 0});
    // The exact comparison relies on the snapped heading of a bridge; elsewhere any heading other
    // than 0 counts as 180.
    iceMoveId = moveRotate == 0 ? 0 : 180;
    // A new slide pose, 0, 0.5 or 1, is drawn only when the direction flips, so the pose does not
    // flicker from frame to frame.
    if (iceMoveId != iceMoveId_old) {
        iceMoveId_old = iceMoveId;
        if (anim) anim->SetFloat("slide_stage", float(pw::Random::Int(0, 2)) * 0.5f);
    }
    if (curSpeed == 0) return;
    // On ice steering ends here: the heading is set, but no step is taken and the ball does not
    // grow.
    if (OnBridgeIn(CharacterStage::Ice_Move)) return;
    if (OnBridgeIn(CharacterStage::Ice_Move_Auto)) {
        SetStageParameter(IceAutoStageFor(moveRotate));
        return;
    }
    pw::Transform* root = transform()->root();
    pw::Vec3 v = root->right() * horizontal + root->forward() * vertical;
    // Normalising makes the pace independent of how far the stick is pushed; a push too small to
    // have a direction becomes no movement.
    moveDirection_ = v.Magnitude() > kMoveEpsilon ? v.Normalized() : pw::Vec3{};
    if (isCanMove) ApplyWalls();
    // On a bridge the walls and the stick's sideways part are overruled by a full-length step
    // along the world's z axis.
    if (isInBridge) moveDirection_ = moveRotate == 0 ? pw::Vec3::Forward() : pw::Vec3::Back();
    if (audio_Walk) audio_Walk->SetMute(!(SoundController::instance && SoundController::instance->OnSound));
    const float dt = pw::Time::deltaTime();
    disMove_ = moveDirection_ * (dt * curSpeed * (isBooster ? kBoosterStep : 1.0f));
    MoveIfGround(disMove_);
    SetRunningStage();
    RollBall(dt);
}

// Drops the part of the direction that points into a touched wall. The rest is not scaled up
// again: (0.6, 0.8) against the upper wall becomes (0.6, 0), so the racer follows the wall at 60%
// of its pace.
void PlayerController::ApplyWalls() {
    if (onU && moveDirection_.z > 0) moveDirection_.z = 0;
    if (onD && moveDirection_.z < 0) moveDirection_.z = 0;
    if (onL && moveDirection_.x < 0) moveDirection_.x = 0;
    if (onR && moveDirection_.x > 0) moveDirection_.x = 0;
}

void PlayerController::SetRunningStage() {
    // Comes first, so a booster does not change the pose on this bridge.
    if (OnBridgeIn(CharacterStage::Lava_Move)) {
        SetStageParameter(kStageRun0);
        return;
    }
    if (isBooster) {
        animStage = CharacterStage::Slide;
        if (charEvent) charEvent->SetBooster(true);
        return;
    }
    if (charEvent) charEvent->SetBooster(false);
    // The run time picks the pose with inclusive limits: with timeCreateSnow at 0.5, a run of
    // exactly 0.5 s is still Run0.
    animStage = timeRun <= timeCreateSnow ? CharacterStage::Run0
                : timeRun <= kRun1Time    ? CharacterStage::Run1
                                          : CharacterStage::Run2;
}

void PlayerController::RollBall(float dt) {
    // Uses the direction left after the walls, so pushing straight into one adds no run time.
    const bool pushing = std::fabs(moveDirection_.x) > kGrowthMinAxis || std::fabs(moveDirection_.z) > kGrowthMinAxis;
    if (!isInBridge && pushing && curSpeed > 0) timeRun += isBooster ? dt * kBoosterStep : dt;
    // A ball that is already out is scaled on every call, even when the run time stood still.
    if (IsActive(objSnow.Get()) || timeRun >= timeCreateSnow) ScaleBall();
}

void PlayerController::Rest() {
    if (audio_Walk) audio_Walk->SetMute(true);
    if (OnIce()) {
        ConnectorManager* connectors = Require<ConnectorManager>();
        Bridge* connector = connectors ? connectors->GetConnector(curStage, idCharacter) : nullptr;
        if (connector && connector->type == BridgeType::Ice_Auto && transRotate) {
            // The self-moving ice carries a passive racer backwards.
            transRotate->SetLocalEulerAngles({0, 180, 0});
            // Kept in step with the visible turn, so the next steering starts from where the racer
            // faces.
            moveRotate = 180;
        }
        oldStage = CharacterStage::None;
        return;
    }
    if (OnBridgeIn(CharacterStage::Lava_Move)) {
        // Only the animator goes idle; animStage has to keep the bridge state, which OnBridgeIn is
        // asked about each frame.
        SetStageParameter(kStageIdle);
        StopSpin();
        return;
    }
    animStage = CharacterStage::Idle;  // an ice state off its bridge ends here too
    StopSpin();
}

void PlayerController::StopSpin() {
    if (isBounce) SnowballPause();
}

int PlayerController::IceAutoStageValue() const {
    return IceAutoStageFor(transRotate ? transRotate->localEulerAngles().y : 0.0f);
}

int PlayerController::IceAutoStageFor(float yaw) const {
    // Facing back wins over the booster and the run time. A snapped heading is 0 or 180, so 180
    // ends here and 0 goes on to the running poses.
    if (Wrap360(yaw) >= 90.0f) return kStageIce;
    if (isBooster) return kStageBooster;
    return timeRun <= timeCreateSnow ? kStageRun0 : timeRun <= kIceAutoRun1Time ? kStageRun1 : kStageRun2;
}

// ---------------------------------------------------------------- racer operations

void PlayerController::SetStage(int stage) { CharacterBase::SetStage(stage); }

bool PlayerController::DegSizeSnowBall(float size) {
    // The size is read before the shrink step, so the sound belongs to the ball as it was; half
    // size or less is silent.
    if (IsActive(objSnow.Get()) && objSnow->localScale().x > 0.5f && SoundController::instance)
        SoundController::instance->SoundMoveBridge();
    if (ShrinkBall(size)) pw::Tweens::KillTweensOf(transform()->root());
    // True while some ball is left for the caller to go on using.
    return tmpScale > 0;
}

void PlayerController::GetHit(pw::Transform* chaseTarget, bool isSound) {
    if (!CanBeHit()) return;
    lastHitBy = chaseTarget;
    // Gates only the sound and the vibration; the rest of the knock-down happens either way.
    if (isSound) {
        if (SoundController::instance) SoundController::instance->SoundHit();
        Haptics::LightImpact();
    }
    LeaveTargetList(kBackInListAfter);
    LieDown();
    Timer::Schedule(this, kHitAdDelay, [] {
        if (AdsManager::instance) AdsManager::instance->ShowInterstitial(nullptr, true);
    });
    ShowSad();
    pw::Ref<PlayerController> self = this;
    ScheduleRecovery(kRecoveryAfter, [self] {
        // Update ignores input while the state is Die, so going back to Idle is what returns
        // control.
        if (self) self->animStage = CharacterStage::Idle;
    });
}

void PlayerController::ShowInterPassStage() {
    if (curStage != 0 && AdsManager::instance) AdsManager::instance->ShowInterstitial(nullptr, true);
}

// ---------------------------------------------------------------- booster

void PlayerController::SetBuff() {
    // The match runs the coroutine, so it can wake after the player is gone; the sequence
    // therefore holds a reference and tests it again after the wait.
    if (MatchState* match = Require<MatchState>()) match->StartCoroutine(BuffSequence(this));
}

pw::Sequence PlayerController::BuffSequence(pw::Ref<PlayerController> self) {
    if (!self) co_return;
    if (self->charEvent) self->charEvent->SetBooster(true);
    self->isBooster = true;
    if (self->transRotate)
        self->transRotate->SetLocalPosition(self->transRotate->localPosition() + pw::Vec3{0, kBoosterLift, 0});
    co_await pw::WaitForSeconds{kBoosterTime};
    if (!self || !self->isBooster) co_return;  // ended early by StopBuff
    self->StopBuff();
}

// Undoes the start of the booster, including the exact lift added there. The two must stay paired:
// each call lowers the body once, whether or not it was raised.
void PlayerController::StopBuff() {
    if (charEvent) charEvent->SetBooster(false);
    if (transRotate) transRotate->SetLocalPosition(transRotate->localPosition() - pw::Vec3{0, kBoosterLift, 0});
    isBooster = false;
}

// ---------------------------------------------------------------- skin

void PlayerController::WearSkin(PlayerSkin skinId) {
    DataManager* data = Require<DataManager>();
    if (!data) return;
    const SkinInfo* record = nullptr;
    for (const SkinInfo& s : data->skinRegister.listSkin)
        if (s.id == skinId) record = &s;
    // An unknown skin leaves both the saved data and the present model untouched.
    if (!record) return;
    PlayerData& player = data->playerData;
    bool owned = false;
    for (PlayerSkin s : player.skinCollected) owned = owned || s == skinId;
    // Wearing a skin also makes it owned, and the check keeps it from being listed twice.
    if (!owned) player.skinCollected.push_back(skinId);
    player.skinUsed = skinId;
    // Found through the animator, or through the event receiver when there is none. Its parent is
    // read before the old model is destroyed, so the new one takes the same place.
    pw::Transform* current = anim ? anim->transform() : charEvent ? charEvent->transform() : nullptr;
    pw::Transform* parent = current ? current->parent() : transRotate.Get();
    pw::Runtime* runtime = pw::Runtime::Current();
    if (record->model && runtime) {
        if (pw::GameObject* model = runtime->templates().Instantiate(*record->model, parent)) {
            model->transform()->SetLocalPosition({0, 0, 0});
            model->transform()->SetLocalRotation(pw::Quat());
            model->transform()->SetLocalScale({1, 1, 1});
            // The old model goes only once the new one exists, so a failed instantiation leaves
            // the racer visible.
            if (current) pw::Object::DestroyImmediate(current->gameObject());
            // Both references pointed into the old model and have to be found again in the new
            // one.
            anim = model->GetComponentInChildren<pw::Animator>();
            charEvent = model->GetComponentInChildren<CharacterEvent>();
            if (charEvent) {
                // Without this the new model's kick event would reach no racer, and the bubbles
                // would still follow the old head.
                charEvent->main = this;
                if (emojiControl) emojiControl->transFollower = charEvent->transHead;
            }
        }
    }
    data->SaveData();
}

// ---------------------------------------------------------------- contacts

void PlayerController::OnTriggerEnter(pw::Collider& other) {
    const std::string_view tag = other.tag();
    pw::GameObject* go = other.gameObject();
    if (tag == "EndGame") {
        EndGame(true);
    } else if (tag == "Elevator") {
        // The boarding trigger sits on a child of its bridge.
        if (auto* bridge = go->GetComponentInParent<ElevatorBridge>()) bridge->OnStart(*this);
    } else if (tag == "Ray") {
        if (auto* bridge = go->GetComponentInParent<RayBridge>()) bridge->OnTriggerCharacter(*this);
    } else if (tag == "IceBridge") {
        if (auto* bridge = go->GetComponentInParent<IceSlideBridge>()) bridge->OnTriggerCharacter(*this);
    } else if (tag == "ADS") {
        // Removed before the ad is asked for, so the trigger works once even when the level is too
        // low for an ad.
        pw::Object::Destroy(go);
        if (MatchState::instance && MatchState::instance->level >= 1) ShowInterPassStage();
    } else if (tag == "Booster") {
        AdsManager* ads = AdsManager::instance.Get();
        // Leaves before anything is destroyed, so the pick-up stays in place when no reward ad can
        // be shown.
        if (!pw::Services::Device().IsReachable() || !ads || !ads->IsRewardReady()) return;
        // The pick-up is the booster's parent, unless the booster sits right on its island.
        pw::Transform* parent = go->transform()->parent();
        const bool onIsland = !parent || parent->gameObject()->GetComponent<IslandManager>();
        pw::Object::Destroy(onIsland ? go : parent->gameObject());
        pw::Ref<PlayerController> self = this;
        // The pick-up is already used up here; the booster itself comes only with the ad's reward
        // callback, by which time the player may be gone.
        ads->ShowReward(kBoosterPlacement, [self] {
            if (self) self->Buff();
        });
    } else if (tag == "WU") {
        onU = true;
    } else if (tag == "WD") {
        onD = true;
    } else if (tag == "WL") {
        onL = true;
    } else if (tag == "WR") {
        onR = true;
    } else {
        // Any tag not handled above is offered to the shared hazard check.
        TouchHazard(other);
    }
}

// Only the walls have a lasting state to clear; the other contacts act once on entry.
void PlayerController::OnTriggerExit(pw::Collider& other) {
    const std::string_view tag = other.tag();
    if (tag == "WU")
        onU = false;
    else if (tag == "WD")
        onD = false;
    else if (tag == "WL")
        onL = false;
    else if (tag == "WR")
        onR = false;
}
