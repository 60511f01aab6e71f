#include "bridges/Bridge_Elevator.h"

void Bridge_Elevator::OnEnable() {
    if (Door1) Door1->gameObject()->SetActive(false);
}

void Bridge_Elevator::Start() {
    if (idCharacter > 0 && objFloor) objFloor->SetLayer("Default");
}
