#pragma once
// The rating prompt the game shows: it slides in, the player picks one to five stars, and
// submit (enabled once a star is picked) sends a five-star player to the store page. Cancel
// and submit both close it.
#include <vector>

#include "engine/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

class Rate : public pw::Component {
public:
    static constexpr float kSlideSeconds = 0.65f;
    static constexpr int kStoreStars = 5;

    // The stars in order; the first child of each is its lit marker.
    std::vector<pw::Ref<pw::Transform>> listStar;
    pw::Ref<pw::Button> btnSubmit;
    int numStar = 0;
    // Takes the keyboard and gamepad focus when the prompt opens.
    pw::Ref<pw::Selectable> firstSelected;

    void Awake() override;
    void OnEnable() override;
    void HideAllStar();
    void SetStar(int numStar);
    void BtnSubmit();
    void BtnCancel();

private:
    pw::Vec2 slideFrom_{0, 0};
};
