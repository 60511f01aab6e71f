/*
 * Builds a hidden no-connection panel on a canvas of its own, then shows or hides it by polling
 * the device. Create puts the component on the canvas and stores the panel in objPanel; Start
 * launches the coroutine that does the rest. The coroutine waits for the start-up object and a
 * finished remote fetch, reads the switch once, and then either ends or goes on polling.
 */
#include "ads/ConnectionWatch.h"

#include "ads/AdsStartup.h"
#include "analytics/AnalyticsManager.h"
#include "core/Yielders.h"
#include "engine/services/Services.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/UiBuilder.h"
#include "localisation/AutoChangeText.h"

namespace {
constexpr pw::Color kDim{0, 0, 0, 0.85f};
constexpr pw::Color kCard = pw::Color::FromBytes(232, 244, 252);
constexpr pw::Color kInk = pw::Color::FromBytes(30, 52, 80);
constexpr pw::Color kSoftInk = pw::Color::FromBytes(70, 92, 120);
constexpr pw::Color kBadge = pw::Color::FromBytes(240, 140, 40);

// Long translations shrink to their box instead of running out of it.
void FitAndLocalise(pw::Text* text, const char* key) {
    // The size set by the caller becomes the upper limit and half of it the lower, so the text
    // needs its font size before it gets here: the title's 64 may shrink to 32, the message's 46
    // to 23.
    text->bestFit = true;
    text->maxSize = text->fontSize;
    text->minSize = text->fontSize / 2;
    AutoChangeText::Attach(text, key);
}

pw::GameObject* BuildPanel(pw::Transform* canvas) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel("NoInternet", canvas);
    pw::GameObject* panel = root->gameObject();
    // Switched off before its children are added, so the panel starts out of sight and the watch
    // decides when it appears.
    panel->SetActive(false);
    // It closes by itself once online; until then Back must not reach the panels beneath.
    panel->AddComponent<pw::BackAction>([] {});
    // A blocking dim over everything: the game cannot be played on while it shows.
    pw::Image* dim = pw::UiBuilder::CreateImage("Dim", panel->transform(), pw::Sprite::Plain(), kDim);
    pw::RectTransform::Of(dim->gameObject())->StretchToParent();
    pw::Image* card = pw::UiBuilder::CreateImage("Card", panel->transform(), pw::Sprite::Rounded(48), kCard);
    pw::RectTransform::Of(card->gameObject())->AnchorAt({0.5f, 0.5f}, {900, 600});
    // A round "!" badge over the message.
    pw::Image* badge = pw::UiBuilder::CreateImage("Badge", card->transform(), pw::Sprite::CircleShape(), kBadge);
    pw::RectTransform::Of(badge->gameObject())->AnchorAt({0.5f, 1}, {160, 160}, {0, -60});
    pw::Text* mark = pw::UiBuilder::CreateText("Mark", badge->transform(), "!", 112, pw::Color::White());
    mark->fontStyle = pw::FontStyle::Bold;
    pw::RectTransform::Of(mark->gameObject())->StretchToParent();
    pw::Text* title = pw::UiBuilder::CreateText("txtTitle", card->transform(), "", 64, kInk);
    title->fontStyle = pw::FontStyle::Bold;
    FitAndLocalise(title, "no_internet");
    pw::RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 1}, {820, 130}, {0, -240});
    pw::Text* body = pw::UiBuilder::CreateText("txtMessage", card->transform(), "", 46, kSoftInk);
    FitAndLocalise(body, "check_connection");
    pw::RectTransform::Of(body->gameObject())->AnchorAt({0.5f, 1}, {800, 180}, {0, -380});
    return panel;
}
}  // namespace

ConnectionWatch* ConnectionWatch::Create(int sortingOrder) {
    pw::Canvas* canvas = pw::UiBuilder::CreateCanvas("CheckInternet", sortingOrder);
    auto* check = canvas->gameObject()->AddComponent<ConnectionWatch>();
    check->objPanel = BuildPanel(canvas->transform());
    return check;
}

void ConnectionWatch::Start() { StartCoroutine(WatchSequence()); }

pw::Sequence ConnectionWatch::WatchSequence() {
    // This wait has no time limit: until the remote fetch is marked done the panel stays hidden,
    // even with no network.
    co_await pw::WaitUntil([] {
        AnalyticsManager* firebase = AnalyticsManager::instance.Get();
        return AdsStartup::instance && firebase && firebase->isRemoteDone;
    });
    // Read once, after the first fetch: a later remote change neither stops nor starts the watch.
    if (AdsStartup* sdk = AdsStartup::instance.Get(); !sdk || !sdk->isCheckInternet()) co_return;
    while (true) {
        // The function is tested before it is called, because calling an empty std::function
        // throws.
        const bool otherUp = otherNoticeUp && otherNoticeUp();
        // Looked up again on each pass, since the panel may be gone by then while the loop still
        // runs.
        if (pw::GameObject* panel = objPanel.Get())
            panel->SetActive(!otherUp && !pw::Services::Device().IsReachable());
        // A lost or regained connection can show up to one interval late, here one second.
        co_await Yielders::Get(kCheckInterval);
    }
}
