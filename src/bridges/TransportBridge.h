#pragma once
// What the transport kinds share: no layer switch at enable, and each copy shows the colour
// variant of its lane's racer instead of recolouring its parts.
#include "bridges/Bridge.h"

class TransportBridge : public Bridge {
public:
    void OnEnable() override {}
    // Hides every coloured variant, then shows variant `id`; `mat` is not used.
    void SetupColor(const pw::Material& mat, int id) override;
};
