// Child removal, colour alpha and enum casts.
#include <gtest/gtest.h>

#include "core/GameHelper.h"
#include "engine/core/Ref.h"
#include "support/TestWorld.h"

namespace {

TEST(GameHelper, RemoveAllChildKeepsTheOtherAndRemovesTheRestAtTheEndOfTheFrame) {
    pwtest::TestWorld w;
    pw::GameObject* parent = w.Create("bubbles");
    pw::Ref<pw::GameObject> a = w.Create("a", parent->transform());
    pw::Ref<pw::GameObject> x = w.Create("x", parent->transform());
    pw::Ref<pw::GameObject> b = w.Create("b", parent->transform());
    // The second argument is the child to keep. The other two are only marked here and are gone
    // after the next step, so code running in the same frame still finds them.
    GameHelper::RemoveAllChild(parent->transform(), x.Get());
    EXPECT_TRUE(a && b);  // deferred
    w.Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    ASSERT_TRUE(x);
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), x.Get());
}

TEST(GameHelper, RemoveAllChildOnEditorRemovesAtOnce) {
    pwtest::TestWorld w;
    pw::GameObject* parent = w.Create("course");
    pw::Ref<pw::GameObject> a = w.Create("a", parent->transform());
    // The grandchild hangs under a, so it must go when its parent goes, although only direct
    // children of the course are counted.
    pw::Ref<pw::GameObject> grandchild = w.Create("g", a->transform());
    w.Create("b", parent->transform());
    GameHelper::RemoveAllChildOnEditor(parent->transform());
    // There is no Step before this check: unlike RemoveAllChild, the removal has finished when the
    // call returns.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_FALSE(a);
    EXPECT_FALSE(grandchild);
    // A null parent is accepted and does nothing.
    GameHelper::RemoveAllChildOnEditor(nullptr);
}

TEST(GameHelper, SetColorAlphaChangesOnlyAlpha) {
    pw::Color c = GameHelper::SetColorAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.4f);
    EXPECT_EQ(c, (pw::Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

enum class Kind { Ice = 0, Lava = 3 };

// The number is matched with the enumerator's value, not its position: Lava is second in the list
// but has the value 3.
TEST(GameHelper, ToEnumCastsTheValue) { EXPECT_EQ(GameHelper::ToEnum<Kind>(3), Kind::Lava); }

}  // namespace
