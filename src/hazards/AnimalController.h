#pragma once
// The single holder of a second reference to the animal catalogue; nothing reads it yet.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "match/state/AnimalRegister.h"

class AnimalController : public pw::Component {
public:
    static inline pw::Ref<AnimalController> instance;
    const AnimalRegister* animalRegister = nullptr;

    void Awake() override { instance = this; }
};
