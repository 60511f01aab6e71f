#pragma once
// The animation an animal wants; its animator gets one trigger each time this changes.
enum class AnimStage : int { None = 0, Walk = 1, Run = 2, Hit = 3, Die = 4, Idle = 5 };
