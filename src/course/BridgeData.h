#pragma once
// The bridge templates by kind.
#include <vector>

#include "course/BridgeType.h"

namespace pw {
struct Template;
}

struct BridgeRegister {
    BridgeType type = BridgeType::Normal;
    const pw::Template* obj = nullptr;
};

struct BridgeData {
    std::vector<BridgeRegister> data;

    // The template of the first entry of that kind, or null.
    const pw::Template* GetBridge(BridgeType type) const {
        for (const BridgeRegister& r : data)
            if (r.type == type) return r.obj;
        return nullptr;
    }
};
