/*
 * Runs the rating prompt: OnShow opens it with the rate button locked, BtnStar picks a star and
 * unlocks it, and BtnRate logs the choice and closes the prompt, opening the store page first for
 * a high rating.
 */
#include "screens/Panel_Rate.h"

#include <string>

#include "analytics/FirebaseEventID.h"
#include "analytics/FirebaseManager.h"
#include "core/Timer.h"
#include "platform/core/GameObject.h"
#include "screens/StorePage.h"

void Panel_Rate::OnShow() {
    RefreshUI();
    gameObject()->SetActive(true);
    if (pw::Button* rate = btnRate.Get()) rate->interactable = false;
}

void Panel_Rate::RefreshUI() {
    for (size_t i = 0; i < listStar.size() && i < 5; ++i) {
        pw::Transform* t = listStar[i].Get();
        // star is an index from 0: with star 2 the first child is off for stars 0 to 2 and on for
        // 3 and 4.
        if (t && t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(star < int(i));
    }
}

void Panel_Rate::BtnStar(int value) {
    if (pw::Button* rate = btnRate.Get()) rate->interactable = true;
    star = value;
    RefreshUI();
}

void Panel_Rate::BtnRate() {
    // One rating per prompt: a second press while it closes would open the page twice.
    if (pw::Button* rate = btnRate.Get()) rate->interactable = false;
    if (star > kStoreAbove) {
        StorePage::Open();
        Timer::Schedule(this, kCloseDelay, [this] { Close(); });
    } else {
        Close();
    }
    if (FirebaseManager* firebase = FirebaseManager::ins.Get())
        firebase->LogEvent(FirebaseEventID::RATE, std::to_string(star), 0);
}

void Panel_Rate::Close() { gameObject()->SetActive(false); }
