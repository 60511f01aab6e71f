#pragma once
// The "how to play" card: three steps of the game in the player's language and a button that
// closes it. Built as a popup template; the popup layer opens and closes it.
#include "screens/SingletonPopup.h"

namespace pw {
class GameObject;
class Runtime;
}  // namespace pw

class HowToPlayPopup : public PopupSystem::SingletonPopup<HowToPlayPopup> {
public:
    static constexpr const char* kTemplateName = "HowToPlayPopup";
    static constexpr float kShowSeconds = 0.35f, kHideSeconds = 0.25f;

    // The popup's whole object tree (inactive copies are made under the popup container).
    static pw::GameObject* Build(pw::Runtime& runtime);
};
