#pragma once
// The UI model's frame work: routes the pointer to the topmost interactable element.
namespace pw {

class Input;

class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    void RoutePointer(Input& input);
};

}  // namespace pw
