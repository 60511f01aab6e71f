/*
 * Polls the preference store for save trouble and shows a matching message on a strip. Create
 * builds the canvas, strip and text and leaves the strip hidden; Update then drives both the
 * hiding and the polling, and calls Show for a kind of trouble not yet told. The component sits on
 * the canvas object, so hiding the strip does not deactivate the component's own object.
 */
#include "screens/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiBuilder.h"

namespace {
constexpr pw::Color kStrip = pw::Color::FromBytes(150, 40, 30);
}  // namespace

const char* SaveNotice::KeyFor(pw::SaveTrouble trouble) {
    switch (trouble) {
        case pw::SaveTrouble::DiskFull:
            return "save_disk_full";
        case pw::SaveTrouble::CannotWrite:
            return "save_failing";
        case pw::SaveTrouble::ReadOnly:
            return "save_read_only";
        case pw::SaveTrouble::OpenElsewhere:
            return "save_open_elsewhere";
        case pw::SaveTrouble::None:
            break;
    }
    return nullptr;
}

SaveNotice* SaveNotice::Create(int sortingOrder) {
    pw::Canvas* canvas = pw::UiBuilder::CreateCanvas("SaveNotice", sortingOrder);
    auto* notice = canvas->gameObject()->AddComponent<SaveNotice>();
    pw::Image* strip = pw::UiBuilder::CreateImage("Strip", canvas->transform(), pw::Sprite::Plain(), kStrip);
    strip->raycastTarget = false;
    pw::RectTransform* rect = pw::RectTransform::Of(strip->gameObject());
    // Anchored to both top corners with a top pivot, the strip spans the canvas width and hangs
    // 170 units down from the edge.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 170};
    rect->anchoredPosition = {0, 0};
    pw::Text* text = pw::UiBuilder::CreateText("txtMessage", strip->transform(), "", 44, pw::Color::White());
    text->raycastTarget = false;
    text->bestFit = true;
    text->maxSize = 44;
    text->minSize = 24;
    pw::RectTransform::Of(text->gameObject())->StretchToParent(40, 10, 40, 10);
    notice->strip = strip->gameObject();
    notice->message = AutoChangeText::Attach(text, "");
    strip->gameObject()->SetActive(false);
    return notice;
}

void SaveNotice::Update() {
    const float dt = pw::Time::unscaledDeltaTime();
    pw::GameObject* shown = strip.Get();
    // The time on screen adds up only while the strip is active, because the sum is behind the
    // activeSelf test.
    if (shown && shown->activeSelf() && (shownFor_ += dt) >= kShowSeconds) shown->SetActive(false);
    // sinceCheck_ starts at the full interval, so the first Update already asks the store.
    if ((sinceCheck_ += dt) < kCheckSeconds) return;
    sinceCheck_ = 0;
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    const pw::SaveTrouble trouble = store ? store->trouble() : pw::SaveTrouble::None;
    // The enum value is the bit's position, so values must stay below the width of unsigned.
    const unsigned bit = 1u << unsigned(trouble);
    if (trouble == pw::SaveTrouble::None || (told_ & bit)) return;
    told_ |= bit;
    Show(trouble);
}

void SaveNotice::Show(pw::SaveTrouble trouble) {
    AutoChangeText* text = message.Get();
    pw::GameObject* shown = strip.Get();
    if (!text || !shown) return;
    text->id_text = KeyFor(trouble);
    // A different trouble reported while the strip is up replaces the text and gets the full time
    // again.
    shownFor_ = 0;
    shown->SetActive(true);
    text->ChangeFont();
}
