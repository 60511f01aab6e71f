#pragma once
// A strip at the top of the screen that tells the player, once for each kind of trouble, that
// their progress is not being saved: a full disk, a save that cannot be written, or another
// copy of the game holding the save. It lets the pointer through and goes after a few seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/store/SaveTrouble.h"
#include "localisation/AutoChangeText.h"

class SaveNotice : public pw::Component {
public:
    static constexpr float kShowSeconds = 7.0f;   // real seconds on screen
    static constexpr float kCheckSeconds = 0.5f;  // how often the store is asked

    pw::Ref<pw::GameObject> strip;
    pw::Ref<AutoChangeText> message;

    // The text table's key for a trouble's message; null for none.
    static const char* KeyFor(pw::SaveTrouble trouble);
    // Its own canvas at `sortingOrder`, the strip hidden.
    static SaveNotice* Create(int sortingOrder);

    void Update() override;

private:
    void Show(pw::SaveTrouble trouble);

    float sinceCheck_ = kCheckSeconds;
    float shownFor_ = 0;
    unsigned told_ = 0;  // one bit per trouble already shown
};
