#pragma once
// A second rating prompt: star buttons pass their value, the rate button (enabled once a star
// is picked) sends a rating above 2 to the store page and closes a moment later, and every
// rating is logged.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

class PanelRate : public pw::Component {
public:
    static constexpr float kCloseDelay = 0.5f;
    static constexpr int kStoreAbove = 2;

    int star = 0;
    // The five stars in order; the first child of each is switched by the rating.
    std::vector<pw::Ref<pw::Transform>> listStar;
    pw::Ref<pw::Button> btnRate;

    void OnShow();
    void RefreshUI();
    void BtnStar(int star);
    void BtnRate();
    void Close();
};
