/*
 * Routes pointer and key input to UI components and lists what the renderer draws. SortCanvases
 * and Walk give the back-to-front order, and BuildElements stores it in elements_, which hit tests
 * read from the end so that the topmost graphic wins. HandlerAt, IsReachable and CollectReachable
 * use that stored list, so it has to be rebuilt before they run; CollectDrawList does its own
 * walk. A press is tied to pressHandler_ from HandleDown to HandleUp, while focused_ and editing_
 * remember the focused control and the field being edited.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace pw {

namespace {

// CanvasGroup settings combined from the canvas root down to one object. The defaults are what an
// object without groups gets.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Alphas multiply and the switches combine with "and": a 0.5 group inside a 0.5 group gives 0.25.
// With ignoreParentGroups the state restarts from the defaults, so just the group's own values
// count. The state is passed by value, so one sibling's group does not affect the next.
GroupState ApplyGroup(GameObject* go, GroupState g) {
    auto* group = go->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) return g;
    if (group->ignoreParentGroups) g = {};
    g.alpha *= group->alpha;
    g.interactable = g.interactable && group->interactable;
    g.blocksRaycasts = g.blocksRaycasts && group->blocksRaycasts;
    return g;
}

// Depth-first, parents before children, siblings in order: the draw order within a canvas.
template <class Fn>
void WalkNode(GameObject* go, const RectTransform::Frame& parent, bool isRoot, GroupState g, Fn& visit) {
    // Returning here skips the whole subtree, so children of an inactive object are neither drawn
    // nor hit.
    if (!go->activeSelf() || !go->IsAlive()) return;
    RectTransform::Frame frame = parent;
    // The root already has the canvas rect as its frame. An object without a RectTransform hands
    // its parent's frame on to its children.
    if (!isRoot)
        if (auto* rt = go->GetComponent<RectTransform>()) frame = rt->LayoutIn(parent);
    g = ApplyGroup(go, g);
    visit(go, frame, g);
    for (Transform* child : go->transform()->children()) WalkNode(child->gameObject(), frame, false, g, visit);
}

Rect ToScreen(const Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// A preserveAspect image keeps its sprite's shape, centred in the rect.
Rect FitAspect(const Rect& r, Vec2 native) {
    // An empty side would divide by zero below or give an empty picture, so the rect is returned
    // unchanged.
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The smaller ratio makes both sides fit: a 100 x 100 sprite in a 200 x 100 rect gets k = 1
    // and is drawn 100 x 100, with 50 free on the left and right.
    float k = std::min(r.width / native.x, r.height / native.y);
    Vec2 size = native * k;
    Vec2 c = r.center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

// Returns the first live, enabled component that takes pointer events. A disabled handler is
// passed over, so the event can bubble on to a parent.
Component* PointerHandlerOn(GameObject* go) {
    for (auto& c : go->components())
        if (c->IsAlive() && c->enabled() && dynamic_cast<IPointerHandler*>(c.get())) return c.get();
    return nullptr;
}

// A graphic drawn after the focused control that would take a press at its centre (one of
// the control's own parts does not).
bool CoversFocus(Graphic& graphic, bool blocksRaycasts, const Rect& screen, Vec2 focusAt, const Selectable* focus) {
    if (!graphic.raycastTarget || !blocksRaycasts || !screen.Contains(focusAt)) return false;
    // Looks for the nearest Selectable from the graphic upwards, so a button's own label finds the
    // button and does not count as cover.
    return graphic.gameObject()->GetComponentInParent<Selectable>() != focus;
}

Vec2 DirectionVector(NavDirection d) {
    switch (d) {
        case NavDirection::Up: return {0, 1};
        case NavDirection::Down: return {0, -1};
        case NavDirection::Left: return {-1, 0};
        case NavDirection::Right: return {1, 0};
        default: return {0, 0};
    }
}

}  // namespace

UiSystem::UiSystem() {
    // The lists are refilled again and again; clear() keeps a vector's capacity, so refilling
    // within these sizes does not allocate.
    canvases_.reserve(8);
    sorted_.reserve(8);
    elements_.reserve(256);
    reachable_.reserve(32);
}

UiSystem::~UiSystem() = default;

void UiSystem::Register(Canvas* canvas) {
    // A canvas listed twice would be walked, and so drawn, twice.
    for (auto& c : canvases_)
        if (c == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c == canvas; });
}

void UiSystem::SortCanvases() {
    // Dead references go first, which is why the loop below can use ref.Get() without a null
    // check.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    sorted_.clear();
    for (auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c->isActiveAndEnabled()) continue;
        // A canvas inside another draws as part of it.
        Transform* parent = c->transform()->parent();
        // The search starts at the parent, because from the canvas itself it would find that same
        // canvas.
        if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
        sorted_.push_back(c);
    }
    // Insertion sort: stable, and no allocation (the list is short).
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
}

template <class Fn>
void UiSystem::Walk(Fn&& visit) {
    // Relies on sorted_ being current, so callers run SortCanvases first.
    for (Canvas* canvas : sorted_) {
        float scale = canvas->scaleFactor();
        auto node = [&](GameObject* go, const RectTransform::Frame& frame, const GroupState& g) {
            visit(canvas, scale, go, frame, g);
        };
        WalkNode(canvas->gameObject(), RectTransform::RootFrame(canvas->canvasRect()), true, GroupState{}, node);
    }
}

void UiSystem::BuildElements() {
    elements_.clear();
    Walk([this](Canvas* canvas, float scale, GameObject* go, const RectTransform::Frame& frame, const GroupState& g) {
        for (auto& c : go->components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (!graphic || !graphic->IsAlive() || !graphic->enabled()) continue;
            // Graphics that ignore the pointer are stored too: HandlerAt filters them out, but
            // CollectReachable uses them to find their controls.
            elements_.push_back({graphic, canvas, ToScreen(frame.CanvasRect(), scale), g.alpha, g.blocksRaycasts,
                                 g.interactable});
        }
    });
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) {
    // Rebuilds the list itself, so unlike HandlerAt it does not depend on an earlier
    // BuildElements.
    SortCanvases();
    BuildElements();
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (it->graphic->raycastTarget && it->blocksRaycasts && it->screenRect.Contains(screenPoint))
            return it->graphic;
    return nullptr;
}

Component* UiSystem::HandlerAt(Vec2 screenPoint, GameObject** hit) {
    *hit = nullptr;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts || !it->screenRect.Contains(screenPoint)) continue;
        // A graphic destroyed after the list was built still ends the search, so the press does
        // not fall through to what lies behind it.
        if (!it->graphic->IsAlive()) return nullptr;
        *hit = it->graphic->gameObject();
        // The event bubbles up from the hit graphic to the first object that handles it.
        for (Transform* t = it->graphic->transform(); t; t = t->parent())
            if (Component* handler = PointerHandlerOn(t->gameObject())) return handler;
        // A graphic with no handler above it still blocks what is behind it; *hit stays set, so
        // the caller can tell this from a miss.
        return nullptr;
    }
    return nullptr;
}

// Uses the enabled canvas with the lowest sortingOrder; on a tie the one registered first stays.
// With no such canvas the scale comes from a 1080 x 1920 reference and the screen size.
float UiSystem::primaryScaleFactor() const {
    Canvas* lowest = nullptr;
    for (auto& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && (!lowest || c->sortingOrder < lowest->sortingOrder))
            lowest = c;
    if (lowest) return lowest->scaleFactor();
    return CanvasScaler::ScaleFactor({1080, 1920}, 0, float(Screen::width()), float(Screen::height()));
}

// --- Pointer ---

void UiSystem::RoutePointer(Input& input) {
    // The element list only serves hit tests, so a frame with no press, drag or release skips it.
    if (input.GetPointerDown() || input.GetPointerUp() || pressActive_) {
        SortCanvases();
        BuildElements();
    }
    // A release that ends last frame's press comes before a new press in the same frame.
    if (pressActive_ && input.GetPointerUp()) HandleUp(input);
    if (input.GetPointerDown()) HandleDown(input);
    // Covers a tap that begins and ends within one frame. If the pointer is down again, the
    // release belonged to the earlier press and the new one goes on.
    if (pressActive_ && input.GetPointerUp() && !input.GetPointer()) HandleUp(input);
    if (pressActive_ && input.GetPointer()) HandleDrag(input);
    // Comes after the press handling, so IsPointerOverUI already reflects a press made in this
    // frame.
    input.joystick().Update(input, input.IsPointerOverUI(), primaryScaleFactor());
    input.FinishInputPhase();
}

void UiSystem::HandleDown(Input& input) {
    GameObject* hit = nullptr;
    Component* handler = HandlerAt(input.pressPosition(), &hit);
    // Based on the hit and not the handler: a plain blocking graphic also counts as UI.
    input.SetPointerOverUI(hit != nullptr);
    // A press anywhere but on the field being edited submits it, before the pressed control hears
    // of the press.
    if (InputField* field = editingField(); field && field != handler) field->Submit();
    if (focused_ && static_cast<Component*>(focused_.Get()) != handler) SetFocus(nullptr);
    if (!handler) return;
    pressHandler_ = handler;
    pressActive_ = true;
    lastDragPosition_ = input.pressPosition();
    if (auto* s = dynamic_cast<Selectable*>(handler)) s->pressed_ = true;
    PointerEventData data{input.pressPosition(), input.pressPosition(), {0, 0}, 0, hit};
    dynamic_cast<IPointerHandler*>(handler)->OnPointerDown(data);
    BuildElements();  // the handler may have changed the layout
}

void UiSystem::HandleDrag(Input& input) {
    Component* handler = pressHandler_.Get();
    // The handler was destroyed during the press, so the press ends without an up or a click.
    if (!handler) {
        pressActive_ = false;
        return;
    }
    GameObject* hit = nullptr;
    bool over = HandlerAt(input.pointerPosition(), &hit) == handler;
    // Sliding off the control drops its pressed look and sliding back restores it, while drags
    // keep going to the same handler. It is updated before the no-movement return because the
    // layout can shift under a still pointer.
    if (auto* s = dynamic_cast<Selectable*>(handler)) s->pressed_ = over;
    Vec2 delta = input.pointerPosition() - lastDragPosition_;
    if (delta.SqrMagnitude() == 0) return;
    lastDragPosition_ = input.pointerPosition();
    PointerEventData data{input.pointerPosition(), input.pressPosition(), delta, 0, hit};
    dynamic_cast<IPointerHandler*>(handler)->OnDrag(data);
}

void UiSystem::HandleUp(Input& input) {
    pressActive_ = false;
    Component* handler = pressHandler_.Get();
    pressHandler_.Reset();
    if (!handler) return;
    GameObject* hit = nullptr;
    // A click needs the release to land on the handler that took the press. This is decided before
    // OnPointerUp, so changes made there do not affect it.
    bool over = HandlerAt(input.pointerPosition(), &hit) == handler;
    if (auto* s = dynamic_cast<Selectable*>(handler)) s->pressed_ = false;
    PointerEventData data{input.pointerPosition(), input.pressPosition(), input.pointerPosition() - lastDragPosition_,
                          0, hit};
    // OnPointerUp may destroy the handler; the Ref then tests false and the click is skipped.
    Ref<Component> alive = handler;
    dynamic_cast<IPointerHandler*>(handler)->OnPointerUp(data);
    if (over && alive) dynamic_cast<IPointerHandler*>(handler)->OnPointerClick(data);
    BuildElements();
}

// --- Drawing ---

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) {
    out.clear();
    SortCanvases();
    InputField* editing = editingField();
    Selectable* focus = focused_.Get();
    long focusItem = -1;  // the focused control's item, while nothing drawn later covers it
    Vec2 focusAt;
    Walk([&](Canvas* canvas, float scale, GameObject* go, const RectTransform::Frame& frame, const GroupState& g) {
        Rect screen = ToScreen(frame.CanvasRect(), scale);
        for (auto& c : go->components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (!graphic || !graphic->IsAlive() || !graphic->enabled()) continue;
            // Tested before the alpha check below, so a fully transparent graphic that takes the
            // pointer still covers the focused control.
            if (focusItem >= 0 && CoversFocus(*graphic, g.blocksRaycasts, screen, focusAt, focus)) {
                out[size_t(focusItem)].focused = false;  // out of reach under a popup or overlay
                focusItem = -1;
            }
            UiDrawItem item;
            item.graphic = graphic;
            item.canvas = canvas;
            item.scale = scale;
            item.elementRect = item.screenRect = screen;
            item.color = graphic->color;
            // The tint and the outline apply when the selectable sits on the same object as its
            // target graphic.
            if (auto* s = go->GetComponent<Selectable>(); s && s->targetGraphic == graphic) {
                item.color = item.color * s->CurrentTint();
                item.focused = s->focused();
            }
            item.color.a *= g.alpha;
            item.groupAlpha = g.alpha;
            // A graphic with alpha 0 is kept if it is focused in a visible group, but a group
            // alpha of 0 drops it either way.
            if (item.color.a <= 0 && !(item.focused && g.alpha > 0)) continue;
            if (graphic->kind() == GraphicKind::Image) {
                item.image = static_cast<Image*>(graphic);
                // The scale cancels out in FitAspect, where just the ratio of the sides matters.
                if (item.image->preserveAspect) item.screenRect = FitAspect(screen, item.image->sprite.nativeSize * scale);
            } else if (graphic->kind() == GraphicKind::RawImage) {
                item.rawImage = static_cast<RawImage*>(graphic);
                if (!item.rawImage->showing()) continue;  // its fallback stands in
            } else {
                item.text = static_cast<Text*>(graphic);
                if (editing && editing->textComponent == item.text) item.editingField = editing;
            }
            out.push_back(item);
            if (item.focused) {
                // An index and not a pointer, because a later push_back may move the items.
                focusItem = long(out.size()) - 1;
                focusAt = screen.center();
            }
        }
    });
}

// --- Focus ---

Selectable* UiSystem::focused() const { return focused_.Get(); }

InputField* UiSystem::editingField() const {
    InputField* f = editing_.Get();
    // A field can stop editing by itself, for example in OnDisable, while editing_ still refers to
    // it, so its own flag decides.
    return f && f->isFocused() ? f : nullptr;
}

void UiSystem::SetFocus(Selectable* selectable) {
    if (Selectable* old = focused_.Get(); old && old != selectable) old->focused_ = false;
    // Moving the focus away from a field being edited submits it; a null selectable does so too.
    if (InputField* field = editingField(); field && field != selectable) field->Submit();
    focused_ = selectable;
    if (selectable) selectable->focused_ = true;
}

void UiSystem::OnFieldActivated(InputField* field) {
    if (InputField* old = editingField(); old && old != field) old->Submit();
    // Set before SetFocus, which then recognises the field as the one being edited and does not
    // submit it.
    editing_ = field;
    SetFocus(field);
}

bool UiSystem::IsReachable(Selectable* s) {
    if (!s || !s->IsInteractable()) return false;
    auto* rt = s->GetComponent<RectTransform>();
    if (!rt) return false;
    // Covered controls (under a popup's backdrop) are out of reach, as they are for the finger.
    GameObject* hit = nullptr;
    // Goes by the centre point: the control is reachable if a press there would bubble up to it.
    // Reads elements_, so the list must be current.
    return HandlerAt(rt->screenRect().center(), &hit) == s;
}

void UiSystem::CollectReachable() {
    reachable_.clear();
    for (auto& e : elements_) {
        auto* s = e.graphic->gameObject()->GetComponentInParent<Selectable>();
        // A button with an image and a label turns up once per graphic, but is listed once. The
        // order is that of first appearance in the draw order, which Next and Previous follow.
        if (!s || std::find(reachable_.begin(), reachable_.end(), s) != reachable_.end()) continue;
        if (s->navigable && IsReachable(s)) reachable_.push_back(s);
    }
}

Selectable* UiSystem::FirstReachable() {
    if (reachable_.empty()) return nullptr;
    // The last entry lies on the topmost canvas with a reachable control. With A and B on a lower
    // canvas and C and D on a popup's canvas, the result is C. IsReachable has already made sure
    // each entry has a RectTransform.
    Canvas* top = reachable_.back()->GetComponent<RectTransform>()->canvas();
    for (Selectable* s : reachable_)
        if (s->GetComponent<RectTransform>()->canvas() == top) return s;
    return reachable_.front();
}

Selectable* UiSystem::BestInDirection(Selectable* from, Vec2 dir) {
    Vec2 origin = from->GetComponent<RectTransform>()->screenRect().center();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : reachable_) {
        if (s == from) continue;
        Vec2 d = s->GetComponent<RectTransform>()->screenRect().center() - origin;
        float along = Vec2::Dot(dir, d);
        // Skips controls behind or exactly sideways. It also skips one at the same centre, which
        // would divide by zero below.
        if (along <= 0) continue;
        // Near and in line beats far or off to the side.
        float score = along / d.SqrMagnitude();
        // Going right, an offset of (100, 0) scores 0.01, (100, 100) scores 0.005 and (300, 0)
        // about 0.0033, so the near one straight ahead wins. On a tie the earlier control stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

bool UiSystem::Navigate(NavDirection direction) {
    if (InputField* field = editingField()) {
        if (direction == NavDirection::Left || direction == NavDirection::Right) {
            field->MoveCaret(direction == NavDirection::Left ? -1 : 1);
            return true;
        }
        // The other directions end the editing and then move the focus in the same key press.
        field->Submit();
    }
    SortCanvases();
    BuildElements();
    CollectReachable();
    if (reachable_.empty()) return false;
    Selectable* current = focused_.Get();
    auto at = std::find(reachable_.begin(), reachable_.end(), current);
    // Without a reachable focus the key just lands on the first control; it takes another press to
    // move on from there.
    if (!current || at == reachable_.end()) {
        SetFocus(FirstReachable());
        return true;
    }
    Selectable* next = nullptr;
    auto n = long(reachable_.size());
    long i = at - reachable_.begin();
    // Both ways wrap around: of 3 controls, Next from index 2 gives 0, and Previous from 0 gives
    // (0 + 3 - 1) % 3 = 2. Adding n keeps the remainder from going negative.
    if (direction == NavDirection::Next) next = reachable_[size_t((i + 1) % n)];
    else if (direction == NavDirection::Previous) next = reachable_[size_t((i + n - 1) % n)];
    else next = BestInDirection(current, DirectionVector(direction));
    // Nothing lies in that direction, so the focus stays where it is.
    if (!next) return false;
    SetFocus(next);
    return true;
}

bool UiSystem::Submit() {
    if (InputField* field = editingField()) {
        field->Submit();
        return true;
    }
    Selectable* s = focused_.Get();
    if (!s || !s->IsInteractable()) return false;
    SortCanvases();
    BuildElements();
    if (!IsReachable(s)) {
        // Covered by a panel that opened on top: the press does not reach through it, it
        // only moves the focus up there.
        CollectReachable();
        SetFocus(FirstReachable());
        return true;
    }
    s->OnSubmit();
    return true;
}

bool UiSystem::Cancel() {
    // While a field is being edited, Cancel just ends the editing, with the text kept; a further
    // one reaches the back action.
    if (InputField* field = editingField()) {
        field->Submit();
        return true;
    }
    SortCanvases();
    Ref<BackAction> top;
    Walk([&](Canvas*, float, GameObject* go, const RectTransform::Frame&, const GroupState& g) {
        if (g.alpha <= 0) return;
        // Later visits overwrite earlier ones, so the action drawn topmost wins. Objects in fully
        // transparent groups were passed over above.
        if (auto* back = go->GetComponent<BackAction>(); back && back->enabled() && back->action) top = back;
    });
    if (!top) return false;
    auto action = top->action;  // the action may close (destroy) its own panel
    action();
    return true;
}

void UiSystem::InsertText(std::string_view utf8) {
    // Typed text is dropped when no field is being edited; the three methods below follow the same
    // rule.
    if (InputField* f = editingField()) f->InsertText(utf8);
}

void UiSystem::Backspace() {
    if (InputField* f = editingField()) f->Backspace();
}

void UiSystem::SelectAllText() {
    if (InputField* f = editingField()) f->SelectAll();
}

void UiSystem::MoveCaret(int codePoints) {
    if (InputField* f = editingField()) f->MoveCaret(codePoints);
}

}  // namespace pw
