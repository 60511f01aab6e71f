#pragma once
// Owns and advances every tween.
namespace pw {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    // dt follows the time scale; unscaledDt is real time, for tweens that ignore the scale.
    void Update(float dt, float unscaledDt);
};

}  // namespace pw
