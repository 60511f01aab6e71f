/*
 * Shows the home panel and hides the others, skipping unset references.
 */
#include "screens/UINavigation.h"

void UINavigation::Init() {
    if (HomePanel) HomePanel->SetActive(true);
    if (SettingPanel) SettingPanel->SetActive(false);
    if (SkinPanel) SkinPanel->SetActive(false);
}
