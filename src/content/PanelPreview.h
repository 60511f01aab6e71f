#pragma once
// A developer's aid: opens one panel as soon as the canvas is up, so it can be looked at (and
// screenshotted) without playing to it.
#include <string>

#include "engine/core/GameObject.h"

class PanelPreview : public pw::Component {
public:
    // "loading" (the start as it is), "home", "shop" (after the loading), "setting", "rate", "network" or "adsblock".
    std::string panel;

    static bool IsKnown(const std::string& name);
    void Start() override;

private:
    pw::Sequence OpenSequence();
    void Open();
};
