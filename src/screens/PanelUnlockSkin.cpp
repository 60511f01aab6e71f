/*
 * Builds the skin offer's panel in code and carries it from opening to closing. Create lays out
 * the card and the buttons once and leaves the panel hidden; OnShow then fills it for one skin and
 * can be called again for the next. A claim goes through a rewarded advertisement to ClaimSkin, a
 * refusal through BtnNoThanks, and both end in Close, which runs the step stored by OnShow. What
 * the offer shows and gives comes from the callbacks in the header, each of which may be left
 * unset.
 */
#include "screens/PanelUnlockSkin.h"

#include "ads/AdsManager.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "engine/services/Services.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/UiBuilder.h"
#include "screens/FocusOnShow.h"
#include "screens/PanelText.h"

namespace {

constexpr pw::Color kDim{0.02f, 0.05f, 0.12f, 0.72f};
constexpr pw::Color kCard = pw::Color::FromBytes(240, 247, 255);
constexpr pw::Color kRays = pw::Color::FromBytes(255, 220, 110, 120);
constexpr pw::Color kTitle = pw::Color::FromBytes(255, 200, 50);
// Deep enough for the white label to read well.
constexpr pw::Color kClaim = pw::Color::FromBytes(46, 160, 92);
constexpr pw::Color kDark = pw::Color::FromBytes(40, 60, 100);

// Turns a panel's method into a button callback. The panel is looked up through its Ref at each
// press, so a callback that outlives the panel does nothing.
template <class T>
auto Action(T* panel, void (T::*method)()) {
    return [p = pw::Ref<T>(panel), method] {
        if (T* t = p.Get()) (t->*method)();
    };
}

// Later children draw over earlier ones, so the order of creation is the order of the layers:
// glow, star, portrait, picture, name. The card's centre is 60 below the middle and it is 920
// high, so it ends at -60 - 460 = -520; the claim button, centred at -610 and 150 high, begins at
// -535.
void BuildCard(PanelUnlockSkin& panel, pw::Transform* root) {
    pw::Image* card = pw::UiBuilder::CreateImage("Card", root, pw::Sprite::Rounded(60), kCard);
    pw::RectTransform::Of(card->gameObject())->AnchorAt({0.5f, 0.5f}, {880, 920}, {0, -60});
    pw::Transform* c = card->transform();
    pw::Text* title = pw::UiBuilder::CreateText("txtTitle", c, PanelText("new_skin", "NEW SKIN!"), 100, kTitle);
    title->fontStyle = pw::FontStyle::Bold;
    title->outline = true;
    title->outlineColor = kDark;
    title->outlineWidth = 5;
    title->bestFit = true;
    title->maxSize = 100;
    pw::RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 1}, {760, 140}, {0, -40});
    // The preview stage: a glow of rays and the skin's colour disc where the 3D preview stands.
    pw::Image* rays = pw::UiBuilder::CreateImage("Glow", c, pw::Sprite::CircleShape(), kRays);
    pw::RectTransform::Of(rays->gameObject())->AnchorAt({0.5f, 0.5f}, {520, 520}, {0, 0});
    pw::Image* star = pw::UiBuilder::CreateImage("Star", c, pw::Sprite::NamedIcon("star"), kTitle.WithAlpha(0.5f));
    pw::RectTransform::Of(star->gameObject())->AnchorAt({0.5f, 0.5f}, {480, 480}, {0, 0});
    // The skin's picture, rendered from its model; until it is there, a portrait in the skin's
    // colour (body, head and eyes) stands in.
    pw::Image* disc = pw::UiBuilder::CreateImage("imgSkin", c, pw::Sprite::CircleShape(), kClaim);
    pw::RectTransform::Of(disc->gameObject())->AnchorAt({0.5f, 0.5f}, {240, 260}, {0, -60});
    pw::Image* head = pw::UiBuilder::CreateImage("Head", disc->transform(), pw::Sprite::CircleShape(),
                                                 pw::Color::White().WithAlpha(0.85f));
    pw::RectTransform::Of(head->gameObject())->AnchorAt({0.5f, 1}, {170, 160}, {0, 110});
    // Two eyes 34 to each side of the head's middle; at 26 wide they leave a gap of 68 - 26 = 42.
    for (float x : {-34.0f, 34.0f}) {
        pw::Image* eye = pw::UiBuilder::CreateImage("Eye", head->transform(), pw::Sprite::CircleShape(), kDark);
        eye->raycastTarget = false;
        pw::RectTransform::Of(eye->gameObject())->AnchorAt({0.5f, 0.5f}, {26, 30}, {x, 8});
    }
    head->raycastTarget = false;
    pw::RawImage* picture = pw::UiBuilder::CreateRawImage("imgPicture", c, 0, disc->gameObject());
    pw::RectTransform::Of(picture->gameObject())->AnchorAt({0.5f, 0.5f}, {440, 440}, {0, -10});
    pw::Text* name = pw::UiBuilder::CreateText("txtSkin", c, "", 64, kDark);
    name->fontStyle = pw::FontStyle::Bold;
    pw::RectTransform::Of(name->gameObject())->AnchorAt({0.5f, 0}, {800, 100}, {0, 50});
    // Decoration takes no pointer input, so a press on these images falls through to the backdrop.
    for (pw::Image* img : {card, rays, star, disc}) img->raycastTarget = false;
    // The title has a fixed key and follows the language by itself. The name is written by OnShow,
    // so it takes only the language's font.
    LocalisedLabel(title, "new_skin");
    LanguageFont(name);
    panel.txtTitle = title;
    panel.txtSkin = name;
    panel.imgSkin = disc;
    panel.imgPicture = picture;
}

// Returns the claim button.
pw::Button* BuildButtons(PanelUnlockSkin& panel, pw::Transform* root) {
    // The press leads to BtnUnLock, which asks for the advertisement; the skin itself is given
    // later, in ClaimSkin.
    pw::Button* claim =
        pw::UiBuilder::CreateButton("btnUnlock", root, PanelText("claim", "CLAIM"),
                                    Action(&panel, &PanelUnlockSkin::BtnUnLock), pw::Sprite::Rounded(60));
    claim->GetComponent<pw::Image>()->color = kClaim;
    pw::RectTransform::Of(claim->gameObject())->AnchorAt({0.5f, 0.5f}, {600, 150}, {0, -610});
    if (auto* label = claim->gameObject()->GetComponentInChildren<pw::Text>(true)) {
        label->fontSize = 64;
        label->fontStyle = pw::FontStyle::Bold;
        label->color = pw::Color::White();
        // Kept on one line: a long translation shrinks from 64 towards 32 instead of wrapping. The
        // insets of 110 and 20 below leave 470 of the button's 600 for the words.
        label->wrap = false;
        label->bestFit = true;
        label->maxSize = 64;
        label->minSize = 32;
        pw::RectTransform::Of(label->gameObject())->StretchToParent(110, 0, 20, 0);
        LocalisedLabel(label, "claim");
    }
    pw::Image* badge = pw::UiBuilder::CreateImage("AdBadge", claim->transform(), pw::Sprite::NamedIcon("ad"));
    // Without this the badge would take the presses that land on it instead of the button.
    badge->raycastTarget = false;
    pw::RectTransform::Of(badge->gameObject())->AnchorAt({0, 0.5f}, {96, 96}, {80, 0});
    pw::Button* no =
        pw::UiBuilder::CreateButton("btnNoThanks", root, PanelText("no_thanks", "No, thanks"),
                                    Action(&panel, &PanelUnlockSkin::BtnNoThanks), pw::Sprite::Rounded(40));
    // A clear background leaves only the words visible, which makes declining look lighter than
    // claiming.
    no->GetComponent<pw::Image>()->color = pw::Color::Clear();
    if (auto* label = no->gameObject()->GetComponentInChildren<pw::Text>(true)) {
        label->fontSize = 48;
        label->color = pw::Color::FromBytes(225, 235, 250);
        LocalisedLabel(label, "no_thanks");
    }
    pw::RectTransform::Of(no->gameObject())->AnchorAt({0.5f, 0.5f}, {500, 100}, {0, -745});  // clear of the bottom banner
    // Kept so that OnShow can hide the button and its timer can bring it back.
    panel.objNoThanks = no->gameObject();
    return claim;
}

}  // namespace

PanelUnlockSkin* PanelUnlockSkin::Create(pw::Transform* canvas) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel("Panel_UnlockSkin", canvas);
    pw::GameObject* go = root->gameObject();
    // Switched off before any component is added, so nothing is enabled while the panel is half
    // built; OnShow turns it on.
    go->SetActive(false);
    auto* panel = go->AddComponent<PanelUnlockSkin>();
    // The dim backdrop catches the pointer: only the offer's buttons can be pressed.
    pw::Image* dim = pw::UiBuilder::CreateImage("Dim", go->transform(), pw::Sprite::Plain(), kDim);
    pw::RectTransform::Of(dim->gameObject())->StretchToParent();
    BuildCard(*panel, go->transform());
    go->AddComponent<FocusOnShow>()->target = BuildButtons(*panel, go->transform());
    go->AddComponent<pw::BackAction>(Action(panel, &PanelUnlockSkin::OnBack));
    return panel;
}

// Fills everything in before the panel is activated, so the previous skin is not seen for a
// moment.
void PanelUnlockSkin::OnShow(Callback c, PlayerSkin skin) {
    action_ = std::move(c);
    skinId = skin;
    if (showPreview) showPreview(skin, true);
    // With no title callback the name is blank; with no colour callback the portrait keeps the
    // colour it had, and with no picture callback texture 0 leaves the portrait showing.
    if (pw::Text* t = txtSkin.Get()) t->text = skinTitle ? skinTitle(skin) : "";
    if (pw::Image* img = imgSkin.Get(); img && skinColor) img->color = skinColor(skin);
    if (pw::RawImage* picture = imgPicture.Get()) picture->SetTexture(skinPicture ? skinPicture(skin) : 0);
    gameObject()->SetActive(true);
    // The panel is reused, so the button may still be showing from the last offer.
    if (objNoThanks) objNoThanks->SetActive(false);
    pw::Ref<PanelUnlockSkin> self = this;
    Timer::Schedule(this, kNoThanksDelay, [self] {
        // Both are checked again because the panel or the button may be gone when the delay ends.
        if (self && self->objNoThanks) self->objNoThanks->SetActive(true);
    });
}

// With no ads manager, no network or no advertisement ready, the press does nothing and the offer
// stays open for another try or a refusal.
void PanelUnlockSkin::BtnUnLock() {
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads || !pw::Services::Device().IsReachable() || !ads->IsRewardReady()) return;
    pw::Ref<PanelUnlockSkin> self = this;
    ads->ShowReward("unlock-skin-endgame", [self] {
        if (self) self->ClaimSkin();
    });
}

// The skin is given before Close, since Close runs the step that reloads the game scene.
void PanelUnlockSkin::ClaimSkin() {
    if (hidePreview) hidePreview();
    if (wearSkin) wearSkin(skinId);
    Close();
}

void PanelUnlockSkin::BtnNoThanks() {
    // No callback is passed, so closing does not wait for the advertisement.
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial(nullptr, false);
    if (hidePreview) hidePreview();
    Close();
}

void PanelUnlockSkin::OnBack() {
    // The button's own active flag tells whether declining is allowed yet; no second flag has to
    // be kept in step with the timer.
    if (objNoThanks && objNoThanks->activeSelf()) BtnNoThanks();
}

void PanelUnlockSkin::Close() {
    gameObject()->SetActive(false);
    // Taken first: the step may show this offer again.
    Callback step = std::move(action_);
    // A moved-from std::function may still hold something, so it is emptied by hand. This comes
    // before the step runs: clearing it afterwards would wipe the step of an offer opened from
    // inside.
    action_ = nullptr;
    if (step) step();
}
