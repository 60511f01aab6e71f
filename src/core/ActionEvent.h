#pragma once
// The callable shapes of the game's event slots: no argument, one object, two objects, or an
// array of objects (objects travel as std::any).
#include <any>
#include <functional>
#include <vector>

struct ActionEvent {
    using Action = std::function<void()>;
    using Action1 = std::function<void(const std::any&)>;
    using Action2 = std::function<void(const std::any&, const std::any&)>;
    using ActionArray = std::function<void(const std::vector<std::any>&)>;
};
