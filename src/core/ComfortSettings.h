#pragma once
// The player's comfort options from the settings panel, kept in the preference store: the
// colour-blind-safe look (lane symbols and a palette that stays apart for the common
// colour-vision deficiencies) and calm motion (cuts instead of camera flights, no flashes).
// Both are off until the player turns them on.
struct ComfortSettings {
    static bool ColorBlind();
    static bool CalmMotion();
    static void SetColorBlind(bool on);
    static void SetCalmMotion(bool on);
};
