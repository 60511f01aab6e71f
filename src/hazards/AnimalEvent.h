#pragma once
// On an animal's model, two levels below its root: passes the model's clip events (idle end,
// died end, hit end) to the animal.
#include "engine/core/Ref.h"
#include "match/state/AnimalBody.h"

class Animal;

class AnimalEvent : public AnimalBody {
public:
    pw::Ref<Animal> mng;

    AnimalHazard* Owner() const override;

    void OnEnable() override;
    void Evt_IdleEnd();
    void Evt_DiedEnd();
    void HitEnd();

private:
    bool registered_ = false;
};
