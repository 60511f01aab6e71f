/*
 * Builds the home screen and the skin shop as object trees. Each public builder makes an inactive
 * root under the canvas, adds the panel component, and passes it to helpers that create the
 * controls, store them in the panel's fields and tie clicks to its methods; registration with the
 * canvas comes last. The component therefore has to exist before the helpers run. Callbacks hold a
 * pw::Ref and test it when they fire, so a click that arrives after its target is gone does
 * nothing.
 */
#include "content/HomePanels.h"

#include <array>
#include <string>

#include "content/PanelArt.h"
#include "content/SkinModels.h"
#include "content/SkinThumbnails.h"
#include "engine/ui/BackAction.h"
#include "localisation/AutoChangeText.h"
#include "screens/CanvasManager.h"
#include "screens/FocusOnShow.h"
#include "screens/ItemShop.h"
#include "screens/PanelHome.h"
#include "screens/PanelShop.h"
#include "screens/PanelText.h"

namespace content {

namespace {

using A = PanelArt;
using pw::Color;

constexpr Color kGoldInk = Color::FromBytes(120, 78, 0);
constexpr Color kPill = Color::FromBytes(255, 255, 255, 235);
constexpr Color kFrame = Color::FromBytes(255, 255, 255);
// Alpha 235 of 255 is about 92 percent, so a little of what lies behind the bands still shows.
constexpr Color kShopBand = Color::FromBytes(20, 46, 86, 235);

// A skin's portrait: body, head and the one mark that tells it apart.
struct Portrait {
    Color body, head, mark;
    // markPos counts from the centre of the head, not of the portrait; BuildCell adds the head's
    // own height.
    pw::Vec2 markSize, markPos;
};
// Indexed by skin id, so the order must follow PlayerSkin(id). Too many entries fail to compile,
// but too few do not: the missing ones are silently filled with default values.
constexpr std::array<Portrait, kSkinCount> kPortraits{{
    {Color::FromBytes(34, 36, 44), Color::FromBytes(246, 249, 255), Color::FromBytes(250, 140, 30), {40, 22}, {0, -6}},
    {Color::FromBytes(246, 249, 255), Color::FromBytes(236, 242, 252), Color::FromBytes(250, 120, 30), {20, 34}, {0, -4}},
    {Color::FromBytes(250, 140, 30), Color::FromBytes(250, 160, 60), Color::FromBytes(255, 255, 255), {50, 26}, {0, -20}},
    {Color::FromBytes(130, 84, 50), Color::FromBytes(150, 100, 64), Color::FromBytes(230, 200, 160), {46, 30}, {0, -16}},
    {Color::FromBytes(40, 160, 80), Color::FromBytes(250, 205, 170), Color::FromBytes(220, 40, 50), {70, 34}, {0, 48}},
    {Color::FromBytes(150, 160, 175), Color::FromBytes(180, 190, 205), Color::FromBytes(60, 200, 250), {60, 18}, {0, 8}},
    {Color::FromBytes(200, 220, 250), Color::FromBytes(226, 236, 252), Color::FromBytes(70, 110, 170), {44, 20}, {0, -14}},
    {Color::FromBytes(160, 110, 70), Color::FromBytes(176, 126, 84), Color::FromBytes(220, 40, 40), {24, 24}, {0, -14}},
}};

// Wraps a method without arguments as a click handler. The reference is resolved at each call
// rather than here, so the handler may outlive its target. Methods that take an argument, such as
// UnlockRandom, need a lambda of their own.
template <class T>
auto Call(T* target, void (T::*method)()) {
    return [t = pw::Ref<T>(target), method] {
        if (T* p = t.Get()) (p->*method)();
    };
}

// Adds a decorative image, centred in its parent unless an anchor is given. It ignores pointer
// hits, so an icon lying on a button does not swallow the press; a caller that wants the image to
// block presses turns raycastTarget back on.
pw::Image* Picture(pw::Transform* parent, const char* name, const pw::Sprite& sprite, Color c, pw::Vec2 size,
                   pw::Vec2 pos, pw::Vec2 anchor = {0.5f, 0.5f}) {
    pw::Image* img = pw::UiBuilder::CreateImage(name, parent, sprite, c);
    img->raycastTarget = false;
    pw::RectTransform::Of(img->gameObject())->AnchorAt(anchor, size, pos);
    return img;
}

// The coin balance in a white pill with the coin in front.
pw::Text* CoinPill(pw::Transform* parent, pw::Vec2 anchor, pw::Vec2 pos) {
    pw::Image* pill = Picture(parent, "CoinPill", pw::Sprite::Rounded(50), kPill, {330, 100}, pos, anchor);
    Picture(pill->transform(), "Coin", pw::Sprite::NamedIcon("coin"), A::kStarLit, {80, 80}, {14, 0}, {0, 0.5f});
    pw::Text* gold = pw::UiBuilder::CreateText("txtGold", pill->transform(), "0", 56, kGoldInk);
    gold->fontStyle = pw::FontStyle::Bold;
    // Large balances shrink to fit, from size 56 down to 28 at the smallest.
    gold->bestFit = true;
    gold->maxSize = 56;
    gold->minSize = 28;
    gold->alignment = pw::TextAnchor::MiddleRight;
    // The coin ends at 14 + 80 = 94, so a left inset of 104 keeps the digits 10 clear of it. With
    // 30 on the right, 196 of the pill's 330 are left for the number.
    pw::RectTransform::Of(gold->gameObject())->StretchToParent(104, 0, 30, 0);
    return gold;
}

// A rounded button with an icon on its left and a localised label.
pw::Button* IconButton(pw::Transform* parent, const char* name, const char* key, const char* icon, Color color,
                       std::function<void()> onClick) {
    // The shared button helper centres nothing around an icon, so the label is moved afterwards:
    // the icon covers 30 to 114 and the label starts at 124. The label is looked up by type, and a
    // button without one just keeps its icon.
    pw::Button* button = A::Button(name, parent, key, color, std::move(onClick));
    Picture(button->transform(), "Icon", pw::Sprite::NamedIcon(icon), Color::White(), {84, 84}, {30, 0}, {0, 0.5f});
    if (auto* label = button->gameObject()->GetComponentInChildren<pw::Text>(true))
        pw::RectTransform::Of(label->gameObject())->StretchToParent(124, 8, 24, 8);
    return button;
}

// Fills the upper part of the home screen: name field on the left, balance and settings gear on
// the right, level title below. The name field, balance and level texts are handed to the panel,
// which reaches them through these fields.
void BuildHomeTop(PanelHome* panel, pw::Transform* root) {
    pw::InputField* name = pw::UiBuilder::CreateInputField("txtPlayerName", root, "", 50);
    name->characterLimit = 16;
    name->targetGraphic->color = kPill;
    pw::RectTransform::Of(name->gameObject())->AnchorAt({0, 1}, {440, 100}, {40, -60});
    if (pw::Text* t = name->textComponent.Get()) {
        t->color = A::kInk;
        t->fontStyle = pw::FontStyle::Bold;
        LanguageFont(t);
    }
    if (pw::Text* hint = name->placeholder.Get()) AutoChangeText::Attach(hint, "player_name");
    // The new text passed by the event is ignored, since OnChangeText takes no argument; the panel
    // has the field itself in txtPlayerName.
    name->onValueChanged.Subscribe([p = pw::Ref<PanelHome>(panel)](const std::string&) {
        if (p) p->OnChangeText();
    });
    panel->txtPlayerName = name;
    // The gear takes 40 + 110 = 150 from the right edge, so an offset of 170 leaves a gap of 20
    // between it and the pill.
    panel->txtGold = CoinPill(root, {1, 1}, {-170, -60});
    pw::Button* gear = pw::UiBuilder::CreateButton("BtnSetting", root, "", Call(panel, &PanelHome::BtnSetting),
                                                   pw::Sprite::CircleShape());
    gear->targetGraphic->color = A::kAccent;
    pw::RectTransform::Of(gear->gameObject())->AnchorAt({1, 1}, {110, 110}, {-40, -55});
    Picture(gear->transform(), "Gear", pw::Sprite::NamedIcon("gear"), Color::White(), {70, 70}, {0, 0});

    // "Level 1" is only the starting text. It has no text table key, unlike the button labels;
    // LanguageFont deals with the font alone.
    pw::Text* level = pw::UiBuilder::CreateText("txtLevel", root, "Level 1", 120, Color::White());
    level->fontStyle = pw::FontStyle::Bold;
    level->outline = true;
    level->outlineColor = A::kInk;
    level->outlineWidth = 6;
    pw::RectTransform::Of(level->gameObject())->AnchorAt({0.5f, 1}, {900, 170}, {0, -230});
    LanguageFont(level);
    panel->txtLevel = level;
}

// Low on the screen, under the racers at the start line and over the banner's tallest strip.
pw::Button* BuildHomeBottom(PanelHome* panel, pw::Transform* root) {
    pw::Button* start = IconButton(root, "BtnStart", "play", "play", A::kPrimary, Call(panel, &PanelHome::BtnStart));
    pw::RectTransform::Of(start->gameObject())->AnchorAt({0.5f, 0}, {640, 170}, {0, 545});
    // Both sizes go up together, because maxSize is the upper limit when the text is fitted to its
    // box.
    if (auto* label = start->gameObject()->GetComponentInChildren<pw::Text>(true)) label->fontSize = label->maxSize = 84;
    pw::Button* bigger =
        IconButton(root, "BtnAddSize", "bigger_ball", "ad", A::kWarn, Call(panel, &PanelHome::BtnAddSize));
    // Two buttons 460 wide at -245 and 245 leave 30 between them. The row reaches up to 365 + 150
    // = 515, again 30 below the start button at 545.
    pw::RectTransform::Of(bigger->gameObject())->AnchorAt({0.5f, 0}, {460, 150}, {-245, 365});
    pw::Button* shop = IconButton(root, "BtnShop", "shop", "star", A::kAccent, Call(panel, &PanelHome::BtnShop));
    pw::RectTransform::Of(shop->gameObject())->AnchorAt({0.5f, 0}, {460, 150}, {245, 365});
    // Returned so that BuildHomePanel can make it the focus target.
    return start;
}

// One cell: a frame, the snowy disc the skin stands on, the skin's picture (rendered from its
// model; a drawn portrait stands in until the picture is there), the lock and the worn mark.
ItemShop* BuildCell(PanelShop* shop, pw::Transform* grid, int id, pw::Vec2 pos) {
    constexpr float kCell = 220;
    pw::Button* button = pw::UiBuilder::CreateButton("ItemShop_" + std::to_string(id), grid, "", {},
                                                     pw::Sprite::Rounded(36));
    button->targetGraphic->color = kFrame;
    pw::RectTransform::Of(button->gameObject())->AnchorAt({0.5f, 1}, {kCell, kCell}, pos);
    auto* item = button->gameObject()->AddComponent<ItemShop>();
    item->skin = PlayerSkin(id);
    pw::Ref<PanelShop> owner = shop;
    // Choosing is refused while the shop is rolling, and also once the shop no longer exists.
    item->canChoose = [owner] { return owner && !owner->isRolling(); };
    // A cell knows only itself, so a change of skin goes through the shop, which refreshes its
    // cells.
    item->onSkinChanged = [owner] {
        if (owner) owner->RefreshShop();
    };
    // This is the button's own frame image, the one that carries the normal or the chosen sprite.
    item->imgLayout = button->GetComponent<pw::Image>();
    item->sprNormal = pw::Sprite::Rounded(36);
    // Chosen: the frame turns into a thick ring around the portrait.
    item->sprChoose = pw::Sprite::Rounded(36);
    item->sprChoose.outlineOnly = true;
    item->sprChoose.thickness = 16;
    item->sprNormal.name = "normal";
    item->sprChoose.name = "choose";
    button->onClick.Subscribe(Call(item, &ItemShop::BtnSelect));
    pw::Transform* t = button->transform();
    // Creates a piece of the drawn icon and records it in iconParts together with its original
    // colour. Pieces made with Picture directly, such as the lock and the worn mark, stay out of
    // that list.
    auto part = [&](pw::Transform* parent, const char* name, const pw::Sprite& s, Color c, pw::Vec2 size, pw::Vec2 at) {
        item->iconParts.emplace_back(Picture(parent, name, s, c, size, at), c);
    };
    part(t, "Disc", pw::Sprite::CircleShape(), Color::White(), {180, 180}, {0, 0});
    // Has to follow the Disc part directly: back() is the newest entry, and another part in
    // between would become the parent instead.
    pw::Transform* d = item->iconParts.back().first->transform();
    part(d, "Shade", pw::Sprite::CircleShape(), Color::FromBytes(200, 220, 240), {170, 170}, {0, 0});
    pw::Transform* portrait = pw::UiBuilder::CreatePanel("Portrait", d)->transform();
    // There is no range check here; id must lie between 0 and kSkinCount - 1, as the loop in
    // BuildShopGrid ensures.
    const Portrait& p = kPortraits[size_t(id)];
    part(portrait, "Body", pw::Sprite::Rounded(40), p.body, {92, 84}, {0, -40});
    part(portrait, "Head", pw::Sprite::CircleShape(), p.head, {86, 86}, {0, 26});
    // The head's centre is at 26. For id 4 the offset 48 puts the mark at 74, across the top of
    // the head, which ends at 26 + 43 = 69.
    part(portrait, "Mark", pw::Sprite::Rounded(10), p.mark, p.markSize, {p.markPos.x, 26 + p.markPos.y});
    part(portrait, "EyeL", pw::Sprite::CircleShape(), Color::FromBytes(30, 34, 44), {14, 16}, {-18, 34});
    part(portrait, "EyeR", pw::Sprite::CircleShape(), Color::FromBytes(30, 34, 44), {14, 16}, {18, 34});
    pw::RawImage* picture =
        pw::UiBuilder::CreateRawImage("imgIcon", t, SkinThumbnails::TextureOf(PlayerSkin(id)), portrait->gameObject());
    pw::RectTransform::Of(picture->gameObject())->AnchorAt({0.5f, 0.5f}, {196, 196}, {0, 4});
    item->imgIcon = picture;
    pw::Image* lock = Picture(t, "Lock", pw::Sprite::NamedIcon("lock"), A::kInk, {70, 70}, {0, 0});
    item->objLock = lock->gameObject();
    pw::Image* worn = Picture(t, "Worn", pw::Sprite::CircleShape(), A::kPrimary, {56, 56}, {-10, -10}, {1, 1});
    Picture(worn->transform(), "Tick", pw::Sprite::NamedIcon("star"), Color::White(), {36, 36}, {0, 0});
    item->objWorn = worn->gameObject();
    return item;
}

// Lays the cells out four to a row in id order, so listItem's index equals the skin id. Columns
// are centred by the 1.5: column 0 is at -366 and column 3 at 366, and cells of 220 keep a gap of
// 24. Id 5 gives row 1, column 1, placed at -122, -284.
void BuildShopGrid(PanelShop* shop, pw::Transform* band) {
    constexpr float kStep = 244;
    for (int id = 0; id < kSkinCount; ++id) {
        const int row = id / 4, col = id % 4;
        shop->listItem.emplace_back(BuildCell(shop, band, id, {(float(col) - 1.5f) * kStep, -40 - float(row) * kStep}));
    }
}

void BuildShopButtons(PanelShop* shop, pw::Transform* band) {
    // Written out instead of using Call, because UnlockRandom needs its argument.
    pw::Button* coin = IconButton(band, "btnUnlockCoin", "unlock_random", "coin", A::kPrimary,
                                  [s = pw::Ref<PanelShop>(shop)] {
                                      if (s) s->UnlockRandom(true);
                                  });
    pw::RectTransform::Of(coin->gameObject())->AnchorAt({0.5f, 0}, {470, 170}, {-245, 40});
    // IconButton paints icons white, so the coin is recoloured afterwards. The lookup depends on
    // the name "Icon" given there.
    if (pw::Transform* icon = coin->transform()->Find("Icon")) icon->gameObject()->GetComponent<pw::Image>()->color = A::kStarLit;
    // Replaces the insets set by IconButton, to make room for the price line at the button's lower
    // edge.
    if (auto* label = coin->gameObject()->GetComponentInChildren<pw::Text>(true))
        pw::RectTransform::Of(label->gameObject())->StretchToParent(124, 60, 20, 10);
    // Taken from the shop's own constant, so the number shown follows a change of kUnlockPrice.
    pw::Text* price = pw::UiBuilder::CreateText("txtPrice", coin->transform(), std::to_string(PanelShop::kUnlockPrice),
                                                44, Color::FromBytes(255, 236, 150));
    price->fontStyle = pw::FontStyle::Bold;
    // The offset 62 is half of the 124 reserved for the icon, which centres the price in the space
    // to the right of it.
    pw::RectTransform::Of(price->gameObject())->AnchorAt({0.5f, 0}, {300, 56}, {62, 14});
    shop->btnUnlockCoin = coin;
    pw::Button* ads = IconButton(band, "btnUnlockAds", "watch_ad", "ad", A::kWarn, Call(shop, &PanelShop::BtnUnlockAds));
    pw::RectTransform::Of(ads->gameObject())->AnchorAt({0.5f, 0}, {470, 170}, {245, 40});
    shop->btnUnlockAds = ads;
}

}  // namespace

PanelHome* BuildHomePanel(CanvasManager& canvas) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel("Panel_Home", canvas.transform());
    pw::GameObject* go = root->gameObject();
    // Switched off before the component is added, so nothing appears while the panel's fields are
    // still empty.
    go->SetActive(false);
    auto* panel = go->AddComponent<PanelHome>();
    BuildHomeTop(panel, go->transform());
    pw::Button* start = BuildHomeBottom(panel, go->transform());
    auto* focus = go->AddComponent<FocusOnShow>();
    focus->target = start;
    focus->keepFocus = true;
    canvas.RegisterPanel(PanelKind::Home, go);
    return panel;
}

PanelShop* BuildShopPanel(CanvasManager& canvas) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel("PanelShop", canvas.transform());
    pw::GameObject* go = root->gameObject();
    go->SetActive(false);
    auto* shop = go->AddComponent<PanelShop>();
    // The back action calls OnBack, while the close button further down calls OnClose; a change to
    // how the shop closes has to consider both.
    go->AddComponent<pw::BackAction>(Call(shop, &PanelShop::OnBack));
    // The top band: title, balance and close; the skin preview shows through below it.
    pw::Image* top = Picture(go->transform(), "TopBand", pw::Sprite::Plain(), kShopBand, {0, 300}, {0, 0}, {0.5f, 1});
    pw::RectTransform* topRect = pw::RectTransform::Of(top->gameObject());
    // Picture pins the band to a point with width 0. Spreading the anchors from 0 to 1 makes that
    // width relative to the parent, so the band spans the whole screen at a height of 300.
    topRect->anchorMin = {0, 1};
    topRect->anchorMax = {1, 1};
    // Turned back on after Picture switched it off, so presses on the band do not reach what lies
    // behind it. The lower band does the same.
    top->raycastTarget = true;
    pw::Text* title = A::Label("txtTitle", top->transform(), "skins", 84, Color::White(), true);
    pw::RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 1}, {620, 120}, {0, -40});
    shop->txtGold = CoinPill(top->transform(), {0.5f, 1}, {0, -170});
    pw::Button* close =
        pw::UiBuilder::CreateButton("btnClose", top->transform(), "", Call(shop, &PanelShop::OnClose), pw::Sprite::CircleShape());
    close->targetGraphic->color = Color::FromBytes(230, 70, 70);
    pw::RectTransform::Of(close->gameObject())->AnchorAt({1, 1}, {110, 110}, {-40, -40});
    Picture(close->transform(), "X", pw::Sprite::NamedIcon("close"), Color::White(), {60, 60}, {0, 0});
    shop->btnClose = close;
    // The bottom band: the grid and the unlock buttons, below the preview's window.
    pw::Image* band = Picture(go->transform(), "Band", pw::Sprite::Rounded(56), kShopBand, {1040, 780}, {0, 10}, {0.5f, 0});
    band->raycastTarget = true;
    // With eight skins the second row ends 40 + 244 + 220 = 504 below the band's top, and the
    // unlock buttons begin at 780 - 210 = 570. A third row would run into them.
    BuildShopGrid(shop, band->transform());
    BuildShopButtons(shop, band->transform());
    // Opens with the first skin focused, and takes it back when the focused control goes.
    auto* focus = go->AddComponent<FocusOnShow>();
    // Needs the grid to be built already, since front() on an empty list is undefined.
    focus->target = shop->listItem.front()->GetComponent<pw::Button>();
    focus->keepFocus = true;
    canvas.RegisterPanel(PanelKind::Shop, canvas.panelShop, shop);
    return shop;
}

}  // namespace content
