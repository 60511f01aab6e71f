#pragma once
// The bridge kinds. Snow-filled kinds are built with snowballs and registered as connectors;
// transport kinds carry the racer across by themselves.
enum class BridgeType : int {
    Normal = 0,
    Ice = 1,
    Normal_Stair = 2,
    Ice_Bridge = 3,
    Lava = 4,
    Elevator = 5,
    Ray = 6,
    Ice_Auto = 7,
    Normal_x2 = 8,
    Ice_x2 = 9,
    Ice_Auto_x2 = 10,
};

// Elevator, ice slide and ray carry the racer; every other kind is filled with snow.
constexpr bool IsTransportBridge(BridgeType type) {
    return type == BridgeType::Ice_Bridge || type == BridgeType::Elevator || type == BridgeType::Ray;
}
