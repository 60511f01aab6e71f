#include "screens/FocusOnShow.h"

#include "platform/ui/UiSystem.h"

void FocusOnShow::OnEnable() {
    if (pw::UiSystem* ui = pw::UiSystem::Current(); ui && target) ui->SetFocus(target.Get());
}
