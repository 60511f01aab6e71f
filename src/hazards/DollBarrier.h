#pragma once
// A barrier of a doll stage: a racer or a ball bumping into it shows its message for 3 s (once
// per 4 s); Destroy makes its soldier vanish in smoke and sinks the barrier.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace pw {
class GameObject;
struct Template;
}  // namespace pw

class DollBarrier : public pw::Component {
public:
    static constexpr float kPop = 0.5f, kShow = 3, kRest = 1;
    static constexpr float kSmokeLife = 3;  // the smoke goes back to its pool once it has cleared

    pw::Ref<pw::Transform> transText;
    const pw::Template* fx_Smoke = nullptr;
    pw::Ref<pw::GameObject> objSoldier;
    bool isShowText_ = false;

    void OnTriggerEnter(pw::Collider& other) override;
    void ShowText();
    void Destroy();

private:
    pw::Sequence ShowTextSequence();
};
