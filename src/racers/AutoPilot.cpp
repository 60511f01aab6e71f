#include "racers/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include "bridges/SnowBridge.h"
#include "core/Require.h"
#include "course/ConnectorManager.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/SteeringAgent.h"
#include "engine/physics/BoxCollider.h"
#include "match/state/AnimalBody.h"
#include "match/state/AnimalHazard.h"
#include "match/state/MatchState.h"
#include "racers/PlayerController.h"

namespace {
constexpr float kDeckDone = 0.01f;
constexpr float kBodyRadius = 0.6f;
constexpr float kFar = 1e9f;
constexpr float kApproachGain = 0.3f;
constexpr float kMinProgress = 0.05f;
pw::Vec3 Flat(pw::Vec3 v) { return {v.x, 0, v.z}; }
// How far an animal's body reaches from its centre: its trigger box's half diagonal.
float AnimalReach(const AnimalBody& a) {
    const auto* box = a.gameObject()->GetComponent<pw::BoxCollider>();
    if (!box) return AutoPilot::kAnimalReach;
    const pw::Vec3 half = pw::Vec3::Scale(box->size(), a.transform()->lossyScale()) * 0.5f;
    return std::sqrt(half.x * half.x + half.z * half.z);
}

// How near a leg from `a` to `b` passes `c`, on the ground.
float LegGap(const pw::Vec3& a, const pw::Vec3& b, const pw::Vec3& c) {
    const pw::Vec3 ab{b.x - a.x, 0, b.z - a.z}, ac{c.x - a.x, 0, c.z - a.z};
    const float len2 = pw::Vec3::Dot(ab, ab);
    const float t = len2 > 1e-6f ? std::clamp(pw::Vec3::Dot(ac, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const pw::Vec3 off = ac - ab * t;
    return off.Magnitude();
}

// A boss, which chases racers about its island (the small animals only stroll).
bool IsChaser(pw::Transform* t) {
    pw::GameObject* go = t ? t->gameObject() : nullptr;
    const AnimalHazard* a = go ? go->GetComponentInParent<AnimalHazard>() : nullptr;
    return a && (a->type == AnimalType::Boss || a->type == AnimalType::RainbowBoss) && a->CanKnockDown();
}

// A small animal that its ball, not its body, is about to meet: a few coins, not a danger.
bool IsPrize(const AnimalHazard& a, bool hasBall, const pw::Vec3& body, const pw::Vec3& ball, const pw::Vec3& at) {
    if (!hasBall || !a.IsSmall() || !a.isTriggered) return false;
    return pw::Vec3::Distance(ball, at) < pw::Vec3::Distance(body, at);
}

}  // namespace

PlayerController* AutoPilot::Racer() const {
    if (player) return player.Get();
    return MatchState::instance ? MatchState::instance->player.Get() : nullptr;
}

void AutoPilot::OnDisable() { Release(); }

void AutoPilot::Release() {
    heading_ = {};
    pw::Input* input = pw::Input::Current();
    if (!input || !fingerDown_) return;
    input->PointerUp(base_.x, base_.y, kFinger);
    fingerDown_ = false;
}

void AutoPilot::Push(pw::Vec3 towards) {
    towards.y = 0;
    const float m = towards.Magnitude();
    pw::Input* input = pw::Input::Current();
    if (m < 1e-4f || !input) {
        Release();
        return;
    }
    // A press that landed on a popup or a button does not steer: lift and press again.
    if (fingerDown_ && input->IsPointerOverUI()) {
        Release();
        return;
    }
    // A thumb on the lower middle of the screen, pushed past the stick's rim.
    if (!fingerDown_) {
        base_ = pw::Vec2{float(input->screenWidth()) * 0.5f, float(input->screenHeight()) * kThumbHeight};
        input->PointerDown(base_.x, base_.y, kFinger);
        fingerDown_ = true;
    }
    heading_ = towards / m;
    const float reach = input->joystick().radiusPixels() * kThumbReach;
    input->PointerMove(base_.x + towards.x / m * reach, base_.y + towards.z / m * reach, kFinger);
}

void AutoPilot::Update() {
    MatchState* match = MatchState::instance.Get();
    PlayerController* p = Racer();
    if (p && p->animStage == CharacterStage::Die) wasDown_ = true;
    if (!match || !match->isGamePlaying || !p || p->animStage == CharacterStage::Die || p->isBlockControl ||
        p->isRaceOver) {
        plan_ = Plan::Wait;
        Release();
        return;
    }
    if (wasDown_) {
        wasDown_ = false;
        if (IsChaser(p->lastHitBy.Get())) {
            flee_ = kFleeTime;
            brave_ = 0;
        }
    }
    if (p->curStage != island_) {
        island_ = p->curStage;
        wayPoint_ = 0;
        detours_ = 0;
        kited_ = 0;
        FindAnimals(island_);
    }
    ConnectorManager* connectors = Require<ConnectorManager>();
    Bridge* own = connectors ? connectors->GetConnector(p->curStage, p->idCharacter) : nullptr;
    auto* bridge = dynamic_cast<SnowBridge*>(own);
    if (p->isInBridge) {
        OnBridge(*p, bridge);
        return;
    }
    backOff_ = false;
    deckStill_ = 0;
    WatchProgress(p->transform()->position());
    if (bridge && !bridge->isCrossed())
        OnIsland(*p, *bridge);
    else
        RunToFinish(*p);
}

bool AutoPilot::BallIsEnough(const PlayerController& p, const SnowBridge& bridge) const {
    const float cost = (bridge.maxScale - bridge.curScale) * bridge.ratioConvert;
    const float wanted = std::min(cost + CharacterBase::kBreakScale + kSnowMargin, kMaxBallShare * p.maxScale);
    return p.BallSize() >= wanted;
}

void AutoPilot::OnIsland(PlayerController& p, SnowBridge& bridge) {
    if (plan_ == Plan::ToBridge && p.BallSize() <= 0) plan_ = Plan::RollSnow;  // lost it on the way
    if (plan_ != Plan::ToBridge) plan_ = BallIsEnough(p, bridge) ? Plan::ToBridge : Plan::RollSnow;
    if (stuck_ && plan_ == Plan::ToBridge) {
        // Something is in the way: one leg across the island, then try again; blocked once
        // more, it braves the animal in the way rather than wait for ever.
        if (detours_++ % 2 == 0)
            detour_ = true;
        else
            brave_ = kBraveTime;
        stuck_ = false;
    }
    if (detour_) plan_ = Plan::RollSnow;
    const bool kite = plan_ == Plan::ToBridge && kited_ < kMaxKite && ChaserOnWay(p, bridge);
    if (kite) kited_ += pw::Time::deltaTime();
    if (plan_ == Plan::RollSnow || kite) {
        closest_ = kFar;
        noCloser_ = 0;
        RollSnow(p);
        return;
    }
    const pw::Vec3 at = p.transform()->position();
    const pw::Vec3 start = bridge.transform()->position();
    const pw::Vec3 lineUp{start.x, at.y, start.z - kLineUpBack};
    const bool lined = std::fabs(at.x - start.x) < kLineUpSlack && at.z > lineUp.z - kLineUpSlack;
    WatchApproach(pw::Vec3::Distance({at.x, 0, at.z}, {lineUp.x, 0, lineUp.z}));
    if (lined)
        Push(pw::Vec3::Forward());
    else
        SteerTo(p, lineUp);
}

// Dodging can hold the bot off its bridge without its ever standing still: no nearer to the
// lining-up point for a while counts as stuck too.
void AutoPilot::WatchApproach(float distance) {
    if (NoCloser(distance, closest_, noCloser_)) stuck_ = true;
}

bool AutoPilot::NoCloser(float distance, float& closest, float& noCloser) const {
    if (distance < closest - kApproachGain) {
        closest = distance;
        noCloser = 0;
        return false;
    }
    noCloser += pw::Time::deltaTime();
    if (noCloser <= 2 * kStuckTime) return false;
    noCloser = 0;
    closest = distance;
    return true;
}

void AutoPilot::OnBridge(PlayerController& p, SnowBridge* bridge) {
    const bool built = !bridge || bridge->curScale >= bridge->maxScale - kDeckDone;
    // A deck that stopped growing under it (what is left of the ball cannot pay for the next
    // stretch) sends it back for snow as well.
    pw::Vec3 at = p.transform()->position();
    if (std::fabs(at.z - deckAt_) > kMinProgress) {
        deckAt_ = at.z;
        deckStill_ = 0;
    } else if (!built && (deckStill_ += pw::Time::deltaTime()) > kStuckTime) {
        backOff_ = true;
    }
    if (backOff_ && !built) {
        plan_ = Plan::BackForSnow;
        Push(pw::Vec3::Back());
        return;
    }
    if (built || p.BallSize() > 0) {
        plan_ = Plan::Build;
        Push(pw::Vec3::Forward());
    } else {
        plan_ = Plan::BackForSnow;
        Push(pw::Vec3::Back());
    }
}

void AutoPilot::RollSnow(PlayerController& p) {
    MapManager* map = Require<MapManager>();
    const int stage = p.curStage;
    IslandManager* island =
        map && stage >= 0 && stage < int(map->listIsland.size()) ? map->listIsland[size_t(stage)].Get() : nullptr;
    const pw::Vec3 at = p.transform()->position();
    if (!island || island->listPos.empty()) {
        Push(pw::Vec3::Forward());
        return;
    }
    const int n = int(island->listPos.size());
    const int safe = SafeWayPoint(p, *island);
    if (safe >= 0 && safe != wayPoint_ % n) {
        wayPoint_ = safe;
        pointClosest_ = kFar;
        pointNoCloser_ = 0;
    }
    pw::Transform* point = island->listPos[size_t(wayPoint_ % n)].Get();
    pw::Vec3 target = point ? point->position() : at;
    pw::Vec3 gap = target - at;
    gap.y = 0;
    // A way point that a dodge keeps it from (an animal standing on it) is given up too.
    const bool heldOff = NoCloser(gap.Magnitude(), pointClosest_, pointNoCloser_);
    if (gap.Magnitude() < kReach || stuck_ || heldOff) {
        if (!stuck_) detour_ = false;
        // Long legs across the island roll the most snow.
        wayPoint_ = (wayPoint_ + n / 2 + 1) % n;
        stuck_ = false;
        still_ = 0;
        pointClosest_ = kFar;
        pointNoCloser_ = 0;
    }
    SteerTo(p, target);
}

void AutoPilot::RunToFinish(PlayerController& p) {
    plan_ = Plan::ToFinish;
    MapManager* map = Require<MapManager>();
    const pw::Vec3 at = p.transform()->position();
    IslandManager* end = map && !map->listIsland.empty() ? map->listIsland.back().Get() : nullptr;
    if (end && !end->listPos.empty() && end->listPos.front() && p.curStage >= int(map->listIsland.size()) - 1) {
        SteerTo(p, end->listPos.front()->position() + pw::Vec3{0, 0, 2});
        return;
    }
    Push({-at.x * 0.2f, 0, 1});  // along the course, drifting back to the middle
}

void AutoPilot::SteerTo(const PlayerController& p, const pw::Vec3& to) {
    LookForThreats(p);
    pw::Vec3 want = to - p.transform()->position();
    want.y = 0;
    const float m = want.Magnitude();
    if (m > 1e-4f) want = want / m;
    flee_ -= pw::Time::deltaTime();
    if (flee_ > 0) {
        Push(Flee(p, want));
        return;
    }
    Push(AroundTraps(p, want) + dodge_);
}

// A trap ahead whose reach the straight way would brush is passed on the side the racer is
// already on, more firmly the closer it is.
pw::Vec3 AutoPilot::AroundTraps(const PlayerController& p, const pw::Vec3& want) const {
    MapManager* map = Require<MapManager>();
    if (!map || p.curStage < 0 || p.curStage >= int(map->listIsland.size())) return want;
    const IslandManager* island = map->listIsland[size_t(p.curStage)].Get();
    if (!island) return want;
    const pw::Vec3 at = Flat(p.transform()->position());
    const float ball = p.BallSize() > 0 && p.snowModel ? p.snowModel->lossyScale().x * 0.5f : 0.0f;
    const float clear = kTrapRadius + kTrapClear + ball;
    pw::Vec3 bent = want;
    for (const pw::Ref<pw::Transform>& trap : island->listTrap) {
        if (!trap || !trap->gameObject()->activeInHierarchy()) continue;
        const pw::Vec3 to = Flat(trap->position()) - at;
        const float ahead = pw::Vec3::Dot(to, want);
        if (ahead <= 0 || ahead > kTrapLook + clear) continue;
        const pw::Vec3 off = to - want * ahead;  // from the straight way to the trap's centre
        const float side = off.Magnitude();
        if (side >= clear) continue;
        const pw::Vec3 away = side > 1e-3f ? off * (-1.0f / side) : pw::Vec3{want.z, 0, -want.x};
        bent = bent + away * (2.0f * (clear - side) / clear);
    }
    return bent;
}

pw::Vec3 AutoPilot::Flee(const PlayerController& p, const pw::Vec3& want) const {
    pw::Vec3 away;
    float gap = 0;
    if (!NearestAnimal(p.transform()->position(), away, gap) || gap > kFleeRange) return want + dodge_;
    const float back = pw::Vec3::Dot(want, away);
    const pw::Vec3 side = back < 0 ? want - away * back : want;  // no part of the way back into it
    return away * 1.5f + side;
}

bool AutoPilot::ChaserOnWay(const PlayerController& p, const SnowBridge& bridge) const {
    const pw::Vec3 at = p.transform()->position();
    pw::Vec3 away;
    float gap = 0, chaser = kChaserSpeed;
    if (!NearestAnimal(at, away, gap, &chaser) || gap > kChaseWatch) return false;
    const pw::Vec3 beast = at - away * (gap + kAnimalReach);
    // On its deck it is out of the chase: the run ends there, not at the lining-up point, which it
    // may pass and turn back to.
    const pw::Vec3 start = bridge.transform()->position();
    const float ball = p.BallSize() > 0 && p.snowModel ? p.snowModel->lossyScale().x * 0.5f : 0.0f;
    return CutsOff(at, {start.x, at.y, start.z}, p.speed, beast, chaser, ball);
}

bool AutoPilot::CutsOff(const pw::Vec3& at, const pw::Vec3& to, float speed, const pw::Vec3& beast, float chaser,
                        float ball) {
    // A slower chaser behind it, the way leading away from it, only ever falls back: running on
    // gains ground, while kiting it round the way points lets it cut the corners.
    if (chaser < speed && pw::Vec3::Dot(Flat(to - at), Flat(at - beast)) >= 0) return false;
    if (LegGap(at, to, beast) - kAnimalReach - ball >= kLegClear) return false;
    // Or it is there first: a chaser is slower than a racer.
    const float run = Flat(to - at).Magnitude() / std::max(speed, 1.0f);
    const float chase = (Flat(to - beast).Magnitude() - kAnimalReach - ball - kBodyRadius) / std::max(chaser, 0.5f);
    return run + kRaceMargin >= chase;
}

int AutoPilot::SafeWayPoint(const PlayerController& p, const IslandManager& island) const {
    const pw::Vec3 at = p.transform()->position();
    pw::Vec3 away;
    float gap = 0;
    if (!NearestAnimal(at, away, gap) || gap > kChaseWatch) return -1;
    const pw::Vec3 beast = at - away * (gap + kAnimalReach);  // roughly its centre
    // Its own ball rolls ahead of it and knocks it down on touching the animal just the same.
    const float ball = p.BallSize() > 0 && p.snowModel ? p.snowModel->lossyScale().x * 0.5f : 0.0f;
    const int n = int(island.listPos.size());
    int best = -1;
    float bestScore = -kFar, current = -kFar;
    for (int i = 0; i < n; ++i) {
        const pw::Transform* t = island.listPos[size_t(i)].Get();
        if (!t) continue;
        const pw::Vec3 to = t->position();
        const float leg = pw::Vec3::Distance({at.x, 0, at.z}, {to.x, 0, to.z});
        if (leg < 2 * kReach) continue;
        const float clear = LegGap(at, to, beast) - kAnimalReach - ball;
        // Somewhere it gets to well before the animal, on a leg that keeps clear of it.
        const float score = pw::Vec3::Distance({to.x, 0, to.z}, {beast.x, 0, beast.z}) +
                            (clear < kLegClear ? -10.0f * (kLegClear - clear) : 0.0f);
        if (i == wayPoint_ % n) current = score;
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return bestScore > current + kSwitchGain ? best : -1;  // no dithering between two near-equal legs
}

bool AutoPilot::NearestAnimal(const pw::Vec3& body, pw::Vec3& away, float& gap, float* speed) const {
    bool found = false;
    for (const pw::Ref<AnimalBody>& ref : animals_) {
        const AnimalBody* beast = ref.Get();
        if (!beast || !beast->gameObject()->activeInHierarchy()) continue;
        if (!IsChaser(beast->transform())) continue;
        pw::Vec3 off = body - beast->transform()->position();
        off.y = 0;
        const float d = off.Magnitude();
        if (d < 1e-4f) continue;
        const float edge = d - AnimalReach(*beast);
        if (found && edge >= gap) continue;
        found = true;
        gap = edge;
        away = off / d;
        if (speed) {
            const AnimalHazard* a = beast->gameObject()->GetComponentInParent<AnimalHazard>();
            *speed = a && a->agent ? a->agent->speed : kChaserSpeed;
        }
    }
    return found;
}

// Every ball at least as big as its own that is near and not rolling away pushes the bot aside,
// harder the closer it is; a smaller ball is no danger (its owner would fall). An animal knocks
// down a racer it touches, and even a ball big enough to hurt the rainbow boss breaks on it; a
// small animal in front of its ball is run over for its coins.
void AutoPilot::LookForThreats(const PlayerController& p) {
    brave_ -= pw::Time::deltaTime();
    lookIn_ -= pw::Time::deltaTime();
    if (lookIn_ > 0) return;
    lookIn_ = kLookEvery;
    dodge_ = {};
    if (++looks_ % kRefindEvery == 0) FindAnimals(island_);  // animals come and go
    MatchState* match = MatchState::instance.Get();
    if (!match) return;
    const pw::Vec3 body = p.transform()->position();
    const float mine = p.BallSize();
    const bool hasBall = mine > 0 && p.snowModel;
    const pw::Vec3 own = hasBall ? p.snowModel->position() : body;
    const float ownRadius = hasBall ? p.snowModel->lossyScale().x * 0.5f : kBodyRadius;
    for (const pw::Ref<CharacterBase>& ref : match->listAllPlayer) {
        const CharacterBase* c = ref.Get();
        if (!c || c == &p || c->animStage == CharacterStage::Die || c->curStage != p.curStage || !c->snowModel)
            continue;
        const float theirs = c->BallSize();
        if (theirs <= 0 || theirs < mine) continue;
        AddDodge(body, own, ownRadius, c->snowModel->position(), c->snowModel->lossyScale().x * 0.5f,
                 c->transform()->forward());
    }
    if (brave_ > 0) return;
    for (const pw::Ref<AnimalBody>& ref : animals_) {
        const AnimalBody* beast = ref.Get();
        if (!beast || !beast->gameObject()->activeInHierarchy()) continue;
        const AnimalHazard* a = beast->gameObject()->GetComponentInParent<AnimalHazard>();
        const pw::Vec3 at = beast->transform()->position();
        if (a && (!a->CanKnockDown() || IsPrize(*a, hasBall, body, own, at))) continue;
        AddDodge(body, own, ownRadius, at, AnimalReach(*beast), beast->transform()->forward());
    }
}

void AutoPilot::AddDodge(const pw::Vec3& body, const pw::Vec3& own, float ownRadius, const pw::Vec3& threat,
                         float radius, const pw::Vec3& heading) {
    pw::Vec3 away = body - threat, fromOwn = own - threat;
    away.y = fromOwn.y = 0;
    const float gap = std::min(away.Magnitude() - radius - kBodyRadius, fromOwn.Magnitude() - radius - ownRadius);
    if (gap > kNotice || away.Magnitude() < 1e-4f) return;
    if (pw::Vec3::Dot(heading, away) < 0 && gap > 1.0f) return;  // moving away
    dodge_ = dodge_ + away.Normalized() * (2.0f * (kNotice - gap) / kNotice);
}

// The bodies of the animals on the bot's island (their colliders carry the animal's events).
// Room for every animal an island holds, so the searches during a match allocate nothing.
void AutoPilot::Awake() {
    animals_.reserve(32);
    found_.reserve(32);
}

void AutoPilot::FindAnimals(int stage) {
    animals_.clear();
    MapManager* map = Require<MapManager>();
    if (!map || stage < 0 || stage >= int(map->listIsland.size()) || !map->listIsland[size_t(stage)]) return;
    found_.clear();
    map->listIsland[size_t(stage)]->gameObject()->GetComponentsInChildren(found_);
    for (AnimalBody* a : found_) animals_.emplace_back(a);
}

void AutoPilot::WatchProgress(const pw::Vec3& at) {
    pw::Vec3 moved = at - lastAt_;
    moved.y = 0;
    if (moved.Magnitude() > kMinProgress) {
        lastAt_ = at;
        still_ = 0;
        return;
    }
    still_ += pw::Time::deltaTime();
    if (still_ > kStuckTime) {
        stuck_ = true;
        still_ = 0;
        lastAt_ = at;
    }
}
