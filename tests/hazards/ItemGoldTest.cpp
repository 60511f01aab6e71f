// Coins from the game's own coin template: who may take them, what a pick-up pays, how long an
// untouched coin lies about.
#include <gtest/gtest.h>

#include "content/CourseData.h"
#include "content/GameLayers.h"
#include "content/MatchTemplates.h"
#include "core/DataManager.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "hazards/ItemGold.h"
#include "match/GameManager.h"
#include "racers/CharacterBase.h"
#include "racers/SnowBall.h"
#include "support/TestWorld.h"

namespace {

using pw::Vec3;

// One racer and its two ways of touching a coin. The world owns all three objects.
struct Racer {
    CharacterBase* c = nullptr;
    pw::Collider* body = nullptr;
    pw::Collider* ball = nullptr;
};

class CoinFixture : public ::testing::Test {
public:
    CoinFixture() {
        content::DefineTagsAndLayers(world.runtime());
        content::RegisterMatchTemplates(world.runtime(), content::CourseData{});
        ObjectPool::Clear();
        gm = world.Create("GameManager")->AddComponent<GameManager>();
        // Only the component is switched off; SpawnCoin is still called on it directly.
        gm->SetEnabled(false);  // no course of its own
        gm->objCoin = world.runtime().templates().Find(content::kCoin);
        data = world.Create("DataManager")->AddComponent<DataManager>();
        pw::GameObject* ground = world.Create("Ground");
        // Half the box's thickness of 0.7 below zero, so the ground's surface is at y = 0.
        ground->transform()->SetPosition({0, -0.35f, 0});
        ground->AddComponent<pw::BoxCollider>(Vec3{40, 0.7f, 40});
    }
    // Runs before the members are destroyed, so the pool is emptied while the world still exists.
    ~CoinFixture() override { ObjectPool::Clear(); }

    // A racer with a solid body and a ball, standing far away until a test moves it.
    Racer Make(int id) {
        pw::GameObject* root = world.Create("Racer" + std::to_string(id));
        // The ground ends at z = -20, so at -50 the racer touches no coin by accident.
        root->transform()->SetPosition({0, 0, -50});
        root->SetTag("Player");
        Racer r;
        r.c = root->AddComponent<CharacterBase>();
        // Id 0 makes this racer the player as far as coins are concerned; the tests use another id
        // for a computer racer.
        r.c->idCharacter = id;
        root->AddComponent<pw::Rigidbody>()->SetKinematic(true);
        r.body = root->AddComponent<pw::SphereCollider>(0.5f);
        pw::GameObject* ball = world.Create("snowModel", root->transform());
        // The ball is held 1.5 ahead of the body, so a test can bring one to a coin without the
        // other.
        ball->transform()->SetLocalPosition({0, 0, 1.5f});
        ball->SetTag("SnowBall");
        ball->AddComponent<SnowBall>()->roller = r.c;
        r.ball = ball->AddComponent<pw::SphereCollider>(0.5f);
        r.ball->SetTrigger(true);
        return r;
    }
    std::vector<ItemGold*> Coins() {
        std::vector<ItemGold*> coins;
        world.runtime().FindObjectsOfType(coins);
        // Inactive coins are not filtered out, so coins already back in the pool can be listed
        // too.
        return coins;
    }
    ItemGold* OneCoin() {
        gm->SpawnCoin(1, {0, 0, 0});
        // Earlier coins may still be in the world, so the last one listed is taken as the new one.
        return Coins().back();
    }
    // What a pick-up by this collider adds, as the contact reaches the coin.
    void Touch(ItemGold* coin, pw::Collider& by) {
        // The ball is a trigger and the body is solid, so they reach the coin through different
        // handlers; both have to follow the same rules.
        if (by.isTrigger()) {
            coin->OnTriggerEnter(by);
            return;
        }
        // Only these three fields are filled in; the others keep their defaults.
        pw::Collision hit;
        hit.collider = &by;
        hit.gameObject = by.gameObject();
        hit.transform = by.transform();
        coin->OnCollisionEnter(hit);
    }
    int Coins0() const { return data->playerData.coinCollected; }

    pwtest::TestWorld world;
    GameManager* gm = nullptr;
    DataManager* data = nullptr;
};

TEST_F(CoinFixture, OnlyThePlayersBodyOrBallPays) {
    Racer player = Make(0), bot = Make(2);
    struct Case {
        const char* who;
        pw::Collider* by;
        bool pays;
    };
    for (const Case& k : {Case{"player's ball", player.ball, true}, Case{"player's body", player.body, true},
                          Case{"computer's ball", bot.ball, false}, Case{"computer's body", bot.body, false}}) {
        SCOPED_TRACE(k.who);
        ItemGold* coin = OneCoin();
        // The total carries over from case to case, so each case is measured as a difference.
        const int before = Coins0(), value = coin->coinValue;
        Touch(coin, *k.by);
        EXPECT_TRUE(coin->IsCollected());
        EXPECT_EQ(Coins0() - before, k.pays ? value : 0);
        EXPECT_FALSE(coin->col->enabled()) << "no second pick-up";
        // The second touch is by a collider that would be paid for a fresh coin, so even a coin a
        // computer racer took earns the player nothing.
        Touch(coin, *player.ball);
        EXPECT_EQ(Coins0() - before, k.pays ? value : 0) << "a taken coin pays nobody";
    }
}

TEST_F(CoinFixture, BallAndBodyInOneStepTakeTheCoinOnce) {
    Racer player = Make(0);
    ItemGold* coin = OneCoin();
    Touch(coin, *player.ball);
    // No step lies between the two touches, so the coin must refuse the second one by itself at
    // once.
    Touch(coin, *player.body);
    EXPECT_EQ(Coins0(), coin->coinValue);
}

TEST_F(CoinFixture, TenCoinsOfACreepPayBetween750And990) {
    Racer player = Make(0);
    gm->SpawnCoin(10, {0, 0, 0});
    for (ItemGold* coin : Coins()) Touch(coin, *player.body);
    // Ten coins worth 75 to 99 each give exactly this range.
    EXPECT_GE(Coins0(), 750);
    EXPECT_LE(Coins0(), 990);
}

TEST_F(CoinFixture, UntouchedCoinLandsShowsItsShadowAndIsGoneAfterTenSeconds) {
    ItemGold* coin = OneCoin();
    pw::GameObject* object = coin->gameObject();
    // The checks fall at 0.1 s in the air, 4.1 s on the ground, 9.9 s still there and 10.1 s gone.
    world.StepSeconds(0.1);
    EXPECT_GT(coin->transform()->position().y, 1.0f) << "thrown up";
    EXPECT_FALSE(coin->objShadow->activeSelf());
    world.StepSeconds(4);
    EXPECT_LT(coin->transform()->position().y, ItemGold::kGroundHeight);
    EXPECT_TRUE(coin->objShadow->activeSelf());
    world.StepSeconds(5.8);
    EXPECT_TRUE(object->activeSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(ObjectPool::InactiveCount(content::kCoin), 1u);
}

// The player's ball rolls over a coin lying on the ground: the physics contact takes it, it
// rises and goes back to the pool once, though its ten seconds end meanwhile.
TEST_F(CoinFixture, PlayersBallRollingOverALyingCoinTakesItAndTheCoinGoesBackToThePoolOnce) {
    ItemGold* coin = OneCoin();
    world.StepSeconds(9.5);
    const Vec3 lying = coin->transform()->position();
    Racer player = Make(0);
    // The ball sits 1.5 ahead of the racer, so stepping back by that much puts it right on the
    // coin.
    player.c->transform()->SetPosition(lying - Vec3{0, 0, 1.5f});
    world.Step(2);
    ASSERT_TRUE(coin->IsCollected());
    EXPECT_EQ(Coins0(), coin->coinValue);
    // This passes the ten second mark, counted from the spawn, while the coin is still rising.
    world.StepSeconds(0.5);
    EXPECT_GT(coin->transform()->position().y, lying.y + 1.0f) << "it rises";
    EXPECT_TRUE(coin->gameObject()->activeSelf()) << "the ten seconds no longer count";
    world.StepSeconds(0.4);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    world.StepSeconds(1);
    // Checked a second later, so a late return by the old ten second timer would show as a second
    // entry.
    EXPECT_EQ(ObjectPool::InactiveCount(content::kCoin), 1u);
}

}  // namespace
