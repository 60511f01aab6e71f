/*
 * Shows the star prompt, keeps the picked value in star and acts on it when the rate button is
 * pressed.
 */
#include "screens/PanelRate.h"

#include <string>

#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsManager.h"
#include "core/Timer.h"
#include "engine/core/GameObject.h"
#include "screens/StorePage.h"

void PanelRate::OnShow() {
    RefreshUI();
    gameObject()->SetActive(true);
    // Off until BtnStar turns it on, so a rating needs a fresh pick at each showing.
    if (pw::Button* rate = btnRate.Get()) rate->interactable = false;
}

void PanelRate::RefreshUI() {
    for (size_t i = 0; i < listStar.size() && i < 5; ++i) {
        // A star's first child is on when its position is above the rating: with star = 2,
        // positions 0 to 2 have it off, 3 and 4 on.
        pw::Transform* t = listStar[i].Get();
        if (t && t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(star < int(i));
    }
}

void PanelRate::BtnStar(int value) {
    if (pw::Button* rate = btnRate.Get()) rate->interactable = true;
    star = value;
    RefreshUI();
}

void PanelRate::BtnRate() {
    // One rating per prompt: a second press while it closes would open the page twice.
    if (pw::Button* rate = btnRate.Get()) rate->interactable = false;
    // A value of 3 or more opens the store page; 2 or less just closes the prompt.
    if (star > kStoreAbove) {
        StorePage::Open();
        Timer::Schedule(this, kCloseDelay, [this] { Close(); });
    } else {
        Close();
    }
    if (AnalyticsManager* firebase = AnalyticsManager::instance.Get())
        firebase->LogEvent(AnalyticsEvents::RATE, std::to_string(star), 0);
}

void PanelRate::Close() { gameObject()->SetActive(false); }
