#include "engine/local/HouseAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/Settings.h"
#include "engine/core/Runtime.h"
#include "engine/local/HouseAdArt.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace pw {

HouseAdOverlay* HouseAdOverlay::Build(AdFormat format, const HouseAdText& words) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    Canvas* canvas = UiBuilder::CreateCanvas(std::string("HouseAd_") + AdFormatName(format), HouseAdArt::kFullScreenOrder);
    GameObject* root = canvas->gameObject();
    runtime->DontDestroyOnLoad(root);
    // Opaque backing that catches every press, so nothing of the game beneath can be touched.
    Image* shield = UiBuilder::CreateImage("Shield", root->transform(), Sprite::Plain(), Color::Black());
    RectTransform::Of(shield->gameObject())->StretchToParent();
    const HouseAdArt::CardTexts card = HouseAdArt::BuildFullScreenCard(root->transform(), format, 0, words);

    auto* overlay = root->AddComponent<HouseAdOverlay>();
    overlay->format_ = format;
    overlay->title_ = card.title;
    overlay->line_ = card.line;
    overlay->tag_ = card.tag;
    overlay->words_ = words;

    Ref<HouseAdOverlay> self = overlay;
    Button* close = UiBuilder::CreateButton("Close", root->transform(), "", [self] {
        if (self) self->Close();
    });
    RectTransform::Of(close->gameObject())->AnchorAt({1, 1}, {300, 110}, {-180, -90});
    Text* label = UiBuilder::CreateText("Label", close->gameObject()->transform(), "", 40, Color::Black());
    RectTransform::Of(label->gameObject())->StretchToParent();
    label->bestFit = true;
    label->minSize = 20;
    label->maxSize = 40;
    words.ApplyFont(*label);
    overlay->closeButton_ = close;
    overlay->closeLabel_ = label;
    // Keys and gamepads close it too: Enter or A on the close control, Escape or B, both only
    // once it may close. The back key never reaches the game beneath.
    root->AddComponent<BackAction>([self] {
        if (self) self->Close();
    });

    Text* countdown = UiBuilder::CreateText("Countdown", root->transform(), "", 56, Color::White());
    RectTransform::Of(countdown->gameObject())->AnchorAt({0.5f, 0}, {900, 100}, {0, 260});
    countdown->bestFit = true;
    countdown->minSize = 28;
    countdown->maxSize = 56;
    words.ApplyFont(*countdown);
    overlay->countdown_ = countdown;
    if (format == AdFormat::Rewarded) {
        Image* track = UiBuilder::CreateImage("ProgressTrack", root->transform(), Sprite::Rounded(20),
                                              Color(1, 1, 1, 0.25f));
        RectTransform::Of(track->gameObject())->AnchorAt({0.5f, 0}, {900, 40}, {0, 180});
        Image* fill = UiBuilder::CreateImage("Progress", track->gameObject()->transform(), Sprite::Rounded(20),
                                             Color::FromBytes(255, 200, 60));
        RectTransform::Of(fill->gameObject())->StretchToParent();
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = 0;
        overlay->progress_ = fill;
    }
    // Room for every text it shows later, so showing it again writes them in place.
    for (Text* text : {card.title, card.line, label, countdown}) text->text.reserve(kTextRoom);
    root->SetActive(false);
    return overlay;
}

HouseAdOverlay* HouseAdOverlay::Open(AdFormat format, double seconds, int promo, const HouseAdText& words,
                                     ClosedCallback onClosed) {
    HouseAdOverlay* overlay = Build(format, words);
    if (overlay) overlay->Show(seconds, promo, std::move(onClosed));
    return overlay;
}

void HouseAdOverlay::Show(double seconds, int promo, ClosedCallback onClosed) {
    seconds_ = seconds < 0 ? 0 : seconds;
    elapsed_ = 0;
    closed_ = false;
    shownSecond_ = -1;
    autoClose_ = false;
    if (const Settings* settings = Settings::Current()) autoClose_ = settings->GetBool("ads.house.auto_close", false);
    onClosed_ = std::move(onClosed);
    if (Runtime* runtime = Runtime::Current()) shownInPass_ = runtime->updatePassCount();
    const HouseAdArt::Promo& art = HouseAdArt::PromoAt(promo);
    if (Text* t = title_.Get()) t->text.assign(art.title);
    if (Text* t = line_.Get()) t->text.assign(art.line);
    // The language may have changed since the overlay was built.
    for (Text* t : {tag_.Get(), closeLabel_.Get(), countdown_.Get()})
        if (t) words_.ApplyFont(*t);
    if (Text* t = tag_.Get()) t->text = HouseAdArt::TagText(format_, words_);
    gameObject()->SetActive(true);
    if (UiSystem* ui = UiSystem::Current()) ui->SetFocus(closeButton_.Get());
    Refresh();
}

bool HouseAdOverlay::canClose() const {
    // A rewarded ad may always be left; leaving early forfeits the reward.
    return format_ == AdFormat::Rewarded || elapsed_ >= seconds_;
}

void HouseAdOverlay::Update() {
    Runtime* runtime = Runtime::Current();
    // Shown again during this frame's Update pass: its time starts with the next one, as for
    // an overlay built at that moment.
    if (closed_ || !runtime || runtime->updatePassCount() == shownInPass_) return;
    elapsed_ += runtime->unscaledDeltaTime();
    Refresh();
    if (autoClose_ && watchedToEnd()) Close();
}

void HouseAdOverlay::Refresh() {
    const double left = std::max(0.0, seconds_ - elapsed_);
    const int second = int(std::ceil(left));
    if (Button* b = closeButton_.Get()) b->interactable = canClose();
    if (Image* p = progress_.Get()) p->SetFillAmount(seconds_ > 0 ? float(std::min(1.0, elapsed_ / seconds_)) : 1.f);
    if (second == shownSecond_) return;
    // Texts change once a second, not every frame.
    shownSecond_ = second;
    const HouseAdText& w = words_;
    if (Text* c = countdown_.Get()) {
        if (format_ == AdFormat::Rewarded)
            c->text = second > 0 ? w.Get("ad_reward_in", "Reward in {0} s", second)
                                 : w.Get("ad_reward_earned", "Reward earned!");
        else
            c->text = second > 0 ? w.Get("ad_close_in", "You can close this ad in {0} s", second) : "";
    }
    if (Text* l = closeLabel_.Get()) {
        if (format_ == AdFormat::Rewarded) l->text = second > 0 ? w.Get("ad_skip_no_reward", "Skip (no reward)") : w.Get("close", "Close");
        else l->text = second > 0 ? std::to_string(second) : w.Get("close", "Close") + " X";
    }
}

bool HouseAdOverlay::Close() {
    if (closed_ || !canClose()) return false;
    closed_ = true;
    const bool watched = watchedToEnd();
    ClosedCallback done = std::move(onClosed_);
    onClosed_ = nullptr;
    // The focus leaves with the ad, as it would with an overlay that is gone.
    if (UiSystem* ui = UiSystem::Current(); ui && ui->focused() == closeButton_.Get()) ui->SetFocus(nullptr);
    gameObject()->SetActive(false);
    if (done) done(watched);
    return true;
}

}  // namespace pw
