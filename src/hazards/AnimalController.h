#pragma once
// The single holder of a second reference to the animal catalogue; nothing reads it yet.
#include "match/state/AnimalScripable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AnimalController : public pw::Component {
public:
    static inline pw::Ref<AnimalController> ins;
    const AnimalScripable* animalRegister = nullptr;

    void Awake() override { ins = this; }
};
