/*
 * Builds three panels in code: settings, rating prompt and no-network notice. Each builder makes a
 * root under the canvas, switches it off, adds its behaviour and back action, lays out a card, and
 * last registers the root under its PanelKind. Presses reach the panel classes through callbacks
 * that hold plain pointers, so those objects must outlive the buttons. The notice has no panel
 * class here: its OK button goes through RetryNetwork, which asks the canvas manager.
 */
#include "content/SettingsPanels.h"

#include "content/LaneLook.h"
#include "content/PanelArt.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BackAction.h"
#include "localisation/AutoChangeText.h"
#include "screens/CanvasManager.h"
#include "screens/FocusOnShow.h"
#include "screens/PanelSetting.h"
#include "screens/Rate.h"
#include "screens/ToggleSwitchView.h"

namespace content {

namespace {

using A = PanelArt;

// Used for both the sprite's native size and the track's rectangle, so the two stay equal.
constexpr pw::Vec2 kSwitchSize{210, 100};

// The radius is half the height, 50 of 100, which makes the ends full half circles. Both states
// have the same shape and differ only in name; the colours are given to ToggleSwitchView.
pw::Sprite SwitchSprite(bool on) {
    pw::Sprite s = pw::Sprite::Rounded(kSwitchSize.y / 2);
    s.name = on ? "switch_on" : "switch_off";
    s.nativeSize = kSwitchSize;
    return s;
}

// One row of the settings card: the whole row is the button; the switch sits on its right.
pw::Image* BuildSwitchRow(pw::Transform* card, const char* name, const char* key, float y,
                          std::function<void()> onClick) {
    pw::Button* row = pw::UiBuilder::CreateButton(name, card, "", std::move(onClick), pw::Sprite::Rounded(40));
    row->targetGraphic->color = A::kRow;
    // Anchored to the card's top edge, so y is negative going down. Callers step by 180 for rows
    // 160 high, which leaves gaps of 20.
    pw::RectTransform::Of(row->gameObject())->AnchorAt({0.5f, 1}, {780, 160}, {0, y});
    pw::Text* label = A::Label("Label", row->transform(), key, 60, A::kInk, true);
    label->alignment = pw::TextAnchor::MiddleLeft;
    // The inset of 290 keeps the text off the switch: 210 for the track, 48 for its margin and 32
    // to spare.
    pw::RectTransform::Of(label->gameObject())->StretchToParent(48, 0, 290, 0);

    // Track, knob and word are all laid out in the "on" state; the view below receives the parts
    // and both colours to show either state.
    pw::Image* track = pw::UiBuilder::CreateImage("Switch", row->transform(), SwitchSprite(true), A::kPrimary);
    track->raycastTarget = false;  // the row takes the press
    pw::RectTransform::Of(track->gameObject())->AnchorAt({1, 0.5f}, kSwitchSize, {-48, 0});
    pw::Image* knob =
        pw::UiBuilder::CreateImage("Knob", track->transform(), pw::Sprite::CircleShape(), pw::Color::White());
    knob->raycastTarget = false;
    // 84 inside a track 100 high leaves 8 above and below, the same as the 8 at the right end.
    pw::RectTransform::Of(knob->gameObject())->AnchorAt({1, 0.5f}, {84, 84}, {-8, 0});
    pw::Text* word = A::Label("State", track->transform(), ToggleSwitchView::kOnKey, 34, pw::Color::White(), true);
    pw::RectTransform::Of(word->gameObject())->AnchorAt({0, 0.5f}, {100, 70}, {18, 0});

    auto* view = track->gameObject()->AddComponent<ToggleSwitchView>();
    view->track = track;
    view->knob = pw::RectTransform::Of(knob->gameObject());
    view->labelRect = pw::RectTransform::Of(word->gameObject());
    // The view takes the text's localising component, not the Text itself, because the word is
    // chosen by key.
    view->label = word->GetComponent<AutoChangeText>();
    view->onColor = A::kPrimary;
    view->offColor = A::kOff;
    // Returns the track, not the row: the panel keeps it as the switch's image, and the row's
    // button is found through its parent.
    return track;
}

// Centres five stars on the card. The step is 140 + 22 = 162, so left is -324 and the stars sit at
// -324, -162, 0, 162 and 324.
void BuildRateStars(Rate* rate, pw::Transform* card) {
    constexpr float kStar = 140, kGap = 22;
    const float left = -2 * (kStar + kGap);
    for (int i = 0; i < 5; ++i) {
        // A fresh constant in each pass, captured by value, so each button keeps its own rating
        // from 1 to 5 after the loop ends.
        const int stars = i + 1;
        pw::Button* star = pw::UiBuilder::CreateButton(
            "Star" + std::to_string(stars), card, "", [rate, stars] { rate->SetStar(stars); },
            pw::Sprite::NamedIcon("star", {kStar, kStar}));
        star->targetGraphic->color = A::kStarDim;
        pw::RectTransform::Of(star->gameObject())
            ->AnchorAt({0.5f, 0.5f}, {kStar, kStar}, {left + float(i) * (kStar + kGap), -50});
        // The first child is the lit star, switched by the rating.
        pw::Image* lit =
            pw::UiBuilder::CreateImage("Lit", star->transform(), pw::Sprite::NamedIcon("star"), A::kStarLit);
        // The lit star covers the whole button, so it must let presses through to it.
        lit->raycastTarget = false;
        pw::RectTransform::Of(lit->gameObject())->StretchToParent();
        // Order matters: index i holds the star for rating i + 1, and BuildRatePrompt takes the
        // front one for the first focus.
        rate->listStar.push_back(star->transform());
    }
}

}  // namespace

PanelSetting* BuildSettingPanel(CanvasManager& canvas) {
    pw::RectTransform* root = A::DimmedPanel("PanelSetting", canvas.transform());
    pw::GameObject* go = root->gameObject();
    // Switched off before the components are added and their fields filled, so the panel is not
    // shown half built.
    go->SetActive(false);
    auto* panel = go->AddComponent<PanelSetting>();
    // Going back takes the same path as the close button.
    go->AddComponent<pw::BackAction>([panel] { panel->OnClose(); });

    // Raised, so the medium-rectangle ad the panel asks for at the bottom stays clear of it.
    pw::Transform* card = A::Card(root->transform(), {900, 1180}, {0, 150})->transform();
    pw::Text* title = A::Label("txtTitle", card, "settings", 84, A::kInk, true);
    pw::RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 1}, {800, 140}, {0, -50});

    // The four rows fill 200 to 900 below the card's top. The close button's top edge is at 1180 -
    // 70 - 150 = 960, so a fifth row at this step would not fit without a taller card.
    panel->imgSound = BuildSwitchRow(card, "BtnSound", "sound", -200, [panel] { panel->OnClickSound(); });
    panel->imgVibration = BuildSwitchRow(card, "BtnVibra", "vibration", -380, [panel] { panel->OnClickVibra(); });
    panel->imgColorBlind =
        BuildSwitchRow(card, "BtnColorBlind", "color_blind", -560, [panel] { panel->OnClickColorBlind(); });
    panel->imgCalmMotion =
        BuildSwitchRow(card, "BtnCalmMotion", "calm_motion", -740, [panel] { panel->OnClickCalmMotion(); });
    // Only one pair of sprites is needed, since sound and vibration use the same switch art.
    panel->SoundON = panel->VibraON = SwitchSprite(true);
    panel->SoundOff = panel->VibraOff = SwitchSprite(false);
    panel->onColorBlind = ApplyColorBlindLook;
    // imgSound is the track inside the row, while the Button sits on the row itself, hence the
    // search upwards. The sound row must already be built.
    panel->firstSelected = panel->imgSound->gameObject()->GetComponentInParent<pw::Button>();

    pw::Button* close = A::Button("BtnClose", card, "close", A::kAccent, [panel] { panel->OnClose(); });
    pw::RectTransform::Of(close->gameObject())->AnchorAt({0.5f, 0}, {560, 150}, {0, 70});
    canvas.RegisterPanel(PanelKind::Setting, go);
    return panel;
}

Rate* BuildRatePrompt(CanvasManager& canvas) {
    // A plain panel instead of DimmedPanel, because this builder adds the dim image to the root
    // itself.
    pw::RectTransform* root = pw::UiBuilder::CreatePanel("PanelRate", canvas.transform());
    pw::GameObject* go = root->gameObject();
    go->SetActive(false);
    // The first child is the card that slides in from below; the dim sits on the root itself.
    pw::RectTransform* card = A::Card(root->transform(), {920, 860}, {0, -1500});
    pw::Image* dim = go->AddComponent<pw::Image>();
    dim->color = A::kDim;
    auto* rate = go->AddComponent<Rate>();
    go->AddComponent<pw::BackAction>([rate] { rate->BtnCancel(); });

    pw::Transform* c = card->transform();
    pw::Text* title = A::Label("txtTitle", c, "rate_title", 72, A::kInk, true);
    pw::RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 1}, {840, 130}, {0, -50});
    pw::Text* message = A::Label("txtMessage", c, "rate_message", 48, A::kSoftInk);
    pw::RectTransform::Of(message->gameObject())->AnchorAt({0.5f, 1}, {820, 150}, {0, -180});
    // Must run before firstSelected is set below: it fills listStar, and front() on an empty list
    // is undefined.
    BuildRateStars(rate, c);

    pw::Button* later = A::Button("BtnCancel", c, "later", A::kSecondary, [rate] { rate->BtnCancel(); });
    // Each button is 380 wide and centred 205 from the middle, so it spans 15 to 395: a gap of 30
    // between the two, and 65 left to the card's edge at 460.
    pw::RectTransform::Of(later->gameObject())->AnchorAt({0.5f, 0}, {380, 150}, {-205, 60});
    pw::Button* submit = A::Button("BtnSubmit", c, "rate", A::kPrimary, [rate] { rate->BtnSubmit(); });
    pw::RectTransform::Of(submit->gameObject())->AnchorAt({0.5f, 0}, {380, 150}, {205, 60});
    rate->btnSubmit = submit;
    rate->firstSelected = rate->listStar.front()->gameObject()->GetComponent<pw::Button>();
    canvas.RegisterPanel(PanelKind::Rate, go);
    return rate;
}

namespace {

// OK asks again: online, the notice closes; still offline, the card gives a little nod so the
// press is seen to have been heard, and the notice stays until the network is back.
void RetryNetwork(CanvasManager* manager, pw::Ref<pw::Transform> card) {
    // The outcome is not returned; it is read from whether the notice is still active afterwards.
    manager->ClosePanelNetwork();
    pw::GameObject* notice = manager->GetPanel(PanelKind::Network);
    pw::Transform* t = card.Get();
    // Nothing to nod if the notice is missing or has closed, or if the card no longer exists.
    if (!notice || !notice->activeSelf() || !t) return;
    // A quick second press may land in mid-nod. Stopping the old tween and restoring full size
    // keeps the new one from starting, and ending, at a partly enlarged scale.
    pw::Tweens::KillTweensOf(t);
    t->SetLocalScale({1, 1, 1});
    // Two yoyo loops go from 1 to 1.05 and back, 0.08 each way, so the card ends at its normal
    // size.
    pw::Tweens::Scale(t, 1.05f, 0.08f).SetLoops(2, pw::LoopType::Yoyo).SetUpdate(true);
}

}  // namespace

pw::GameObject* BuildNetworkNotice(CanvasManager& canvas) {
    pw::RectTransform* root = A::DimmedPanel("PanelNetwork", canvas.transform());
    pw::GameObject* go = root->gameObject();
    go->SetActive(false);
    CanvasManager* manager = &canvas;
    // Back makes the same close request as OK but skips the nod.
    go->AddComponent<pw::BackAction>([manager] { manager->ClosePanelNetwork(); });

    pw::Transform* card = A::Card(root->transform(), {900, 820})->transform();
    A::WarningBadge(card, {0, -60}, 170);
    pw::Text* title = A::Label("txtTitle", card, "no_internet", 66, A::kInk, true);
    pw::RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 1}, {820, 130}, {0, -250});
    pw::Text* body = A::Label("txtMessage", card, "check_connection", 48, A::kSoftInk);
    pw::RectTransform::Of(body->gameObject())->AnchorAt({0.5f, 1}, {800, 180}, {0, -390});
    // A Ref instead of a bare pointer lets RetryNetwork check that the card still exists before
    // animating it.
    pw::Ref<pw::Transform> cardRef = card;
    pw::Button* ok = A::Button("BtnOk", card, "ok", A::kAccent, [manager, cardRef] { RetryNetwork(manager, cardRef); });
    pw::RectTransform::Of(ok->gameObject())->AnchorAt({0.5f, 0}, {480, 150}, {0, 60});
    // The settings and rating panels name their first button in firstSelected; this notice uses a
    // separate component for that.
    go->AddComponent<FocusOnShow>()->target = ok;
    canvas.RegisterPanel(PanelKind::Network, go);
    return go;
}

}  // namespace content
