#pragma once
// A test world with one canvas (1080 × 1920 screen, scale 1) and helpers that press the pointer.
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace pwtest {

struct UiTestCanvas {
    TestWorld w;
    pw::Canvas* canvas = pw::UiBuilder::CreateCanvas("Canvas");

    pw::Input& input() { return w.runtime().input(); }
    pw::UiSystem& ui() { return w.runtime().ui(); }
    pw::Transform* root() { return canvas->transform(); }

    // A button at a fixed place: centre (x, y) in canvas units from the bottom-left, size w × h.
    pw::Button* MakeButton(const char* name, float x, float y, float wd, float ht, int* clicks,
                           pw::Transform* parent = nullptr) {
        pw::Button* b = pw::UiBuilder::CreateButton(name, parent ? parent : root(), "", [clicks] { ++*clicks; });
        pw::RectTransform::Of(b->gameObject())->AnchorAt({0, 0}, {wd, ht}, {x - wd / 2, y - ht / 2});
        return b;
    }
    void Press(float x, float y) {
        input().PointerDown(x, y);
        w.Step();
    }
    void Move(float x, float y) {
        input().PointerMove(x, y);
        w.Step();
    }
    void Release(float x, float y) {
        input().PointerUp(x, y);
        w.Step();
    }
    void Click(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
};

}  // namespace pwtest
