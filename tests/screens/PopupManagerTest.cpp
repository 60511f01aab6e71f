// The popup layer: the shared stack and its sibling orders, overlay and non-overlay opening
// timed by the hide clips in real time, the queue, closing everything, and the backdrop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/ui/UiBuilder.h"
#include "screens/PopupManager.h"
#include "screens/SingletonPopup.h"
#include "support/TestWorld.h"

namespace {

using PopupSystem::BasePopup;
using PopupSystem::PopupManager;
using PopupSystem::PopupTemplate;

// Opens, queues and closes three kinds of popup and reads the outcome from the manager's stack,
// its container's children and its open event. Fixture tests call Register first: it fills the
// template registry and creates the manager, after which each kind's GetOrCreate supplies its
// popup. The clip lengths passed to Register decide how long showing and hiding take, and a kind
// without clips closes within the call. The kinds are separate types because each has its own
// single instance.
struct PopA : PopupSystem::SingletonPopup<PopA> {};
struct PopB : PopupSystem::SingletonPopup<PopB> {};
struct PopC : PopupSystem::SingletonPopup<PopC> {};

// Clip lengths per kind (0: no clip).
struct Clips {
    float show = 0, hide = 0;
};

// Each clip is set on the popup and also added to the controller as a state of the same name, so
// both sides share one clip and one length. Without any clip the popup gets no animator at all.
template <class T>
pw::GameObject* BuildPopup(pw::Runtime& rt, const char* name, Clips clips) {
    pw::GameObject* go = pw::UiBuilder::CreatePanel(name, nullptr)->gameObject();
    auto* popup = go->AddComponent<T>();
    if (clips.show == 0 && clips.hide == 0) return go;
    auto controller = std::make_shared<pw::AnimatorController>();
    auto idle = std::make_shared<pw::AnimationClip>(std::string(name) + "_Idle", 1.0f, true);
    // The looping idle state is added whichever clips are given, so the controller holds more than
    // the one-shot show and hide.
    controller->AddState(idle->name, idle);
    if (clips.show > 0) {
        popup->showAnimationClip = std::make_shared<pw::AnimationClip>(std::string(name) + "_Show", clips.show, false);
        controller->AddState(popup->showAnimationClip->name, popup->showAnimationClip);
    }
    if (clips.hide > 0) {
        popup->hideAnimationClip = std::make_shared<pw::AnimationClip>(std::string(name) + "_Hide", clips.hide, false);
        controller->AddState(popup->hideAnimationClip->name, popup->hideAnimationClip);
    }
    auto* animator = go->AddComponent<pw::Animator>();
    // Unscaled time keeps the clips running when a test sets the time scale to 0.
    animator->updateMode = pw::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(controller);
    (void)rt;
    return go;
}

struct PopupFixture : ::testing::Test {
    void Register(Clips a, Clips b, Clips c) {
        pw::TemplateRegistry& t = world.runtime().templates();
        // The lengths are captured by copy, because the builder can run after Register has
        // returned and its parameters are gone.
        t.Register("PopA", [a](pw::Runtime& rt) { return BuildPopup<PopA>(rt, "PopA", a); });
        t.Register("PopB", [b](pw::Runtime& rt) { return BuildPopup<PopB>(rt, "PopB", b); });
        t.Register("PopC", [c](pw::Runtime& rt) { return BuildPopup<PopC>(rt, "PopC", c); });
        t.Register(PopupManager::kResourceName, [&t](pw::Runtime&) {
            pw::Canvas* canvas = pw::UiBuilder::CreateCanvas("Popups", 50);
            pw::RectTransform* container = pw::UiBuilder::CreatePanel("Container", canvas->transform());
            pw::Image* dim = pw::UiBuilder::CreateImage("Backdrop", container->transform());
            dim->gameObject()->SetActive(false);
            auto* m = canvas->gameObject()->AddComponent<PopupManager>();
            m->canvas = canvas;
            m->parent = container->transform();
            m->transparent = dim;
            // Looks the three templates up while the manager is being built, so they must be
            // registered before GetOrCreate is called below.
            m->popupTemplates = {PopupTemplate::Of<PopA>(t.Find("PopA")), PopupTemplate::Of<PopB>(t.Find("PopB")),
                                 PopupTemplate::Of<PopC>(t.Find("PopC"))};
            return canvas->gameObject();
        });
        manager = PopupManager::GetOrCreate();
        manager->EvtPopupOpen.Subscribe([this](BasePopup* p) { opened += p->gameObject()->name + " "; });
    }
    pw::Transform* Backdrop() const { return manager->transparentTrans.Get(); }
    bool BackdropShown() const { return Backdrop()->gameObject()->activeSelf(); }
    // Counts the backdrop too, even when it is hidden: an empty layer gives 1, not 0.
    int ChildCount() const { return manager->parent->childCount(); }
    std::string StackNames() const {
        std::string s;
        // Bottom of the stack first. An empty entry is written as "null ", so one left behind
        // breaks the comparison.
        for (auto& p : manager->popupStacks) s += p ? p->gameObject()->name + " " : "null ";
        return s;
    }

    pwtest::TestWorld world;
    PopupManager* manager = nullptr;
    std::string opened;
};

TEST_F(PopupFixture, ReshowMovesToTheTopKeepsFirstCallbacksAndGivesConsecutiveOrders) {
    Register({0.2f, 0}, {}, {});
    int first = 0, second = 0;
    PopA* a = PopA::GetOrCreate();
    a->Show([&] { ++first; }, true, {});
    PopB::GetOrCreate()->Show();
    PopC::GetOrCreate()->Show();
    // 20 frames at 60 Hz are 0.33 s, enough for A's show clip of 0.2 s to end and its callback to
    // run.
    world.Step(20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(StackNames(), "PopA PopB PopC ");

    EXPECT_EQ(PopA::GetOrCreate(), a);  // the open one is the single instance
    a->Show([&] { ++second; }, true, {});
    world.Step(20);
    EXPECT_EQ(StackNames(), "PopB PopC PopA ");
    EXPECT_EQ(first, 2);  // the show animation played again with the first callback
    EXPECT_EQ(second, 0);
    EXPECT_EQ(opened, "PopA PopB PopC ");  // no second open event
    // B is now the lowest in the stack, so its order is the base from which the other two count up
    // by one.
    int b = PopB::GetOrCreate()->SortOrder();
    EXPECT_EQ(PopC::GetOrCreate()->SortOrder(), b + 1);
    EXPECT_EQ(a->SortOrder(), b + 2);
    // Drawn last, with the backdrop right behind it.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), ChildCount() - 1);
    EXPECT_EQ(Backdrop()->GetSiblingIndex(), ChildCount() - 2);
}

TEST_F(PopupFixture, NonOverlayShowWaitsForTheSummedHideClipsInRealTime) {
    Register({0, 0.4f}, {0, 0.3f}, {0.5f, 0});
    PopA::GetOrCreate()->Show();
    PopB::GetOrCreate()->Show();
    world.Step();
    pw::Time::SetTimeScale(0);  // game time stands still; popups run on real time
    // Drops the names of A and B, so what follows is C's event alone.
    opened.clear();
    PopC* c = PopC::GetOrCreate();
    c->Show({}, false, {});
    // C counts as showed from the call on, although its open event still has to wait for the hide
    // clips.
    EXPECT_TRUE(c->IsShowed());
    EXPECT_FALSE(PopA::GetOrCreate() && PopA::GetOrCreate()->IsShowed());
    // The wait is the sum 0.4 + 0.3 = 0.7 s. Had it been the longer clip alone, C would have
    // opened after 0.4 s, well within these 40 frames.
    world.Step(40);  // 0.67 s
    EXPECT_EQ(opened, "");
    EXPECT_EQ(StackNames(), "PopC ");
    world.Step(3);  // 0.72 s
    // The event comes as C starts to open: its own show clip of 0.5 s cannot have ended yet.
    EXPECT_EQ(opened, "PopC ");
    EXPECT_EQ(ChildCount(), 2);  // both closed popups are gone: the backdrop and C
}

TEST_F(PopupFixture, QueuedPopupWaitsInactiveUntilTheShowingOneStartsToClose) {
    Register({}, {0, 0.3f}, {});
    PopA::GetOrCreate()->Show();
    PopB* b = PopB::GetOrCreate();
    b->Show();
    int inits = 0;
    PopC* c = PopC::GetOrCreate();
    c->Queue([&] { ++inits; });
    world.Step(5);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(inits, 0);

    b->Hide();
    // No frame has passed since Hide, so the queued popup starts in the same call, while B's 0.3 s
    // hide clip has yet to play.
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(c->IsShowed());
    world.Step(30);
    EXPECT_EQ(StackNames(), "PopA PopC ");  // opened over the popup that stayed
    EXPECT_EQ(c->transform()->GetSiblingIndex(), ChildCount() - 1);
}

TEST_F(PopupFixture, CloseAllPopupHidesThreePopupsAndTheBackdrop) {
    Register({}, {0, 0.3f}, {});
    PopA::GetOrCreate()->Show();
    PopB::GetOrCreate()->Show();
    PopC::GetOrCreate()->Show();
    ASSERT_TRUE(BackdropShown());
    manager->CloseAllPopup();
    // The backdrop goes at once, before B's hide clip has had a frame; the stack is checked after
    // 0.5 s, when that clip is over.
    EXPECT_FALSE(BackdropShown());
    world.Step(30);
    EXPECT_EQ(StackNames(), "");
    EXPECT_EQ(ChildCount(), 1);
    EXPECT_FALSE(manager->hasPopupShowing);
    // With nothing open there is nothing to close, which the call reports as false.
    EXPECT_FALSE(manager->SequenceHidePopup());
}

TEST_F(PopupFixture, BackdropSitsUnderTheLastChildAndGoesWithTheLastPopup) {
    Register({}, {}, {});
    PopA* a = PopA::GetOrCreate();
    a->Show();
    PopB::GetOrCreate()->Show();
    EXPECT_TRUE(manager->SequenceHidePopup());  // closes B at once: no hide clip
    EXPECT_EQ(StackNames(), "PopA ");
    EXPECT_TRUE(BackdropShown());
    EXPECT_TRUE(manager->hasPopupShowing);
    // The backdrop has moved down from behind B to behind A: of the two children left, it is at
    // index 0 and A at index 1.
    EXPECT_EQ(Backdrop()->GetSiblingIndex(), ChildCount() - 2);
    EXPECT_EQ(a->transform()->GetSiblingIndex(), ChildCount() - 1);

    int closed = 0;
    a->Hide([&] { ++closed; });
    // With no hide clip the close callback runs inside Hide, so this test needs no frames.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(BackdropShown());
    EXPECT_FALSE(manager->hasPopupShowing);
    EXPECT_EQ(ChildCount(), 1);
}

// Works without the fixture, so nothing has registered the manager's resource.
TEST(PopupSetup, MissingResourceOrTemplateIsLoggedAndGivesNull) {
    pwtest::TestWorld world;
    EXPECT_EQ(PopupManager::GetOrCreate(), nullptr);
    EXPECT_TRUE(world.log.Contains("'PopupManager' is missing"));
}

}  // namespace
