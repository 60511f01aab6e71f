#pragma once
// On an animal's model, two levels below its root: passes the model's clip events (idle end,
// died end, hit end) to the animal.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animal;

class AnimalEvent : public pw::Component {
public:
    pw::Ref<Animal> mng;

    void OnEnable() override;
    void Evt_IdleEnd();
    void Evt_DiedEnd();
    void HitEnd();

private:
    bool _registered = false;
};
