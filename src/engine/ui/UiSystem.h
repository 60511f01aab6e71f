#pragma once
// The UI model's frame work. At the start of each frame it routes the pointer to the topmost
// element that catches it (canvases by sortingOrder, then depth-first with later siblings on
// top), marks Input when the UI took the press, and feeds the joystick. It keeps keyboard and
// gamepad focus, forwards typed text to the field being edited, and lists what to draw.
#include <string_view>
#include <vector>

#include "engine/Vec2.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawItem.h"

namespace pw {

class Input;
class Canvas;
class Graphic;
class Selectable;
class InputField;
class GameObject;
class Component;

enum class NavDirection { Up, Down, Left, Right, Next, Previous };

class UiSystem : public CurrentInstance<UiSystem> {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Called by the runtime after the front-end has fed this frame's input.
    void RoutePointer(Input& input);

    // Every visible graphic of every canvas, back to front. The vector is cleared and refilled;
    // keep it between frames so nothing is allocated once it has grown.
    void CollectDrawList(std::vector<UiDrawItem>& out);

    // The topmost graphic that catches the pointer at a screen point (pixels), or null.
    Graphic* Raycast(Vec2 screenPoint);
    // Pixels per canvas unit of the lowest canvas (the game's), or from 1080 × 1920 without one.
    float primaryScaleFactor() const;

    // --- Keyboard and gamepad (called by the front-end) ---
    // Moves focus; with nothing focused, focuses the first reachable control of the topmost
    // canvas that has one. While a field is edited, Left/Right move its caret instead.
    bool Navigate(NavDirection direction);
    // Clicks the focused button, starts/ends editing of the focused field. A focused control
    // covered by a panel on top is not clicked: the focus moves to that panel's first control.
    bool Submit();
    // Ends editing of a field; otherwise runs the topmost visible BackAction.
    bool Cancel();
    // Typed text and editing keys go to the field being edited (no effect otherwise).
    void InsertText(std::string_view utf8);
    void Backspace();
    void MoveCaret(int codePoints);
    void SelectAllText();

    Selectable* focused() const;
    void SetFocus(Selectable* selectable);
    // The field receiving typed text, or null (the front-end turns text input on while set).
    InputField* editingField() const;
    bool isEditingText() const { return editingField() != nullptr; }

    // Internal: canvases join and leave in OnEnable/OnDisable.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Internal: a field that starts editing ends the others.
    void OnFieldActivated(InputField* field);

    // One laid-out graphic, as the walk sees it.
    struct Element {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        Rect screenRect;
        float alpha = 1;
        bool blocksRaycasts = true;
        bool interactable = true;
    };

private:
    template <class Fn>
    void Walk(Fn&& visit);
    void SortCanvases();
    void BuildElements();
    Component* HandlerAt(Vec2 screenPoint, GameObject** hit);
    void HandleDown(Input& input);
    void HandleUp(Input& input);
    void HandleDrag(Input& input);
    bool IsReachable(Selectable* s);
    void CollectReachable();
    Selectable* FirstReachable();
    Selectable* BestInDirection(Selectable* from, Vec2 dir);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<Element> elements_;
    std::vector<Selectable*> reachable_;
    Ref<Component> pressHandler_;
    Ref<Selectable> focused_;
    Ref<InputField> editing_;
    Vec2 lastDragPosition_;
    bool pressActive_ = false;
};

}  // namespace pw
