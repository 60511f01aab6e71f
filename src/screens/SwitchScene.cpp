/*
 * Covers the screen with a black image whose CanvasGroup is faded by tweens. LoadScene starts a
 * coroutine that fades in, runs the callback, holds briefly and fades out, with waits that match
 * the tween lengths.
 */
#include "screens/SwitchScene.h"

#include <utility>

#include "core/Yielders.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiBuilder.h"

SwitchScene* SwitchScene::Create(int sortingOrder) {
    pw::Canvas* root = pw::UiBuilder::CreateCanvas("SwitchScene", sortingOrder);
    pw::Image* black =
        pw::UiBuilder::CreateImage("Curtain", root->transform(), pw::Sprite::Plain(), pw::Color::Black());
    pw::RectTransform::Of(black->gameObject())->StretchToParent();
    auto* group = black->gameObject()->AddComponent<pw::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* curtain = root->gameObject()->AddComponent<SwitchScene>();
    curtain->canvas = group;
    return curtain;
}

void SwitchScene::LoadScene(Callback c) { StartCoroutine(LoadSceneSequence(std::move(c))); }

void SwitchScene::FadeTo(float alpha) {
    // The tween's callbacks keep a Ref, so they can tell when the group is gone.
    pw::Ref<pw::CanvasGroup> group = canvas;
    if (!group) return;
    pw::Tweens::To(
        group.Get(), [group] { return group ? group->alpha : 0.0f; },
        [group](float a) {
            if (group) group->alpha = a;
        },
        alpha, kFadeSeconds)
        .SetEase(pw::EaseType::Linear);
}

pw::Sequence SwitchScene::LoadSceneSequence(Callback c) {
    // A counter rather than a flag, so with overlapping switches isSwitching stays true until the
    // last one ends.
    ++switching_;
    if (pw::CanvasGroup* group = canvas.Get()) {
        // A fade left from an earlier switch would keep writing alpha against the new one.
        pw::Tweens::KillTweensOf(group);
        group->alpha = 0;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    FadeTo(1);
    co_await Yielders::Get(kFadeSeconds);
    if (c) c();
    co_await Yielders::Get(kHoldSeconds);
    FadeTo(0);
    // Input is released as the fade-out starts, while isSwitching stays true for another 0.3
    // seconds.
    if (pw::CanvasGroup* group = canvas.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    co_await Yielders::Get(kFadeSeconds);
    --switching_;
}
