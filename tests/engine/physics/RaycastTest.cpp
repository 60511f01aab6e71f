// Ray casts hit the nearest solid collider on the masked layers; triggers, other layers and
// destroyed colliders are not there for them.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace pw;

namespace {

// Each test starts from the same row of objects after one step, with the middle box already moved
// to layer 8.
struct RaycastFixture : ::testing::Test {
    pwtest::TestWorld w;
    // Along +z from the origin: a trigger at 2, a box on layer 8 at 5, a default box at 10.
    GameObject* trigger = pwtest::MakeBox(w, "trigger", {0, 0, 2}, {1, 1, 1}, true);
    GameObject* near = pwtest::MakeBox(w, "near", {0, 0, 5}, {1, 1, 1});
    GameObject* far = pwtest::MakeBox(w, "far", {0, 0, 10}, {1, 1, 1});
    void SetUp() override {
        near->SetLayer(8);
        w.Step();
    }
    RaycastHit hit;
};

TEST_F(RaycastFixture, HitsTheNearestSolidColliderAndReportsWhere) {
    // The mask includes the trigger's layer, so the ray passes through the trigger at 2 because it
    // is a trigger, not because of the mask.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_EQ(hit.transform, near->transform());
    // The box is centred at 5 with a half edge of 0.5, so its face is at 4.5; the normal points
    // back towards the ray's origin.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(RaycastFixture, LayersOutsideTheMaskAreSkipped) {
    // The mask has one bit per layer. With bit 8 cleared the ray goes through the nearer box and
    // reaches the one at 10.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers & ~(1u << 8), hit));
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 0, hit));
}

TEST_F(RaycastFixture, MaxDistanceAndDirectionLimitTheRay) {
    // The nearest solid face is at 4.5, just beyond this limit of 4.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100, Physics::kAllLayers, hit));
    // A zero direction has no length to normalise by and must count as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100, Physics::kAllLayers, hit));
}

TEST_F(RaycastFixture, DestroyedAndDisabledCollidersAreGone) {
    // No step follows the destruction or the disabling below, so both must take effect for the
    // very next cast.
    Object::DestroyImmediate(near);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), far);
    far->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
}

TEST_F(RaycastFixture, AMovedAndScaledColliderIsHitWhereItNowIs) {
    far->transform()->SetPosition({3, 0, 0});
    // Scaling the unit box by 4 makes it span x = 1 to 5 around its centre at 3, so a ray coming
    // from -5 meets it at x = 1.
    far->transform()->SetLocalScale({4, 1, 1});
    w.Step();
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-3f);
}

TEST_F(RaycastFixture, UnknownLayerNamesLogAnErrorAndMaskNothing) {
    uint32_t mask = w.runtime().tagsAndLayers().GetMask({"NoSuchLayer"});
    // An unknown name adds no bit, and an empty mask matches nothing; it must not be taken to mean
    // all layers.
    EXPECT_EQ(mask, 0u);
    EXPECT_TRUE(w.log.Contains("unknown layer 'NoSuchLayer'"));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, mask, hit));
}

TEST(RaycastBodies, ChildColliderOfABodyIsReportedAsItself) {
    pwtest::TestWorld w;
    GameObject* car = w.Create("car");
    // Kinematic, so gravity does not move the car during the step and the distances below stay
    // exact.
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* seat = pwtest::MakeBox(w, "seat", {0, 0, 0}, {1, 1, 1});
    seat->transform()->SetParent(car->transform(), false);
    seat->transform()->SetLocalPosition({0, 0, 3});
    GameObject* hood = pwtest::MakeBox(w, "hood", {0, 0, 0}, {1, 1, 1});
    hood->transform()->SetParent(car->transform(), false);
    hood->transform()->SetLocalPosition({0, 0, 6});
    hood->SetLayer(8);
    // Moving the parent carries the children along: the seat ends up at 10 + 3 = 13 with its face
    // at 12.5, the hood behind it at 16.
    car->transform()->SetPosition({0, 0, 10});
    w.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject(), seat);
    EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);
    // The layer is tested per collider, not per body: the hood is found although the seat of the
    // same car is in front of it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 8, hit));
    EXPECT_EQ(hit.collider->gameObject(), hood);
}

TEST(PhysicsOverlap, SphereFindsCollidersInRangeOnTheMask) {
    pwtest::TestWorld w;
    // Spans x = 0.5 to 1.5 and so reaches into the sphere of radius 1, while the box at 6 starts
    // only at 5.5.
    GameObject* a = pwtest::MakeBox(w, "a", {1, 0, 0}, {1, 1, 1});
    pwtest::MakeBox(w, "b", {6, 0, 0}, {1, 1, 1});
    GameObject* c = pwtest::MakeBox(w, "c", {0, 1, 0}, {1, 1, 1}, true);
    c->SetLayer(8);
    w.Step();
    std::vector<Collider*> found;
    // Unlike a ray cast, the overlap query counts triggers, so both the solid box and the trigger
    // above the origin are found.
    Physics::OverlapSphere({0, 0, 0}, 1.0f, Physics::kAllLayers, found);
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    // Mask 1 is layer 0 alone, which leaves out the trigger on layer 8.
    Physics::OverlapSphere({0, 0, 0}, 1.0f, 1u, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), a);
}

}  // namespace
