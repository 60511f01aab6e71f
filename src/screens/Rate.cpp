/*
 * Runs a star prompt from one activation to the next. Awake keeps the card's scene position, and
 * each OnEnable clears the stars and slides the card from there to anchored position (0, 0).
 * SetStar records the choice and unlocks submit; both button handlers end by deactivating the
 * object, so the next activation starts afresh.
 */
#include "screens/Rate.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "screens/StorePage.h"

namespace {

pw::GameObject* Marker(const pw::Ref<pw::Transform>& star) {
    pw::Transform* t = star.Get();
    return t && t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

pw::RectTransform* SlidingCard(pw::Transform* self) {
    return self->childCount() > 0 ? pw::RectTransform::Of(self->GetChild(0)->gameObject()) : nullptr;
}

}  // namespace

void Rate::Awake() {
    // Where the scene places the card is where every show slides it in from.
    if (pw::RectTransform* card = SlidingCard(transform())) slideFrom_ = card->anchoredPosition;
}

void Rate::OnEnable() {
    HideAllStar();
    if (pw::RectTransform* card = SlidingCard(transform())) {
        // A prompt closed in mid-slide can leave its tween behind, which would go on moving the
        // card after the reset below.
        pw::Tweens::KillTweensOf(card);
        card->anchoredPosition = slideFrom_;
        // The tween may outlive the card, so its callbacks hold a Ref they can test.
        pw::Ref<pw::RectTransform> ref = card;
        pw::Tweens::To(
            card,
            [ref] {
                return ref ? pw::Vec3{ref->anchoredPosition.x, ref->anchoredPosition.y, 0} : pw::Vec3{};
            },
            [ref](const pw::Vec3& p) {
                if (ref) ref->anchoredPosition = {p.x, p.y};
            },
            pw::Vec3{0, 0, 0}, kSlideSeconds);
    }
    if (pw::UiSystem* ui = pw::UiSystem::Current(); ui && firstSelected) ui->SetFocus(firstSelected.Get());
}

void Rate::HideAllStar() {
    if (pw::Button* submit = btnSubmit.Get()) submit->interactable = false;
    for (const auto& star : listStar)
        if (pw::GameObject* marker = Marker(star)) marker->SetActive(false);
}

void Rate::SetStar(int stars) {
    // Going from 4 stars to 2 must unlight two markers, so all are cleared first. This also
    // disables submit, which is why submit is enabled afterwards.
    HideAllStar();
    for (int i = 0; i < stars && i < int(listStar.size()); ++i)
        if (pw::GameObject* marker = Marker(listStar[size_t(i)])) marker->SetActive(true);
    if (pw::Button* submit = btnSubmit.Get()) submit->interactable = true;
    numStar = stars;
}

void Rate::BtnSubmit() {
    if (numStar == kStoreStars) StorePage::Open();
    BtnCancel();
}

void Rate::BtnCancel() { gameObject()->SetActive(false); }
