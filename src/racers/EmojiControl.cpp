/*
 * Shows pooled bubbles over a racer, one at a time. A request passes the catalogue switch and the
 * quiet time, draws a template and a side, clears both sides, hangs the bubble under that side's
 * root and starts a coroutine that scales the slot up and down again. The two showing flags, set
 * and cleared by that coroutine, turn down requests while a bubble is up. A finished bubble stays
 * under its root, scaled away, until the next clearing returns it to the pool.
 */
#include "racers/EmojiControl.h"

#include "core/ObjectPool.h"
#include "core/Timer.h"
#include "core/Yielders.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "match/state/MatchState.h"
#include "racers/Emoji.h"

// One bubble of every kind per racer is made ahead of the race: a racer shows one at a time.
void EmojiControl::Start() {
    for (pw::Transform* root : {transRootLeft.Get(), transRootRight.Get()})
        if (root) root->ReserveChildren(1);
    const Emoji* catalogue = Emoji::instance.Get();
    if (!catalogue || !catalogue->isUseEmoji) return;
    for (const auto* list : {&catalogue->emojiFun, &catalogue->emojiSad})
        for (const pw::Template* t : *list)
            if (t) ObjectPool::Prewarm(*t, 1);
}

void EmojiControl::ShowEmoji(bool isFun, bool isLock) {
    Emoji* catalogue = Emoji::instance.Get();
    if (!catalogue || !catalogue->isUseEmoji) return;
    if (!isLock) {
        // The quiet time starts with the request itself, before a template is drawn, so it also
        // runs when nothing could be shown.
        if (!canShow) return;
        canShow = false;
        pw::Ref<EmojiControl> self = this;
        Timer::Schedule(this, kCooldown, [self] {
            // The racer may be gone when the timer fires, hence the test.
            if (self) self->canShow = true;
        });
    }
    const bool left = pw::Random::Int(0, 99) < 50;
    const pw::Template* t = isFun ? catalogue->GetFun() : catalogue->GetSad();
    if (left) ShowLeft(t);
    else ShowRight(t);
}

void EmojiControl::ShowIn(const pw::Template* t, pw::Transform* root, pw::Transform* slot, bool& showing) {
    // A locked request skips the quiet time but still gives way to a bubble on either side, for
    // about 1.25 + 0.5 = 1.75 s.
    if (isShowingLeft || isShowingRight) return;
    CloseAll();
    if (!t || !root || !slot) return;
    if (pw::GameObject* bubble = ObjectPool::Spawn(*t, root->position(), pw::Quat())) {
        pw::Transform* b = bubble->transform();
        b->SetParent(root, false);
        b->SetLocalRotation(pw::Quat());
        b->SetLocalScale({1, 1, 1});
        b->SetLocalPosition({0, 0, 0});
        if (auto* rect = bubble->GetComponent<pw::RectTransform>()) rect->StretchToParent();
    }
    StartCoroutine(ShowSequence(slot, showing));
}

pw::Sequence EmojiControl::ShowSequence(pw::Transform* slot, bool& showing) {
    // The reference points at one of this component's own flags, so it stays valid across the
    // waits.
    showing = true;
    slot->gameObject()->SetActive(true);
    pw::Tweens::Scale(slot, kPopScale, kPopTime);
    co_await Yielders::Get(timeShow);
    pw::Tweens::Scale(slot, 0.0f, kPopTime);
    co_await Yielders::Get(kPopTime);
    showing = false;
}

void EmojiControl::CloseAll() {
    for (pw::Transform* slot : {transLeft.Get(), transRight.Get()})
        if (slot) {
            // A tween left running would write its own scale over the zero set next, from which
            // the following pop-in grows.
            pw::Tweens::KillTweensOf(slot);
            slot->SetLocalScale({0, 0, 0});
            slot->gameObject()->SetActive(false);
        }
    for (pw::Transform* root : {transRootLeft.Get(), transRootRight.Get()})
        if (root) ReturnBubbles(root);
}

// Bubbles leave the racer and go back to their pool.
void EmojiControl::ReturnBubbles(pw::Transform* root) {
    // Counts down because unparenting a bubble takes it out of the child list and would shift the
    // ones after it.
    for (int i = root->childCount() - 1; i >= 0; --i) {
        pw::Transform* bubble = root->GetChild(i);
        bubble->SetParent(nullptr, false);
        ObjectPool::Return(bubble->gameObject());
    }
}

void EmojiControl::Update() {
    if (pw::Transform* follow = transFollower.Get()) transform()->SetPosition(follow->position());
    // Bubbles belong to the race: before it starts the home panel and the shop are over this
    // scene, and a bubble there would float over them.
    const MatchState* match = MatchState::instance.Get();
    // With no match state in the scene the bubbles count as allowed.
    const bool racing = !match || match->isGamePlaying || match->PlayerAtEnd();
    if (racing == bubblesShown_) return;
    bubblesShown_ = racing;
    for (pw::Transform* root : {transRootLeft.Get(), transRootRight.Get()})
        if (root) root->gameObject()->SetActive(racing);
}
