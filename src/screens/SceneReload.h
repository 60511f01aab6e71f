#pragma once
// How the match panels reload the game scene: a step (load "Main", set the panels up) run
// behind the fade curtain. Until the curtain is wired in, the step runs at once.
#include <functional>

struct SceneReload {
    using Step = std::function<void()>;
    std::function<void(Step)> behindCurtain;

    void Run(Step step) const {
        if (behindCurtain)
            behindCurtain(std::move(step));
        else if (step)
            step();
    }
};
